#pragma once
// The check of a document's header boxes that the save, the preview and the
// line entry share, and the questions the save and the preview ask before
// they go on: one copy of each text.
#include <QString>
#include <QStringList>

// "日期不能为空！", "单据号不能为空！" or, for the party, "客户名称不能为空！"
// ("供应商名称不能为空！" on an inbound document) for the first of date,
// number and party that is empty; an empty text when all are given.
QString HeaderBoxesProblem(const QString &date, const QString &number, const QString &party, bool outbound);

// The questions before a document is saved or printed (`action` "保存" or
// "打印"), in their order: "已付款金额为0,确认要<action>吗？" when nothing is
// paid now, then "您选择的是出库单，确认要<action>吗？" (入库单 for an inbound
// document). A No to any stops.
QStringList DocumentQuestions(double paidNow, bool outbound, const QString &action);
