#include "documents/reprintstaging.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/documentstaging.h"
#include "documents/lineentry.h"

void FillReprintStaging(const QString &djh)
{
    // What was paid and what is still owed, as the books hold it; the
    // header's salesperson and remark. A document saved without a header
    // row has neither: its slip has no balance block, and its salesperson
    // is the one its lines carry.
    const std::optional<BalanceFigures> balance = BooksBalance(djh);
    const std::optional<SavedHeader> saved = ReadSavedHeader(djh);

    Query qsum(&DemoDM->democnn);
    qsum.add(QStringLiteral("select sum(je) as expr1001,round(sum(sl), 6) as expr1002 from x_djmxb  where djh= :djh "));
    qsum.setParam(QStringLiteral("djh"), djh);
    qsum.open();
    const double total = RoundMoney(qsum.number(QStringLiteral("expr1001")));
    const double weight = qsum.number(QStringLiteral("expr1002"));
    qsum.close();

    Query qqvt(&DemoDM->democnn);
    qqvt.add(QStringLiteral("select * from x_djmxb where djh= :djh  order by iid "));
    qqvt.setParam(QStringLiteral("djh"), djh);
    qqvt.open();
    const int rolls = RollCount(qqvt);
    std::vector<StagingValues> lines;
    QStringList pageKeys;
    for (qqvt.first(); !qqvt.eof(); qqvt.next()) {
        lines.push_back(StagingLine(qqvt));
        const QString key = qqvt.text(QStringLiteral("zdjh"));
        if (!pageKeys.contains(key))
            pageKeys << key;
    }

    // The header values every page shares: the first line's, the document
    // header's salesperson and remark, and the figures.
    if (lines.empty())
        throw AppError(QStringLiteral("单据") + djh + QStringLiteral("没有明细，不能重打印！"));
    qqvt.first();
    const bool outbound = qqvt.text(QStringLiteral("djlx")) == QStringLiteral("出库单");
    const QString salesperson = saved ? saved->ywy : qqvt.text(QStringLiteral("ywy"));
    qqvt.close();
    StagingValues header;
    for (const auto &[column, value] : lines.front())
        for (const char *field : {"khmc", "khdh", "khdz", "jsr", "djh", "drq", "sgdh"})
            if (column == QLatin1String(field))
                header.emplace_back(column, value);
    header.emplace_back(QStringLiteral("gsmc"), Global->str_gsmc + DocumentTitle(outbound, total));
    header.emplace_back(QStringLiteral("gsdh"), Global->str_gsdh);
    header.emplace_back(QStringLiteral("gsdz"), Global->str_gsdz);
    header.emplace_back(QStringLiteral("ywy"), salesperson);
    header.emplace_back(QStringLiteral("zjedx"), SignedCapitals(total));
    header.emplace_back(QStringLiteral("zje"), Format00(total));
    header.emplace_back(QStringLiteral("zsl"), FormatGeneral(weight));
    header.emplace_back(QStringLiteral("zbz"), saved ? saved->zbz : QString());
    AppendBalance(header, balance, rolls);
    ReplaceStagingRows(lines, header, pageKeys);
}
