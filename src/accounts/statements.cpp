#include "accounts/statements.h"

#include "data/connection.h"
#include "data/datamod.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/detailquery.h"
#include "documents/documentprint.h"
#include "documents/documentstaging.h"

#include <QDate>
#include <QHash>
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

// The mark of a returned document's lines.
const char *const kReturnedMark = "退货";

// A document counts as not returned where its header's flag is "否", as the
// receivables and payables count it.
QString notReturned()
{
    return QStringLiteral("否");
}

void insertStagingLine(Query &staged, const Query &line, bool returned)
{
    const double amount = RoundMoney(line.number(QStringLiteral("je")));
    staged.setParam(QStringLiteral("djh"), line.text(QStringLiteral("djh")));
    staged.setParam(QStringLiteral("khmc"), line.text(QStringLiteral("khmc")));
    staged.setParam(QStringLiteral("khzjh"), QString());
    staged.setParam(QStringLiteral("khdh"), line.text(QStringLiteral("khdh")));
    staged.setParam(QStringLiteral("khdz"), line.text(QStringLiteral("khdz")));
    staged.setParam(QStringLiteral("drq"), dateText(line));
    staged.setParam(QStringLiteral("jsr"), line.text(QStringLiteral("jsr")));
    staged.setParam(QStringLiteral("spmc"), line.text(QStringLiteral("spmc")));
    staged.setParam(QStringLiteral("spzjh"), line.text(QStringLiteral("spzjh")));
    staged.setParam(QStringLiteral("xhgg"), line.text(QStringLiteral("xhgg")));
    staged.setParam(QStringLiteral("dw"), line.text(QStringLiteral("dw")));
    staged.setParam(QStringLiteral("dj"), Format00(line.number(QStringLiteral("dj"))));
    staged.setParam(QStringLiteral("sl"), FormatGeneral(line.number(QStringLiteral("sl"))));
    staged.setParam(QStringLiteral("je"), Format00(amount));
    staged.setParam(QStringLiteral("jedx"), SignedCapitals(amount));
    staged.setParam(QStringLiteral("zdjh"), line.text(QStringLiteral("zdjh")));
    staged.setParam(QStringLiteral("bz"), line.text(QStringLiteral("sgdh")));
    staged.setParam(QStringLiteral("zl"), returned ? QString::fromUtf8(kReturnedMark) : QString());
    for (int i = 1; i <= 8; ++i) {
        const QString roll = QStringLiteral("zd%1").arg(i);
        staged.setParam(roll, rollText(line.number(roll)));
    }
    staged.execSQL();
}

// What a party's header row carries besides its first document: the
// amount and weight of its lines, of which `returned` is on returned
// documents, and what was paid and is owed on the others, so that amount =
// paid + owed + returned.
struct PartyFigures {
    double amount = 0, weight = 0, returned = 0, paid = 0, owed = 0;
};

PartyFigures partyFigures(const QString &party, const StatementFilter &f, const FilterDates &dates)
{
    PartyFigures figures;
    Query lines(&DemoDM->democnn);
    lines.add(QStringLiteral("select sum(je) as amount,round(sum(sl), 6) as weight,"
                             "sum(case when djh in (select djh from x_djhzb where ifnull(sfth,'')<> :sfth) "
                             "then je else 0 end) as returned from x_djmxb  where khmc= :khmc "));
    lines.setParam(QStringLiteral("sfth"), notReturned());
    lines.setParam(QStringLiteral("khmc"), party);
    addDocumentConditions(lines, f, dates);
    lines.open();
    figures.amount = RoundMoney(lines.number(QStringLiteral("amount")));
    figures.weight = lines.number(QStringLiteral("weight"));
    figures.returned = RoundMoney(lines.number(QStringLiteral("returned")));
    // What was paid and what is still owed on the party's statement
    // documents that are not returned: the owed amount as the receivables
    // and payables count it, the paid amount over the same documents (a
    // returned document's deposit is in its returned amount).
    Query documents(&DemoDM->democnn);
    documents.add(QStringLiteral("select sum(yfkje) as paid,sum(wfkje) as owed from x_djhzb  where khmc= :khmc and "
                                 "sfth= :sfth "));
    documents.setParam(QStringLiteral("sfth"), notReturned());
    documents.setParam(QStringLiteral("khmc"), party);
    addDocumentConditions(documents, f, dates);
    documents.open();
    figures.paid = RoundMoney(documents.number(QStringLiteral("paid")));
    figures.owed = RoundMoney(documents.number(QStringLiteral("owed")));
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
    OpenSavedLines(
        qdzcx, linesFilter(f),
        QStringLiteral("x_djmxb.iid,drq,djh,khmc,khdh,khdz,spmc,spzjh,xhgg,dw,zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8,sl,"
                       "dj,je,jsr,ywy,djlx,bz,sfth,sgdh,zdjh"));
}

