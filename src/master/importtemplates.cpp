/*
 * Writes the two sample workbooks of the template folder. Each has the column titles in row 0 and
 * one sample row in row 1. The same title lists are what the import dialog compares a chosen
 * sheet's first row against.
 */
#include "master/importtemplates.h"

#include "services/xlswriter.h"

#include <QDir>
#include <QStringList>
#include <QVariant>

namespace {
// One workbook: the titles in row 0 and the sample in row 1 (texts as
// labels, numbers as numbers).
void writeWorkbook(const QString &path, const QStringList &titles, const QVariantList &sample)
{
    XlsHandle h = XlsOpen(path);
    for (int c = 0; c < titles.size(); ++c)
        XlsWriteLabel(*h, 0, static_cast<quint16>(c), titles[c]);
    for (int c = 0; c < sample.size(); ++c) {
        // Only values of type double become number cells; any other value, an int included, is
        // written as a text label.
        if (sample[c].typeId() == QMetaType::Double)
            XlsWriteNumber(*h, 1, static_cast<quint16>(c), sample[c].toDouble());
        else
            XlsWriteLabel(*h, 1, static_cast<quint16>(c), sample[c].toString());
    }
    XlsClose(h);
}
} // namespace

QStringList GoodsTemplateTitles()
{
    // The order matches the goods sheet's columns A to F: name, colour, unit, sale price, purchase
    // price, stock quantity.
    return {QStringLiteral("商品名称"), QStringLiteral("颜色"),     QStringLiteral("单位"),
            QStringLiteral("销售单价"), QStringLiteral("进货单价"), QStringLiteral("库存数量")};
}

QStringList PartyTemplateTitles()
{
    return {QStringLiteral("名称"), QStringLiteral("电话"), QStringLiteral("地址"), QStringLiteral("类别(客户/供应商)"),
            QStringLiteral("业务员")};
}

void WriteImportTemplates(const QString &folder)
{
    const QDir dir(folder);
    // The three prices are written as double literals (1200.0, not 1200) so that they reach the
    // sheet as number cells.
    writeWorkbook(dir.filePath(QString::fromUtf8(kGoodsTemplateName)), GoodsTemplateTitles(),
                  {QStringLiteral("全棉府绸"), QStringLiteral("漂白"), QStringLiteral("米"), 12.5, 9.8, 1200.0});
    writeWorkbook(dir.filePath(QString::fromUtf8(kPartyTemplateName)), PartyTemplateTitles(),
                  {QStringLiteral("宏达服装厂"), QStringLiteral("0571-86001234"),
                   QStringLiteral("杭州市萧山区工业路8号"), QStringLiteral("客户"), QStringLiteral("张三")});
}
