/*
 * Builds, previews and prints the entry page's document through a report engine. The preview
 * checks the header boxes and asks its questions, then writes the header onto the work lines,
 * numbers their pages and fills the staging tables before it loads the template. The print after
 * saving skips the checks and throws AppError instead of stopping silently when the template
 * fails. The template path comes from ChooseDocumentTemplate, using Global's paper and arrears
 * settings. UseDocumentLayout sets the group column, the line-name columns and the designer fields
 * on the engine before pages are built or the designer opens.
 */
#include "documents/documentprint.h"

#include "documents/headercheck.h"
#include "documents/lineentry.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/schema.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/pagekeys.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"
#include "services/action.h"
#include "services/prompt.h"

#include <QFileInfo>
#include <QHash>

namespace {

// Only a zero-length box becomes "0"; a box holding spaces is left as it is. The change lands in
// the caller's EntryPageBoxes, so the page can show it afterwards.
void zeroWhenEmpty(QString &box)
{
    if (box.isEmpty())
        box = QStringLiteral("0");
}

// The message is shown before Abort throws, so the silent stop still tells the operator why;
// [[noreturn]] holds only because Abort never returns.
[[noreturn]] void stopWith(const QString &message)
{
    ShowMessage(message);
    Abort();
}

// Writes the header boxes onto every work line, then reopens the entry
// grid's work lines.
void writeHeaderOntoLines(const EntryPageBoxes &boxes, Query &qsplsb)
{
    // The date box text is converted here with StrToDate; the preview has already passed
    // HeaderBoxesProblem, which covers an empty date.
    WriteHeaderOntoWorkLines({boxes.handler, boxes.salesperson, boxes.party, boxes.phone, boxes.address, boxes.manualNo,
                              boxes.number, StrToDate(boxes.date)});

    // Reopening lets the caller's entry grid show the header values just written onto the work
    // lines.
    OpenWorkLines(qsplsb);
}

// What the staging columns hold, as far as the printing fills them.
const QHash<QString, QString> &columnHints()
{
    // A function-local static, built once on the first call and shared by every later call. A
    // column missing from it gets an empty hint from hintOf.
    static const QHash<QString, QString> hints = {
        {QStringLiteral("khmc"), QStringLiteral("客户名称")},
        {QStringLiteral("khdh"), QStringLiteral("客户电话")},
        {QStringLiteral("khdz"), QStringLiteral("客户地址")},
        {QStringLiteral("gsmc"), QStringLiteral("公司名称及单据标题")},
        {QStringLiteral("jsr"), QStringLiteral("经手人")},
        {QStringLiteral("drq"), QStringLiteral("日期")},
        {QStringLiteral("djh"), QStringLiteral("单据号")},
        {QStringLiteral("gsdh"), QStringLiteral("公司电话")},
        {QStringLiteral("gsdz"), QStringLiteral("公司地址")},
        {QStringLiteral("ylk"), QStringLiteral("本次收付款")},
        {QStringLiteral("ywy"), QStringLiteral("业务员")},
        {QStringLiteral("zjedx"), QStringLiteral("合计金额大写")},
        {QStringLiteral("zdjh"), QStringLiteral("页键")},
        {QStringLiteral("zje"), QStringLiteral("合计金额")},
        {QStringLiteral("zsl"), QStringLiteral("合计重量")},
        {QStringLiteral("sgdh"), QStringLiteral("手工单号")},
        {QStringLiteral("qcje"), QStringLiteral("上次结欠")},
        {QStringLiteral("bcje"), QStringLiteral("本单欠款")},
        {QStringLiteral("ljje"), QStringLiteral("累计欠款")},
        {QStringLiteral("ljhkje"), QStringLiteral("累计收付款")},
        {QStringLiteral("yhzh"), QStringLiteral("银行账号")},
        {QStringLiteral("jlz"), QStringLiteral("联次说明")},
        {QStringLiteral("zbz"), QStringLiteral("单据备注")},
        {QStringLiteral("zps"), QStringLiteral("总匹数")},
        {QStringLiteral("spmc"), QStringLiteral("品名")},
        {QStringLiteral("spzjh"), QStringLiteral("品名助记码")},
        {QStringLiteral("xhgg"), QStringLiteral("颜色")},
        {QStringLiteral("dw"), QStringLiteral("单位")},
        {QStringLiteral("dj"), QStringLiteral("单价")},
        {QStringLiteral("sl"), QStringLiteral("重量")},
        {QStringLiteral("je"), QStringLiteral("金额")},
        {QStringLiteral("jedx"), QStringLiteral("金额大写")},
        {QStringLiteral("sccj"), QStringLiteral("生产厂家")},
        {QStringLiteral("bz"), QStringLiteral("备注")},
        {QStringLiteral("ts"), QStringLiteral("条数")},
        {QStringLiteral("mx"), QStringLiteral("明细重量")},
        {QStringLiteral("khzjh"), QStringLiteral("客户助记码")},
        {QStringLiteral("jx"), QStringLiteral("剂型")},
        {QStringLiteral("ph"), QStringLiteral("批号")},
        {QStringLiteral("zl"), QStringLiteral("质量")},
        {QStringLiteral("yxrq"), QStringLiteral("有效期")},
        {QStringLiteral("zkdj"), QStringLiteral("折扣价")},
    };
    return hints;
}

// The checks run in order. For example, zd12 gives "第12条重量", while zdjh fails the digit test at
// index 2 and falls through to the map ("页键").
QString hintOf(const QString &table, const QString &column)
{
    // ylk is the amount paid now on a header row, the storage on a line.
    if (column == QLatin1String("ylk") && table == QLatin1String("tb_mxb"))
        return QStringLiteral("储存条件");
    if (column.startsWith(QLatin1String("zd")) && column.size() > 2 && column.at(2).isDigit())
        return QStringLiteral("第%1条重量").arg(column.mid(2));
    return columnHints().value(column);
}

} // namespace

