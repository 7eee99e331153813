/*
 * Checks and saves the entry page's work lines as a document. CheckSave runs the rights, header,
 * stock and money checks and gathers the confirmation questions; it writes nothing. SaveDocument
 * runs the same check again and then, in one transaction, does these steps in order: it writes the
 * header onto the work lines, completes the goods and stock rows, undoes an earlier save's stock
 * effect, replaces the saved lines and header, posts the new stock, and writes or updates the
 * deposit settlement. The questions are for the caller to ask before calling SaveDocument, which
 * never reads them.
 */
#include "documents/savedocument.h"

#include "documents/documentstaging.h"
#include "documents/headercheck.h"
#include "documents/lineentry.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/salessummary.h"
#include "data/query.h"
#include "data/textforms.h"
#include "documents/postings.h"
#include "services/capitals.h"
#include "services/numbers.h"
#include "services/pinyin.h"

#include <cmath>

namespace {

const QString kAllRights = QStringLiteral("所有");
const QString kSaveRight = QStringLiteral("单据录入保存");
const QString kChangeRight = QStringLiteral("修改删除");
const QString kNoRight = QStringLiteral("您没有此权限！");

// "所有" grants every right, whatever the word asked for.
bool allows(const QStringList &rights, const QString &word)
{
    return rights.contains(kAllRights) || rights.contains(word);
}

QString kindText(bool outbound)
{
    return outbound ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

int workLineCount()
{
    Query q;
    q.add(QStringLiteral("select count(*) as expr1001 from x_djmxlsb "));
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("expr1001")));
}

int countWhere(const QString &sql, const QString &name, const QString &value)
{
    Query q;
    q.add(sql);
    q.setParam(name, value);
    q.open();
    return static_cast<int>(q.integer(QStringLiteral("expr1001")));
}

// The header values onto every work line.
void writeHeaderOntoLines(const SaveDocumentInput &in, const QDate &date)
{
    Query q;
    q.add(QStringLiteral("update x_djmxlsb set djlx= :djlx,ywy= :ywy "));
    q.setParam(QStringLiteral("djlx"), kindText(in.outbound));
    q.setParam(QStringLiteral("ywy"), in.salesperson);
    q.execSQL();

    // This is done in two steps: this update sets djlx and ywy, and WriteHeaderOntoWorkLines
    // writes the rest of the header, the number and date included.
    WriteHeaderOntoWorkLines(
        {in.handler, in.salesperson, in.party, in.phone, in.address, in.manualNo, in.number, date});
}

// Outbound goods whose sale price is 0 take the line's price and
// commission per unit.
void completeSalePrices(const Query &lines)
{
    Query goods;
    goods.add(QStringLiteral("select * from x_spmcb where  spmc= :spmc and xhgg= :xhgg    "));
    Query update;
    update.add(QStringLiteral(" update x_spmcb set dj= :dj,dgtcje= :dgtcje where spmc= :spmc and xhgg= :xhgg   "));
    // Each line is looked up by spmc and xhgg. Goods not on file are skipped here;
    // createMissingGoods, which runs after this, creates them with the line's price.
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QString spmc = lines.valueAt(row, lines.fieldIndex(QStringLiteral("spmc"))).toString();
        const QString xhgg = lines.valueAt(row, lines.fieldIndex(QStringLiteral("xhgg"))).toString();
        goods.setParam(QStringLiteral("spmc"), spmc);
        goods.setParam(QStringLiteral("xhgg"), xhgg);
        goods.open();
        // A goods row is overwritten only when its stored dj is exactly 0.
        if (goods.isEmpty() || goods.number(QStringLiteral("dj")) != 0)
            continue;
        update.setParam(QStringLiteral("dj"), lines.valueAt(row, lines.fieldIndex(QStringLiteral("dj"))).toDouble());
        update.setParam(QStringLiteral("dgtcje"),
                        lines.valueAt(row, lines.fieldIndex(QStringLiteral("dgtcje"))).toDouble());
        update.setParam(QStringLiteral("spmc"), spmc);
        update.setParam(QStringLiteral("xhgg"), xhgg);
        update.execSQL();
    }
}

