#include "accounts/statements.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/detailquery.h"
#include "documents/documentstaging.h"

#include <QDate>
#include <QSet>
#include <vector>

namespace {

// Converts the typed dates before any statement is built.
struct FilterDates {
    QDate from, to;
    explicit FilterDates(const StatementFilter &f)
    {
        if (!f.from.isEmpty())
            from = StrToDate(f.from);
        if (!f.to.isEmpty())
            to = StrToDate(f.to);
    }
};

// The conditions of the documents and of a party's totals after their first
// piece: number (document or manual number), dates, salesperson, kind.
void addDocumentConditions(Query &q, const StatementFilter &f, const FilterDates &dates)
{
    if (!f.number.isEmpty()) {
        q.add(QStringLiteral(" and (djh like :djh  or sgdh like :sgdh) "));
        q.setParam(QStringLiteral("djh"), f.number + QLatin1Char('%'));
        q.setParam(QStringLiteral("sgdh"), f.number + QLatin1Char('%'));
    }
    if (dates.from.isValid()) {
        q.add(QStringLiteral(" and drq>= :rq0 "));
        q.setParam(QStringLiteral("rq0"), dates.from);
    }
    if (dates.to.isValid()) {
        q.add(QStringLiteral(" and drq<= :rq1 "));
        q.setParam(QStringLiteral("rq1"), dates.to);
    }
    if (!f.salesperson.isEmpty()) {
        q.add(QStringLiteral(" and ywy= :ywy "));
        q.setParam(QStringLiteral("ywy"), f.salesperson);
    }
    q.add(QStringLiteral(" and djlx= :djlx "));
    q.setParam(QStringLiteral("djlx"), StatementKind(f.outbound));
}

// The statement's lines are the detail query's lines of the same filter:
// the same conditions, in the same order.
DetailQueryFilter linesFilter(const StatementFilter &f)
{
    DetailQueryFilter d;
    d.party = f.party;
    d.number = f.number;
    d.from = f.from;
    d.to = f.to;
    d.salesperson = f.salesperson;
    d.kind = f.outbound ? DetailQueryFilter::Kind::Outbound : DetailQueryFilter::Kind::Inbound;
    return d;
}

// A roll weight as staged: empty when 0, else the general form.
QString rollText(double weight)
{
    return weight == 0 ? QString() : FormatGeneral(weight);
}

QString dateText(const Query &q)
{
    const QDate d = q.date(QStringLiteral("drq"));
    return d.isValid() ? DateToText(d) : QString();
}

void insertStagingLine(Query &qin, const Query &line)
{
    const double amount = RoundMoney(line.number(QStringLiteral("je")));
    qin.setParam(QStringLiteral("djh"), line.text(QStringLiteral("djh")));
    qin.setParam(QStringLiteral("khmc"), line.text(QStringLiteral("khmc")));
    qin.setParam(QStringLiteral("khzjh"), QString());
    qin.setParam(QStringLiteral("khdh"), line.text(QStringLiteral("khdh")));
    qin.setParam(QStringLiteral("khdz"), line.text(QStringLiteral("khdz")));
    qin.setParam(QStringLiteral("drq"), dateText(line));
    qin.setParam(QStringLiteral("jsr"), line.text(QStringLiteral("jsr")));
    qin.setParam(QStringLiteral("spmc"), line.text(QStringLiteral("spmc")));
    qin.setParam(QStringLiteral("spzjh"), line.text(QStringLiteral("spzjh")));
    qin.setParam(QStringLiteral("xhgg"), line.text(QStringLiteral("xhgg")));
    qin.setParam(QStringLiteral("dw"), line.text(QStringLiteral("dw")));
    qin.setParam(QStringLiteral("dj"), Format00(line.number(QStringLiteral("dj"))));
    qin.setParam(QStringLiteral("sl"), FormatGeneral(line.number(QStringLiteral("sl"))));
    qin.setParam(QStringLiteral("je"), Format00(amount));
    qin.setParam(QStringLiteral("jedx"), SignedCapitals(amount));
    qin.setParam(QStringLiteral("zdjh"), line.text(QStringLiteral("zdjh")));
    qin.setParam(QStringLiteral("bz"), line.text(QStringLiteral("sgdh")));
    for (int i = 1; i <= 8; ++i) {
        const QString roll = QStringLiteral("zd%1").arg(i);
        qin.setParam(roll, rollText(line.number(roll)));
    }
    qin.execSQL();
}

// What a party's header row carries besides its first document.
struct PartyFigures {
    double amount = 0, weight = 0, paid = 0, owed = 0;
};

PartyFigures partyFigures(const QString &party, const StatementFilter &f, const FilterDates &dates)
{
    PartyFigures figures;
    Query &qsum = DemoDM->qsum;
    qsum.close();
    qsum.clear();
    qsum.add(QStringLiteral("select sum(je) as expr1001,round(sum(sl), 6) as expr1002 from x_djmxb  where khmc= :khmc "));
    qsum.setParam(QStringLiteral("khmc"), party);
    addDocumentConditions(qsum, f, dates);
    qsum.open();
    figures.amount = RoundMoney(qsum.number(QStringLiteral("expr1001")));
    figures.weight = qsum.number(QStringLiteral("expr1002"));
    qsum.close();
    // What was paid and what is still owed on the party's statement
    // documents; the owed amount is counted as the receivables and payables
    // count it: a returned document owes nothing.
    qsum.clear();
    qsum.add(QStringLiteral("select sum(yfkje) as expr1001,sum(case when sfth= :sfth then wfkje else 0 end) as expr1002 "
                            "from x_djhzb  where khmc= :khmc "));
    qsum.setParam(QStringLiteral("sfth"), QStringLiteral("否"));
    qsum.setParam(QStringLiteral("khmc"), party);
    addDocumentConditions(qsum, f, dates);
    qsum.open();
    figures.paid = RoundMoney(qsum.number(QStringLiteral("expr1001")));
    figures.owed = RoundMoney(qsum.number(QStringLiteral("expr1002")));
    qsum.close();
    return figures;
}

QString periodText(const StatementFilter &f)
{
    if (f.from.isEmpty() && f.to.isEmpty())
        return QString();
    return f.from + QStringLiteral(" 至 ") + f.to;
}

} // namespace