void UseDocumentLayout(ReportEngine &engine)
{
    // Header rows sharing one djh form a single slip.
    engine.SetGroupColumn(QStringLiteral("djh"));
    engine.SetLineNameColumns({QStringLiteral("spmc"), QStringLiteral("xhgg")});
    engine.SetFields(DocumentStagingFields());
}

ReportFields DocumentStagingFields()
{
    ReportFields fields;
    // The groups are built header first, then lines, so fields.back() below is the tb_mxb group. A
    // table name absent from Tables() leaves its group empty.
    for (const auto &[table, caption] : {std::pair{"tb_khb", QStringLiteral("表头数据 tb_khb")},
                                         std::pair{"tb_mxb", QStringLiteral("明细数据 tb_mxb")}}) {
        ReportFieldGroup group{caption, {}};
        for (const TableDef &t : Tables()) {
            if (QLatin1String(t.name) != QLatin1String(table))
                continue;
            for (const ColumnDef &c : t.columns) {
                const QString column = QLatin1String(c.name);
                group.fields.push_back(
                    {QLatin1Char('[') + column + QLatin1Char(']'), hintOf(QLatin1String(table), column)});
            }
        }
        fields.push_back(group);
    }
    // The two sum fields go into the lines group, after the tb_mxb columns.
    fields.back().fields.push_back({QStringLiteral("[sum(je)]"), QStringLiteral("本表头明细的金额合计")});
    fields.back().fields.push_back({QStringLiteral("[sum(sl)]"), QStringLiteral("本表头明细的重量合计")});
    return fields;
}

QString ChooseDocumentTemplate(const QString &stra2, bool outbound, const QString &strdykh)
{
    // Only the exact text "是" selects the arrears templates.
    const bool arrears = strdykh == QStringLiteral("是");
    // Example: stra2 "3", inbound, strdykh "否" skips this branch and returns report/sdgr3k.rmf.
    if (stra2 == QLatin1String("2")) {
        if (outbound)
            return arrears ? QStringLiteral("report/sdg.rmf") : QStringLiteral("report/sdgk.rmf");
        return arrears ? QStringLiteral("report/sdgr.rmf") : QStringLiteral("report/sdgrk.rmf");
    }
    if (stra2 == QLatin1String("3")) {
        if (outbound)
            return arrears ? QStringLiteral("report/sdg3.rmf") : QStringLiteral("report/sdg3k.rmf");
        return arrears ? QStringLiteral("report/sdgr3.rmf") : QStringLiteral("report/sdgr3k.rmf");
    }
    // For any paper value other than "2" or "3", strdykh plays no part.
    return outbound ? QStringLiteral("report/sdg4.rmf") : QStringLiteral("report/sdgr4.rmf");
}

QString DocumentTemplatePath(bool outbound)
{
    // Global's settings are read on every call, so a changed paper or arrears setting applies to
    // the next preview, print or designer opening.
    return ProgramDir() + ChooseDocumentTemplate(Global->stra2, outbound, Global->strdykh);
}