// Goods not yet on file get a goods row and a zero stock row; inbound goods
// take the line's price as their purchase price.
void createMissingGoods(const Query &lines, bool outbound)
{
    auto field = [&lines](int row, const char *name) {
        return lines.valueAt(row, lines.fieldIndex(QString::fromLatin1(name)));
    };
    // When two lines share spmc and xhgg, the count for the second line sees the row inserted for
    // the first. Only one goods row and one stock row are created.
    for (int row = 0; row < lines.recordCount(); ++row) {
        const QString spmc = field(row, "spmc").toString();
        const QString xhgg = field(row, "xhgg").toString();
        const QString dw = field(row, "dw").toString();
        Query count;
        count.add(QStringLiteral("select count(*) as expr1001 from x_spmcb where spmc= :spmc and xhgg= :xhgg   "));
        count.setParam(QStringLiteral("spmc"), spmc);
        count.setParam(QStringLiteral("xhgg"), xhgg);
        count.open();
        if (count.integer(QStringLiteral("expr1001")) != 0)
            continue;

        Query q;
        q.add(QStringLiteral(
            "insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,dgtcje) values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:dgtcje)"));
        q.setParam(QStringLiteral("spmc"), spmc);
        q.setParam(QStringLiteral("xhgg"), xhgg);
        q.setParam(QStringLiteral("dw"), dw);
        // Outbound goods take their sale price and commission from the line. Inbound goods start
        // at 0 and get the line's price as jhdj just below.
        q.setParam(QStringLiteral("dj"), outbound ? field(row, "dj").toDouble() : 0.0);
        q.setParam(QStringLiteral("pyzjh"), TextToPinyinInitials(spmc));
        q.setParam(QStringLiteral("jx"), QString());
        q.setParam(QStringLiteral("dgtcje"), outbound ? field(row, "dgtcje").toDouble() : 0.0);
        q.execSQL();

        if (!outbound) {
            q.clear();
            q.add(QStringLiteral(" update x_spmcb set jhdj= :jhdj where spmc= :spmc and xhgg= :xhgg   "));
            q.setParam(QStringLiteral("jhdj"), field(row, "dj").toDouble());
            q.setParam(QStringLiteral("spmc"), spmc);
            q.setParam(QStringLiteral("xhgg"), xhgg);
            q.execSQL();
        }

        q.clear();
        // The new stock row starts at sl 0 and je 0, so that PostDocumentStock can then apply the
        // line to it.
        q.add(QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je) values(:spmc,:xhgg,:dw,:jx,:sl,:je)"));
        q.setParam(QStringLiteral("spmc"), spmc);
        q.setParam(QStringLiteral("xhgg"), xhgg);
        q.setParam(QStringLiteral("dw"), dw);
        q.setParam(QStringLiteral("jx"), QString());
        q.setParam(QStringLiteral("sl"), 0);
        q.setParam(QStringLiteral("je"), 0);
        q.execSQL();
    }
}

bool hasSettlements(const QString &number)
{
    Query q;
    q.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh "));
    q.setParam(QStringLiteral("qkdh"), number);
    q.open();
    return !q.isEmpty();
}

// The document has a deposit settlement (firstxh 1), which the paid-now
// amount of a re-save replaces.
bool hasDeposit(const QString &number)
{
    Query q;
    q.add(QStringLiteral("select count(*) as expr1001 from x_hkb where qkdh= :qkdh and firstxh= :xh "));
    q.setParam(QStringLiteral("qkdh"), number);
    q.setParam(QStringLiteral("xh"), 1);
    q.open();
    return q.integer(QStringLiteral("expr1001")) != 0;
}

