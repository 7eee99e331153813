#pragma once
// The sample workbooks of the template folder "导入模板": one for goods and
// one for customers and suppliers, each with its column titles and one
// sample row, written with the program's own worksheet writer. The tool
// tools/importtemplates writes them into resources/导入模板.
#include <QString>
#include <QStringList>

inline constexpr const char *kGoodsTemplateName = "商品信息导入格式.xls";
inline constexpr const char *kPartyTemplateName = "客户信息导入格式.xls";

// The column titles of the two templates, in their order.
QStringList GoodsTemplateTitles();
QStringList PartyTemplateTitles();

// Writes both workbooks into the folder (with a trailing '/' or not).
// Throws AppError when a file cannot be written.
void WriteImportTemplates(const QString &folder);
