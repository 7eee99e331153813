/*
 * Builds the sample documents used by the benchmarks and puts them where the entry page holds a
 * document before saving. MakeDocumentCase picks the customer and goods from the current samples
 * by the run index n, so the same n gives the same document for the same samples. FillWorkTable
 * writes those lines into x_djmxlsb with one prepared statement inside one transaction.
 * SaveInputFor builds the matching save request from the same case and number.
 */
#include "support/workdoc.h"

#include "data/textforms.h"
#include "documents/lineentry.h"
#include "services/clock.h"
#include "support/barestmt.h"

namespace bench {

DocumentCase MakeDocumentCase(qint64 n, const PartyRow &party)
{
    const Samples &s = CurrentSamples();
    DocumentCase d;
    d.party = party;
    for (int i = 0; i < kDocumentLines; ++i) {
        // Goods index is (n*50+i) modulo the stock size: with 120 goods, document 3 takes 150..199
        // mod 120, that is goods 30..79. Lines are distinct only when the stock holds at least 50
        // goods.
        const GoodsRow &g = s.goodsInStock[static_cast<std::size_t>((n * kDocumentLines + i)
                                                                    % static_cast<qint64>(s.goodsInStock.size()))];
        LineValues l;
        l.spmc = g.spmc.toUtf8();
        l.xhgg = g.xhgg.toUtf8();
        l.dw = g.dw.toUtf8();
        l.dj = g.dj;
        l.zd[0] = 25.5;
        l.zd[1] = 24.5;
        // The third roll cycles through 26..30 with the line index.
        l.zd[2] = 26 + i % 5;
        l.sl = l.zd[0] + l.zd[1] + l.zd[2];
        l.je = l.dj * l.sl;
        // mx lists the three rolls, each followed by a semicolon.
        l.mx = FormatGeneral(l.zd[0]).toUtf8() + ';' + FormatGeneral(l.zd[1]).toUtf8() + ';'
               + FormatGeneral(l.zd[2]).toUtf8() + ';';
        d.weight += l.sl;
        d.total += l.je;
        d.lines.push_back(l);
    }
    return d;
}

DocumentCase MakeDocumentCase(qint64 n)
{
    const Samples &s = CurrentSamples();
    // The customer is chosen by n modulo the customer count, so consecutive documents cycle
    // through the customers.
    return MakeDocumentCase(n, s.customers[static_cast<std::size_t>(n % static_cast<qint64>(s.customers.size()))]);
}

void FillWorkTable(const DocumentCase &d, const QString &number)
{
    EmptyWorkTable();
    // ?9 fills both dj and zkdj; every column without a placeholder gets a constant.
    BareStmt insert(Handle(), "insert into x_djmxlsb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,"
                              "ylk,ywy,sccj,jx,ph,zl,djlx,bz,jhdj,zkl,zkdj,dgtcje,tcje,sgdh,zd1,zd2,zd3,zd4,zd5,zd6,"
                              "zd7,zd8,zd9,zd10,ts,mx) values(?1,?2,'',?3,?4,?5,'张敏',?6,'',?7,?8,?9,?10,?11,'',"
                              "'王强','','','','','出库单','',?12,1,?9,0,0,'',?13,?14,?15,0,0,0,0,0,0,0,3,?16)");
    // All fifty inserts share one transaction and end with a single commit.
    BareExec(Handle(), "BEGIN");
    for (const LineValues &l : d.lines) {
        // The statement is reused for each line, and all sixteen parameters are rebound before
        // each run; today's date is read again for every line.
        insert.text(1, number.toUtf8()).text(2, d.party.khmc.toUtf8()).text(3, d.party.khdh.toUtf8());
        insert.text(4, d.party.khdz.toUtf8()).text(5, DateToText(Today()).toUtf8()).text(6, l.spmc);
        insert.text(7, l.xhgg).text(8, l.dw).number(9, l.dj).number(10, l.sl).number(11, l.je).number(12, l.jhdj);
        insert.number(13, l.zd[0]).number(14, l.zd[1]).number(15, l.zd[2]).text(16, l.mx).run();
    }
    BareExec(Handle(), "COMMIT");
}

SaveDocumentInput SaveInputFor(const DocumentCase &d, const QString &number)
{
    SaveDocumentInput in;
    in.rights = QStringList{QStringLiteral("所有")};
    in.operatorCode = QStringLiteral("001");
    in.outbound = true;
    in.date = DateToText(Today());
    in.number = number;
    in.party = d.party.khmc;
    in.phone = d.party.khdh;
    in.address = d.party.khdz;
    in.handler = QStringLiteral("张敏");
    in.salesperson = QStringLiteral("王强");
    in.paidNow = QStringLiteral("100");
    return in;
}

} // namespace bench