// Replaces the saved lines and header of the number by the work lines.
void replaceSavedLines(const QString &number)
{
    // Every work line carries this number after writeHeaderOntoLines, so the insert copies exactly
    // the document's lines. insertHeader then writes the header anew.
    Query q;
    q.add(QStringLiteral("delete from x_djmxb where djh= :djh "));
    q.setParam(QStringLiteral("djh"), number);
    q.execSQL();
    q.clear();
    q.add(QStringLiteral("delete from x_djhzb where djh= :djh "));
    q.setParam(QStringLiteral("djh"), number);
    q.execSQL();
    q.clear();
    q.add(QStringLiteral("insert into x_djmxb select * from x_djmxlsb "));
    q.execSQL();
}

void insertHeader(const SaveDocumentInput &in, const QString &capitals, double totalWeight, double total,
                  double paidNow, double rollCount)
{
    Query first;
    first.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    first.open();
    // The header takes its party, handler and other values from the work line with the lowest iid.
    // drq is passed as the stored value, without conversion to text.
    auto line = [&first](const char *name) { return first.value(QString::fromLatin1(name)); };

    Query q;
    q.add(QStringLiteral("insert into x_djhzb(djh,khmc,khzjh,khdh,khdz,drq,jsr,zsl,zje,ylk,ywy,djlx,zjedx,yfkje,"
                         "wfkje,tcje,sgdh,zbz,zps )"));
    q.add(QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:zsl,:zje ,:ylk,:ywy,:djlx,:zjedx,:yfkje,"
                         ":wfkje,:tcje,:sgdh,:zbz,:zps )"));
    for (const char *name : {"djh", "khmc", "khzjh", "khdh", "khdz", "jsr", "ylk", "ywy"})
        q.setParam(QString::fromLatin1(name), first.text(QString::fromLatin1(name)));
    q.setParam(QStringLiteral("drq"), line("drq"));
    q.setParam(QStringLiteral("zsl"), totalWeight);
    q.setParam(QStringLiteral("zje"), total);
    q.setParam(QStringLiteral("djlx"), kindText(in.outbound));
    q.setParam(QStringLiteral("zjedx"), capitals);
    q.setParam(QStringLiteral("yfkje"), paidNow);
    // For a total of 1000.00 and a paid-now amount of 300.50, wfkje is 699.50 after rounding.
    q.setParam(QStringLiteral("wfkje"), RoundMoney(total - paidNow));
    q.setParam(QStringLiteral("tcje"), 0);
    q.setParam(QStringLiteral("sgdh"), in.manualNo);
    q.setParam(QStringLiteral("zbz"), in.remark);
    q.setParam(QStringLiteral("zps"), rollCount);
    q.execSQL();
}

// The paid-now amount replaces the amount of the document's deposit
// settlement (the one the first save wrote). Other settlements are receipts
// and payments recorded on their own and are never rewritten here.
void updateDeposit(const QString &number, double paidNow)
{
    Query q;
    // When several deposit rows exist, the one with the lowest zddh is rewritten. When there is
    // none, nothing changes.
    q.add(QStringLiteral("select * from x_hkb where qkdh= :qkdh and firstxh= :xh order by zddh  "));
    q.setParam(QStringLiteral("qkdh"), number);
    q.setParam(QStringLiteral("xh"), 1);
    q.open();
    if (q.isEmpty())
        return;
    const QString zddh = q.text(QStringLiteral("zddh"));
    Query update;
    update.add(QStringLiteral("update x_hkb set hkje= :hkje where zddh= :zddh "));
    update.setParam(QStringLiteral("hkje"), paidNow);
    update.setParam(QStringLiteral("zddh"), zddh);
    update.execSQL();
}