QString StatementKind(bool outbound)
{
    return outbound ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

void OpenStatementLines(Query &qdzcx, const StatementFilter &f)
{
    // The columns the grid shows and the staging rows take (the lines carry
    // many more that nothing here reads).
    OpenSavedLines(qdzcx, linesFilter(f),
                   QStringLiteral("x_djmxb.iid,drq,djh,khmc,khdh,khdz,spmc,spzjh,xhgg,dw,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,sl,"
                                  "dj,je,jsr,ywy,djlx,bz,sfth,sgdh,zdjh"));
}

StatementTotals ReadStatementTotals(const StatementFilter &f)
{
    // Summed in a statement of their own (from the index that carries the
    // filter's columns), so the totals need not wait for the whole list.
    const DetailTotals sums = ReadDetailTotals(DemoDM->qsum, linesFilter(f));
    StatementTotals totals;
    totals.weight = sums.weight;
    totals.amount = sums.amount;
    return totals;
}

void OpenStatementDocuments(Query &documents, const StatementFilter &f)
{
    documents.close();
    const FilterDates dates(f);
    documents.clear();
    documents.add(QStringLiteral("select * from x_djhzb where (khmc like :khmc or khzjh like :khzjh ) "));
    documents.setParam(QStringLiteral("khmc"), f.party + QLatin1Char('%'));
    documents.setParam(QStringLiteral("khzjh"), f.party + QLatin1Char('%'));
    addDocumentConditions(documents, f, dates);
    documents.add(QStringLiteral(" order by djh "));
    documents.open();
}

int FillStatementStaging(Query &lines, const StatementFilter &f, const QString &companyName,
                         const QString &companyPhone, const QString &companyAddress)
{
    const FilterDates dates(f);
    Query documents(&DemoDM->democnn);
    OpenStatementDocuments(documents, f);

    Transaction transaction(DemoDM->democnn);
    Query &qdel = DemoDM->qdel;
    for (const char *sql : {"delete from tb_khb ", "delete from tb_mxb "}) {
        qdel.close();
        qdel.clear();
        qdel.add(QString::fromLatin1(sql));
        qdel.execSQL();
    }

    Query &qin = DemoDM->qin;
    qin.close();
    qin.clear();
    qin.add(QStringLiteral("insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,zdjh,bz  "));
    qin.add(QStringLiteral(",zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8 ) "));
    qin.add(QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:bz "));
    qin.add(QStringLiteral(",:zd1,:zd2,:zd3,:zd4,:zd5,:zd6,:zd7,:zd8 ) "));
    const int current = lines.recNo();
    for (lines.first(); !lines.eof(); lines.next())
        insertStagingLine(qin, lines);
    lines.setRecNo(current);

    // One header row per party, from its first document in number order.
    QSet<QString> staged;
    for (documents.first(); !documents.eof(); documents.next()) {
        const QString party = documents.text(QStringLiteral("khmc"));
        if (staged.contains(party))
            continue;
        staged.insert(party);
        const PartyFigures figures = partyFigures(party, f, dates);
        qin.close();
        qin.clear();
        qin.add(QStringLiteral("insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,zjedx,zdjh,zje,zsl,sgdh,"
                               "ylk,bcje,zbz) "));
        qin.add(QStringLiteral(" values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:zjedx,:zdjh,:zje,:zsl,:sgdh,"
                               ":ylk,:bcje,:zbz )"));
        qin.setParam(QStringLiteral("khmc"), party);
        qin.setParam(QStringLiteral("khdh"), documents.text(QStringLiteral("khdh")));
        qin.setParam(QStringLiteral("khdz"), documents.text(QStringLiteral("khdz")));
        qin.setParam(QStringLiteral("gsmc"), companyName);
        qin.setParam(QStringLiteral("jsr"), documents.text(QStringLiteral("jsr")));
        qin.setParam(QStringLiteral("drq"), dateText(documents));
        qin.setParam(QStringLiteral("djh"), documents.text(QStringLiteral("djh")));
        qin.setParam(QStringLiteral("gsdh"), companyPhone);
        qin.setParam(QStringLiteral("gsdz"), companyAddress);
        qin.setParam(QStringLiteral("zjedx"), SignedCapitals(figures.amount));
        qin.setParam(QStringLiteral("zdjh"), QString());
        qin.setParam(QStringLiteral("zje"), Format00(figures.amount));
        qin.setParam(QStringLiteral("zsl"), FormatGeneral(figures.weight));
        qin.setParam(QStringLiteral("sgdh"), documents.text(QStringLiteral("sgdh")));
        qin.setParam(QStringLiteral("ylk"), Format00(figures.paid));
        qin.setParam(QStringLiteral("bcje"), Format00(figures.owed));
        qin.setParam(QStringLiteral("zbz"), periodText(f));
        qin.execSQL();
    }
    transaction.commit();

    // The report reads the new rows afresh.
    DemoDM->qkhd.close();
    DemoDM->qddd.close();
    return static_cast<int>(staged.size());
}
