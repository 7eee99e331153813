/*
 * Carries a report component from template to output. LoadTemplate or SetTemplate fix the
 * template. BuildPages reads the staging tables on the component's connection and lays them out
 * with the resolved columns. Preview, print and PDF export each call BuildPages first, so they
 * show the rows as they stand at that moment. PrintPagesWithDialog and WritePdf also take pages
 * built elsewhere, and both send every page out full at the template's paper size, with no printer
 * margins.
 */
#include "printing/reportengine.h"
#include "printing/reportdesigner.h"
#include "printing/reportpainter.h"

#include "data/datamod.h"
#include "data/errors.h"
#include "printing/reportpreview.h"
#include "services/dialogs.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

namespace {

void setUpPrinter(QPrinter &printer, const ReportTemplate &report)
{
    printer.setPageLayout(PageLayoutOf(report));
    printer.setFullPage(true);
    printer.setDocName(report.name.isEmpty() ? QStringLiteral("报表") : report.name);
    printer.setCreator(QStringLiteral("布匹进销存管理系统"));
}

} // namespace

ReportEngine::ReportEngine(Connection *connection) : m_connection(connection) {}

Connection *ReportEngine::connection() const
{
    // A connection given to the constructor comes first. Without one, DemoDM is looked up at each
    // call, so the data module only has to exist when pages are built.
    if (m_connection)
        return m_connection;
    if (!DemoDM)
        throw DbError(QStringLiteral("no database connection"));
    return &DemoDM->democnn;
}

bool ReportEngine::LoadTemplate(const QString &path)
{
    QString file = path;
    // Only a name with no suffix gets ".rmf": "a" becomes "a.rmf", while "a.txt" stays as it is.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".rmf");
    ReportTemplate loaded;
    QString error;
    if (!LoadTemplateFile(file, loaded, &error)) {
        m_lastError = error;
        return false;
    }
    // The template and its path change only after a successful load, so a failed load keeps the
    // current ones.
    m_template = std::move(loaded);
    m_templatePath = file;
    m_lastError.clear();
    return true;
}

void ReportEngine::SetTemplate(const ReportTemplate &report, const QString &path)
{
    m_template = report;
    m_templatePath = path;
}

QString ReportEngine::LinkColumn() const
{
    // An empty link on the component falls back to the template's linkColumn.
    return m_columns.link.isEmpty() ? m_template.linkColumn : m_columns.link;
}

LayoutColumns ReportEngine::Columns() const
{
    LayoutColumns columns = m_columns;
    columns.link = LinkColumn();
    return columns;
}

const std::vector<PreparedPage> &ReportEngine::BuildPages()
{
    const ReportData data = ReadStagingTables(*connection());
    m_pages = LayoutReport(m_template, data, Columns());
    return m_pages;
}

void ReportEngine::OpenPreview(QWidget *parent)
{
    BuildPages();
    ReportPreview preview(m_template, m_pages, parent);
    RunModal(&preview);
}

bool ReportEngine::PrintWithDialog(QWidget *parent)
{
    BuildPages();
    return PrintPagesWithDialog(m_template, m_pages, parent);
}

void ReportEngine::ExportPdf(const QString &path)
{
    BuildPages();
    WritePdf(m_template, m_pages, path);
}

void ReportEngine::OpenDesigner(QWidget *parent)
{
    OpenReportDesigner(*this, parent);
}

bool PrintPagesWithDialog(const ReportTemplate &report, const std::vector<PreparedPage> &pages, QWidget *parent)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, report);
    printer.setCollateCopies(false);
    const int count = static_cast<int>(pages.size());
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("打印"));
    // The page range is offered only when there is at least one page; its bounds then run from 1
    // to the page count.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, count > 0);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (count > 0)
        dialog.setMinMax(1, count);
    if (RunModal(&dialog) != QDialog::Accepted)
        return false;
    // The form is drawn for its own paper: whatever the dialog chose, the
    // page goes out at the template's true size.
    printer.setPageLayout(PageLayoutOf(report));
    printer.setFullPage(true);
    int first = 0, last = 0;
    // Any other range choice leaves 0 and 0, which PrintPages reads as every page.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    if (!PrintPages(printer, pages, first, last))
        throw AppError(QStringLiteral("打印机无法开始打印。"));
    return true;
}

void WritePdf(const ReportTemplate &report, const std::vector<PreparedPage> &pages, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPrinter(printer, report);
    // PrintPages reports success for an empty list and writes nothing, so an empty list is refused
    // here before it is called.
    if (pages.empty())
        throw AppError(QStringLiteral("没有可以导出的页面。"));
    if (!PrintPages(printer, pages))
        throw AppError(QStringLiteral("PDF文件无法写入：%1").arg(path));
}