QString insertDeposit(const SaveDocumentInput &in, const QDate &date, double paidNow)
{
    // The settlement gets a fresh number from NextSettlementNo. bz records whether the amount is
    // receivable (outbound) or payable (inbound).
    const QString zddh = NextSettlementNo();
    Query q;
    q.add(QStringLiteral("insert into x_hkb(zddh,sddh,qkdh,zy,hkje,djrq,czy,lxdh,khmc,bz,firstxh )"));
    q.add(QStringLiteral(" values(:zddh,:sddh,:qkdh,:zy,:hkje,:djrq,:czy,:lxdh,:khmc,:bz,:firstxh)"));
    q.setParam(QStringLiteral("zddh"), zddh);
    q.setParam(QStringLiteral("sddh"), QString());
    q.setParam(QStringLiteral("qkdh"), in.number);
    q.setParam(QStringLiteral("zy"), QStringLiteral("定金"));
    q.setParam(QStringLiteral("hkje"), paidNow);
    q.setParam(QStringLiteral("djrq"), date);
    q.setParam(QStringLiteral("czy"), in.operatorCode);
    q.setParam(QStringLiteral("lxdh"), in.phone);
    q.setParam(QStringLiteral("khmc"), in.party);
    q.setParam(QStringLiteral("bz"), in.outbound ? QStringLiteral("应收款") : QStringLiteral("应付款"));
    q.setParam(QStringLiteral("firstxh"), 1);
    q.execSQL();
    return zddh;
}

} // namespace

bool DocumentIsSaved(const QString &number)
{
    // A number counts as saved when it has saved lines or a header row; either one alone is
    // enough.
    return countWhere(QStringLiteral("select count(*) as expr1001 from x_djmxb where djh= :djh "),
                      QStringLiteral("djh"), number)
               != 0
           || countWhere(QStringLiteral("select count(*) as expr1001 from x_djhzb where djh= :djh "),
                         QStringLiteral("djh"), number)
                  != 0;
}

SaveCheck CheckSave(const SaveDocumentInput &input)
{
    SaveCheck check;
    // Each refusal sets the outcome and message and returns a copy of check.
    auto refuse = [&check](const QString &message) {
        check.outcome = SaveCheck::Outcome::Refused;
        check.message = message;
        return check;
    };
    if (!allows(input.rights, kSaveRight))
        return refuse(kNoRight);
    // No work lines stops the save silently, before the header boxes are checked, so an empty page
    // shows no message.
    if (workLineCount() == 0) {
        check.outcome = SaveCheck::Outcome::SilentStop;
        return check;
    }
    if (const QString problem = HeaderBoxesProblem(input.date, input.number, input.party, input.outbound); !problem.isEmpty())
        return refuse(problem);
    // Saving a number again changes a saved document.
    if (!allows(input.rights, kChangeRight) && DocumentIsSaved(input.number))
        return refuse(kNoRight);
    // The stock is checked only for outbound documents when stockCheck is set. A StockRefusal
    // becomes the refusal message instead of leaving CheckSave.
    if (input.outbound && input.stockCheck) {
        try {
            CheckWorkLinesStock(input.number);
        } catch (const StockRefusal &refusal) {
            return refuse(refusal.message());
        }
    }

    // Both amounts are checked against the money range before rounding, and the first one that
    // fails gives the refusal.
    check.paidNow = BoxToFloat(input.paidNow);
    for (const auto &[label, value] : {std::pair{QStringLiteral("本次收款金额"), check.paidNow},
                                       {QStringLiteral("合计金额"), ReadWorkTotals().amount}}) {
        const QString problem = MoneyRangeProblem(label, value);
        if (!problem.isEmpty())
            return refuse(problem);
    }
    check.paidNow = RoundMoney(check.paidNow);
    // A document with receipts or payments but no deposit keeps its
    // settlements as they are: a paid-now amount other than what they hold
    // is not recorded, and the operator is told so before saving.
    if (check.paidNow != 0 && hasSettlements(input.number) && !hasDeposit(input.number)) {
        // Suppose the settlements hold 500.00 and the paid-now amount is 300.00: a question is
        // added and paidNowRecorded becomes false. A paid-now amount of exactly 500.00 adds no
        // question.
        const double recorded = SettlementSum(input.number);
        if (check.paidNow != recorded) {
            check.paidNowRecorded = false;
            check.questions << QStringLiteral("本单已有收付款记录（共%1元），本次收款金额%2元不会记入账目，"
                                              "请到“单据汇总(收款和付款管理)”登记收付款。确认要保存吗？")
                                   .arg(Format00(recorded), Format00(check.paidNow));
        }
    }
    // DocumentQuestions are added after the settlement question.
    check.questions << DocumentQuestions(check.paidNow, input.outbound, QStringLiteral("保存"));
    return check;
}