QString TemplateLoadMessage(const QString &path, const QString &reason)
{
    QString file = path;
    // The suffix is added only for the existence check and the shown file name. For example,
    // "report/sdg" is checked as "report/sdg.rmf".
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".rmf");
    if (!QFileInfo::exists(file))
        return QString::fromUtf8(kTemplateNotFound);
    return QStringLiteral("报表模板“%1”已损坏，不能使用：%2")
        .arg(QFileInfo(file).fileName(), TemplateProblemText(reason));
}

void LoadTemplateOrStop(ReportEngine &engine, const QString &path)
{
    if (!engine.LoadTemplate(path))
        stopWith(TemplateLoadMessage(path, engine.LastError()));
}

void PreviewEntryDocument(EntryPageBoxes &boxes, Query &qsplsb, ReportEngine &engine, QWidget *parent)
{
    // paidNow is zeroed before the header check, so even a stopped preview leaves "0" in the
    // boxes. Price, weight and amount are zeroed only after the check passes.
    zeroWhenEmpty(boxes.paidNow);
    if (const QString problem = HeaderBoxesProblem(boxes.date, boxes.number, boxes.party, boxes.outbound); !problem.isEmpty())
        stopWith(problem);
    zeroWhenEmpty(boxes.price);
    zeroWhenEmpty(boxes.weight);
    zeroWhenEmpty(boxes.amount);
    // A non-numeric box throws ConvertError here, which runAction shows.
    const double paidNow = StrToFloat(boxes.paidNow);
    if (const QString problem = MoneyRangeProblem(QStringLiteral("本次收款金额"), paidNow); !problem.isEmpty())
        stopWith(problem);
    // Each question is asked in turn; the first No stops before anything is written.
    for (const QString &question : DocumentQuestions(paidNow, boxes.outbound, QStringLiteral("打印")))
        if (!AskYesNo(question))
            Abort();

    // Nothing is written until every check and question has passed. A missing template still stops
    // only after the work lines and staging tables have been filled.
    writeHeaderOntoLines(boxes, qsplsb);
    NumberWorkLinePages(qsplsb);
    FillDocumentStaging(boxes);
    UseDocumentLayout(engine);
    LoadTemplateOrStop(engine, DocumentTemplatePath(boxes.outbound));
    engine.BuildPages();
    engine.OpenPreview(parent);
}

void PrintEntryDocument(const EntryPageBoxes &boxes, Query &qsplsb, ReportEngine &engine, QWidget *parent)
{
    // No checks here: the save that calls this has already checked the boxes and written the
    // header onto the work lines.
    NumberWorkLinePages(qsplsb);
    FillDocumentStaging(boxes);
    // The document is saved by now: a missing or damaged template prints
    // nothing and is reported as a print error (the save goes on).
    const QString path = DocumentTemplatePath(boxes.outbound);
    UseDocumentLayout(engine);
    // The failure is thrown rather than shown through stopWith, so the calling save can report it
    // as a print error and continue.
    if (!engine.LoadTemplate(path))
        throw AppError(TemplateLoadMessage(path, engine.LastError()));
    engine.BuildPages();
    engine.PrintWithDialog(parent);
}

void OpenDocumentTemplateDesigner(ReportEngine &rmkdst, bool outbound, QWidget *parent)
{
    QString path = DocumentTemplatePath(outbound);
    // Unlike the preview, the suffix is added before loading, so the load and the existence test
    // both use the same name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rmf");
    // A missing template keeps the component's one, without a word; one
    // that is there but damaged is named as damaged before the designer
    // opens on what the component holds, and the damaged file is never the
    // name "另存为" offers: it is replaced only when the operator picks it
    // and confirms the overwrite.
    if (!rmkdst.LoadTemplate(path) && QFileInfo::exists(path)) {
        ShowMessage(QStringLiteral("报表模板“%1”已损坏，不能打开：%2\n设计器打开的是当前使用的模板，"
                                   "保存时不会自动覆盖已损坏的文件。")
                        .arg(QFileInfo(path).fileName(), TemplateProblemText(rmkdst.LastError())));
        // Clearing the path keeps the damaged file from being offered as the save name in the
        // designer.
        path.clear();
    }
    // The layout is set after the load attempt, so the designer's field list is current whether or
    // not the load succeeded.
    UseDocumentLayout(rmkdst);
    OpenReportDesigner(rmkdst, parent, path);
}
