#pragma once
// Shared set-up of the printing tests: work lines, saved headers and the
// document of the common scenario (宏达纺织 selling to 张三布行).
#include "data/datamod.h"
#include "data/query.h"
#include "data/tglobal.h"
#include "documents/documentstaging.h"
#include "support/fixtures.h"

#include <QString>
#include <QStringList>

namespace printing_test {

struct Line {
    Line(QString goods, QString colour, QString unit, double price, double weight, double amount, double rolls,
         QString weights = QString(), QString remark = QString())
        : spmc(std::move(goods)), xhgg(std::move(colour)), dw(std::move(unit)), dj(price), sl(weight), je(amount),
          ts(rolls), mx(std::move(weights)), bz(std::move(remark))
    {}
    QString spmc, xhgg, dw;
    double dj = 0, sl = 0, je = 0, ts = 0;
    QString mx;
    QString bz;
    double zd[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
};

// A work line as the entry page writes it (every roll weight 0 unless given).
inline void AddWorkLine(const QString &djh, const Line &line, const QString &table = QStringLiteral("x_djmxlsb"))
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into %1 (djh, khmc, khzjh, khdh, khdz, drq, jsr, spmc, spzjh, xhgg, dw, dj, sl, je, "
                         "ylk, ywy, sccj, jx, ph, zl, djlx, bz, zkl, zkdj, sgdh, zd1, zd2, zd3, zd4, zd5, zd6, zd7, "
                         "zd8, zd9, zd10, ts, mx, zdjh)")
              .arg(table));
    q.add(QStringLiteral("values (:djh, '张三布行', 'zsbh', '13800000001', '杭州市', '2024-05-10', '李四', :spmc, "
                         "'', :xhgg, :dw, :dj, :sl, :je, '', '王五', '', '', '', '', '出库单', :bz, 1, 0, :djh, "
                         ":zd1, :zd2, :zd3, :zd4, :zd5, :zd6, :zd7, :zd8, :zd9, :zd10, :ts, :mx, '')"));
    q.setParam(QStringLiteral("djh"), djh);
    q.setParam(QStringLiteral("spmc"), line.spmc);
    q.setParam(QStringLiteral("xhgg"), line.xhgg);
    q.setParam(QStringLiteral("dw"), line.dw);
    q.setParam(QStringLiteral("dj"), line.dj);
    q.setParam(QStringLiteral("sl"), line.sl);
    q.setParam(QStringLiteral("je"), line.je);
    q.setParam(QStringLiteral("bz"), line.bz);
    q.setParam(QStringLiteral("ts"), line.ts);
    q.setParam(QStringLiteral("mx"), line.mx);
    for (int i = 0; i < 10; ++i)
        q.setParam(QStringLiteral("zd%1").arg(i + 1), line.zd[i]);
    q.execSQL();
}

// n numbered lines of one document.
inline void AddWorkLines(const QString &djh, int n)
{
    for (int i = 1; i <= n; ++i)
        AddWorkLine(djh, {QStringLiteral("布%1").arg(i), QStringLiteral("白"), QStringLiteral("米"), 10, 1, 10, 1});
}

// A saved document header of a party with its balance.
inline void AddSavedHeader(const QString &djh, const QString &party, double total, double paid)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_djhzb (djh, khmc, drq, zje, yfkje, wfkje, djlx) "
                         "values (:djh, :khmc, '2024-05-09', :zje, :yfkje, :wfkje, '出库单')"));
    q.setParam(QStringLiteral("djh"), djh);
    q.setParam(QStringLiteral("khmc"), party);
    q.setParam(QStringLiteral("zje"), total);
    q.setParam(QStringLiteral("yfkje"), paid);
    q.setParam(QStringLiteral("wfkje"), total - paid);
    q.execSQL();
}

// Opens a work-line list as the entry page keeps its own (qsplsb).
inline void OpenWorkLineQuery(Query &q)
{
    q.close();
    q.clear();
    q.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    q.open();
}

inline const QString kDocumentNo = QStringLiteral("XS240510000002");

// The settings the printing reads, as start-up leaves them.
inline void SetPrintSettings()
{
    Global->str_gsmc = QStringLiteral("宏达纺织");
    Global->str_gsdh = QStringLiteral("0571-88886666");
    Global->str_gsdz = QStringLiteral("杭州市中山路1号");
    Global->stryh_r = QStringLiteral("工商银行 6222 0000 1111");
    Global->strjlz_r = QStringLiteral("１、白色联留底 2、红色联客户 ３、黄色联对账");
    Global->strdyhs = QStringLiteral("10");
    Global->stra2 = QStringLiteral("2");
    Global->strdykh = QStringLiteral("是");
}

// The scenario document: two lines, paid now 500, and an earlier document of
// the party still owing 700 of 1000. `lines` is opened on the work lines.
inline EntryPageBoxes ScenarioDocument(Query &lines)
{
    SetPrintSettings();
    AddSavedHeader(QStringLiteral("XS240509000001"), QStringLiteral("张三布行"), 1000, 300);
    AddWorkLine(kDocumentNo, {QStringLiteral("纯棉布"), QStringLiteral("红"), QStringLiteral("公斤"), 19, 80, 1520, 3,
                              QStringLiteral("25.5;24.5;30;")});
    AddWorkLine(kDocumentNo, {QStringLiteral("涤纶布"), QStringLiteral("蓝"), QStringLiteral("公斤"), 15, 40, 600, 2});
    OpenWorkLineQuery(lines);

    EntryPageBoxes boxes;
    boxes.date = QStringLiteral("2024-05-10");
    boxes.number = kDocumentNo;
    boxes.party = QStringLiteral("张三布行");
    boxes.phone = QStringLiteral("13800000001");
    boxes.address = QStringLiteral("杭州市");
    boxes.handler = QStringLiteral("李四");
    boxes.salesperson = QStringLiteral("王五");
    boxes.paidNow = QStringLiteral("500");
    boxes.manualNo = kDocumentNo;
    boxes.remark = QStringLiteral("月底结清");
    boxes.outbound = true;
    boxes.totalWeight = QStringLiteral("120");
    boxes.totalAmount = QStringLiteral("2120");
    return boxes;
}

// A column of every row of a table, in row order.
inline QStringList Column(const QString &table, const QString &column, const QString &order = QStringLiteral("rowid"))
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select %1 from %2 order by %3").arg(column, table, order));
    q.open();
    QStringList values;
    for (q.first(); !q.eof(); q.next())
        values << q.text(column);
    return values;
}

// The balance blocks of the staged header rows, each as
// "ylk|bcje|qcje|ljje|ljhkje" ("∅" for a column left Null), one per
// different block.
inline QString StagedBalance()
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("select group_concat(b, ' / ') as b from (select distinct "
                         "ifnull(ylk,'∅')||'|'||ifnull(bcje,'∅')||'|'||ifnull(qcje,'∅')||'|'||"
                         "ifnull(ljje,'∅')||'|'||ifnull(ljhkje,'∅') as b from tb_khb)"));
    q.open();
    return q.text(QStringLiteral("b"));
}

} // namespace printing_test