int WorkLinesRollCount()
{
    Query q;
    q.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    q.open();
    int rolls = 0;
    // A roll column counts when its value is not zero after RoundHalfEven. A line with three of
    // its ten columns filled counts 3.
    for (q.first(); !q.eof(); q.next())
        for (int i = 1; i <= 10; ++i)
            if (RoundHalfEven(q.number(QStringLiteral("zd%1").arg(i))) != 0)
                ++rolls;
    return rolls;
}

SaveResult SaveDocument(const SaveDocumentInput &input)
{
    // The full check runs again, so anything that changed after the caller's own CheckSave is seen
    // here. SilentStop throws SilentAbort and a refusal throws AppError.
    const SaveCheck check = CheckSave(input);
    if (check.outcome == SaveCheck::Outcome::SilentStop)
        throw SilentAbort();
    if (check.outcome == SaveCheck::Outcome::Refused)
        throw AppError(check.message);

    // Every typed value is converted before anything is written.
    SaveResult result;
    result.number = input.number;
    result.paidNow = check.paidNow;
    const QDate date = StrToDate(input.date);
    const WorkTotals totals = ReadWorkTotals();
    result.totalWeight = totals.weight;
    result.total = totals.amount;
    const QString capitals = SignedCapitals(result.total);

    // Every write from here on is in one transaction, which is committed only at the end of this
    // method.
    Transaction transaction(DemoDM->democnn);

    // The stock is tested again where nothing can change it before the
    // document is posted.
    if (input.outbound && input.stockCheck)
        CheckWorkLinesStock(input.number);

    writeHeaderOntoLines(input, date);
    // The roll count is read from the work lines after their header values are written, and goes
    // into the header's zps.
    result.rollCount = WorkLinesRollCount();

    Query lines;
    lines.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    lines.open();
    result.lines = lines.recordCount();
    if (input.outbound)
        completeSalePrices(lines);
    createMissingGoods(lines, input.outbound);

    // This is read before any settlement is written. It decides whether the deposit is updated or
    // a new one is inserted.
    const bool hadSettlements = hasSettlements(input.number);

    // The stock effect of an earlier save of this number is undone before
    // its lines are replaced, then the new lines are posted.
    ReverseDocumentStock(input.number);
    // The sales summaries keep the document's month and the one before it
    // open, so that its lines change month rows only.
    CloseSalesMonthsBefore(DemoDM->democnn, date);
    replaceSavedLines(input.number);
    PostDocumentStock(input.number, input.outbound);

    insertHeader(input, capitals, result.totalWeight, result.total, result.paidNow, result.rollCount);

    // With earlier settlements, only an existing deposit is rewritten; without one the amount is
    // not recorded, as CheckSave's question warned. With no settlements, a zero paid-now amount
    // writes no deposit and depositNo stays empty.
    if (hadSettlements)
        updateDeposit(input.number, result.paidNow);
    else if (result.paidNow != 0)
        result.depositNo = insertDeposit(input, date, result.paidNow);

    // The balance is recomputed after the settlements are written. recordedPaid reflects what the
    // books now hold, which may differ from paidNow.
    RecomputeDocumentBalance(input.number);
    result.recordedPaid = SettlementSum(input.number);

    transaction.commit();
    return result;
}