StatementTotals ReadStatementTotals(const StatementFilter &f)
{
    // Summed in a statement of their own (from the index that carries the
    // filter's columns), so the totals need not wait for the whole list.
    Query scratch(&DemoDM->democnn);
    const DetailTotals sums = ReadDetailTotals(scratch, linesFilter(f));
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
    DemoDM->democnn.exec(QStringLiteral("delete from tb_khb "), {});
    DemoDM->democnn.exec(QStringLiteral("delete from tb_mxb "), {});

    // One statement for every line, its values bound anew for each.
    Query staged(&DemoDM->democnn);
    staged.add(QStringLiteral(
        "insert into tb_mxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,jedx,zdjh,bz,zl  "));
    staged.add(QStringLiteral(",zd1,zd2,zd3,zd4,zd5,zd6,zd7,zd8 ) "));
    staged.add(QStringLiteral(
        " values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:jedx,:zdjh,:bz,:zl "));
    staged.add(QStringLiteral(",:zd1,:zd2,:zd3,:zd4,:zd5,:zd6,:zd7,:zd8 ) "));
    // The statement's returned documents.
    QSet<QString> returned;
    for (documents.first(); !documents.eof(); documents.next())
        if (documents.text(QStringLiteral("sfth")) != notReturned())
            returned.insert(documents.text(QStringLiteral("djh")));
    const int current = lines.recNo();
    for (lines.first(); !lines.eof(); lines.next())
        insertStagingLine(staged, lines, returned.contains(lines.text(QStringLiteral("djh"))));
    lines.setRecNo(current);

    // One header row per party, from its first document in number order.
    QSet<QString> parties;
    for (documents.first(); !documents.eof(); documents.next()) {
        const QString party = documents.text(QStringLiteral("khmc"));
        if (parties.contains(party))
            continue;
        parties.insert(party);
        const PartyFigures figures = partyFigures(party, f, dates);
        DemoDM->democnn.exec(
            QStringLiteral(
                "insert into tb_khb(khmc,khdh,khdz,gsmc,jsr,drq,djh,gsdh,gsdz,zjedx,zdjh,zje,zsl,sgdh,ylk,bcje,ljje,"
                "zbz) values(:khmc,:khdh,:khdz,:gsmc,:jsr,:drq,:djh,:gsdh,:gsdz,:zjedx,:zdjh,:zje,:zsl,:sgdh,:ylk,"
                ":bcje,:ljje,:zbz )"),
            {{"khmc", party},
             {"khdh", documents.text(QStringLiteral("khdh"))},
             {"khdz", documents.text(QStringLiteral("khdz"))},
             {"gsmc", companyName},
             {"jsr", documents.text(QStringLiteral("jsr"))},
             {"drq", dateText(documents)},
             {"djh", documents.text(QStringLiteral("djh"))},
             {"gsdh", companyPhone},
             {"gsdz", companyAddress},
             {"zjedx", SignedCapitals(figures.amount)},
             {"zdjh", QString()},
             {"zje", Format00(figures.amount)},
             {"zsl", FormatGeneral(figures.weight)},
             {"sgdh", documents.text(QStringLiteral("sgdh"))},
             {"ylk", Format00(figures.paid)},
             {"bcje", Format00(figures.owed)},
             {"ljje", Format00(figures.returned)},
             {"zbz", periodText(f)}});
    }
    transaction.commit();
    return static_cast<int>(parties.size());
}

ReportFields StatementStagingFields()
{
    const QHash<QString, QString> header = {{QStringLiteral("[ylk]"), QStringLiteral("已收（付）金额，退货单据除外")},
                                            {QStringLiteral("[bcje]"), QStringLiteral("未收（付）金额，退货单据除外")},
                                            {QStringLiteral("[ljje]"), QStringLiteral("退货单据的金额")},
                                            {QStringLiteral("[zbz]"), QStringLiteral("对账期间")}};
    const QHash<QString, QString> lines = {{QStringLiteral("[bz]"), QStringLiteral("手工单号")},
                                           {QStringLiteral("[zl]"), QStringLiteral("退货单据的行：“退货”")}};
    ReportFields fields = DocumentStagingFields();
    for (int g = 0; g < fields.size(); ++g)
        for (ReportField &field : fields[g].fields)
            field.description = (g == 0 ? header : lines).value(field.field, field.description);
    return fields;
}
