#include "documents/documentprint.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/paths.h"
#include "data/query.h"
#include "data/textforms.h"
#include "data/tglobal.h"
#include "documents/pagekeys.h"
#include "printing/reportdesigner.h"
#include "printing/reportengine.h"
#include "services/action.h"
#include "services/prompt.h"

#include <QFileInfo>

namespace {

void zeroWhenEmpty(QString &box)
{
    if (box.isEmpty())
        box = QStringLiteral("0");
}

[[noreturn]] void stopWith(const char *message)
{
    showMessage(QString::fromUtf8(message));
    Abort();
}

// Writes the header boxes onto every work line, then reopens the entry
// grid's work lines.
void writeHeaderOntoLines(const EntryPageBoxes &boxes)
{
    WriteHeaderOntoWorkLines({boxes.handler, boxes.salesperson, boxes.party, boxes.phone, boxes.address,
                              boxes.manualNo, boxes.number, StrToDate(boxes.date)});

    Query &qsplsb = DemoDM->qsplsb;
    qsplsb.close();
    qsplsb.clear();
    qsplsb.add(QStringLiteral("select * from x_djmxlsb order by iid "));
    qsplsb.open();
    qsplsb.first();
}

} // namespace

QString ChooseDocumentTemplate(const QString &stra2, bool outbound, const QString &strdykh)
{
    const bool arrears = strdykh == QStringLiteral("是");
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
    return outbound ? QStringLiteral("report/sdg4.rmf") : QStringLiteral("report/sdgr4.rmf");
}

QString DocumentTemplatePath(bool outbound)
{
    return ProgramDir() + ChooseDocumentTemplate(Global->stra2, outbound, Global->strdykh);
}

QString TemplateLoadMessage(const QString &path, const QString &reason)
{
    QString file = path;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".rmf");
    if (!QFileInfo::exists(file))
        return QString::fromUtf8(kTemplateNotFound);
    return QStringLiteral("报表模板“%1”已损坏，不能使用：%2").arg(QFileInfo(file).fileName(), TemplateProblemText(reason));
}

void LoadTemplateOrStop(ReportEngine &engine, const QString &path)
{
    if (!engine.LoadTemplate(path)) {
        showMessage(TemplateLoadMessage(path, engine.LastError()));
        Abort();
    }
}

void PreviewEntryDocument(EntryPageBoxes &boxes, ReportEngine &engine, QWidget *parent)
{
    zeroWhenEmpty(boxes.paidNow);
    if (boxes.date.isEmpty())
        stopWith("日期不能为空！");
    if (boxes.number.isEmpty())
        stopWith("单据号不能为空！");
    if (boxes.party.isEmpty())
        stopWith("客户名称不能为空！");
    zeroWhenEmpty(boxes.price);
    zeroWhenEmpty(boxes.weight);
    zeroWhenEmpty(boxes.amount);
    const double paidNow = StrToFloat(boxes.paidNow);
    if (const QString problem = MoneyRangeProblem(QStringLiteral("本次收款金额"), paidNow); !problem.isEmpty()) {
        showMessage(problem);
        Abort();
    }
    if (paidNow == 0 && !askYesNo(QStringLiteral("已付款金额为0,确认要打印吗？")))
        Abort();
    const QString kindQuestion = boxes.outbound ? QStringLiteral("您选择的是出库单，确认要打印吗？")
                                                : QStringLiteral("您选择的是入库单，确认要打印吗？");
    if (!askYesNo(kindQuestion))
        Abort();

    writeHeaderOntoLines(boxes);
    NumberWorkLinePages();
    FillDocumentStaging(boxes);
    LoadTemplateOrStop(engine, DocumentTemplatePath(boxes.outbound));
    engine.BuildPages();
    engine.OpenPreview(parent);
}

void PrintEntryDocument(const EntryPageBoxes &boxes, ReportEngine &engine, QWidget *parent)
{
    NumberWorkLinePages();
    FillDocumentStaging(boxes);
    // The document is saved by now: a missing or damaged template prints
    // nothing and is reported as a print error (the save goes on).
    const QString path = DocumentTemplatePath(boxes.outbound);
    if (!engine.LoadTemplate(path))
        throw AppError(TemplateLoadMessage(path, engine.LastError()));
    engine.BuildPages();
    engine.PrintWithDialog(parent);
}

void OpenDocumentTemplateDesigner(ReportEngine &rmkdst, bool outbound, QWidget *parent)
{
    QString path = DocumentTemplatePath(outbound);
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".rmf");
    // A missing template keeps the component's one, without a word; one
    // that is there but damaged is named as damaged before the designer
    // opens on what the component holds, and the damaged file is never the
    // name "另存为" offers: it is replaced only when the operator picks it
    // and confirms the overwrite.
    if (!rmkdst.LoadTemplate(path) && QFileInfo::exists(path)) {
        showMessage(QStringLiteral("报表模板“%1”已损坏，不能打开：%2\n设计器打开的是当前使用的模板，"
                                   "保存时不会自动覆盖已损坏的文件。")
                        .arg(QFileInfo(path).fileName(), TemplateProblemText(rmkdst.LastError())));
        path.clear();
    }
    OpenReportDesigner(rmkdst, parent, path);
}
