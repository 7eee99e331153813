#pragma once
// A report component (the pages that print own one, `rmkdst`): it holds one
// template (the last one loaded; an empty report until then) and builds,
// previews, prints and exports the pages of the staging rows (tb_khb master
// rows, tb_mxb detail rows) through it. Every window it shows is modal and
// goes through runModal, so tests replace it.
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"

#include <QString>
#include <vector>

class Connection;
class QWidget;

class ReportEngine {
public:
    // Reads the staging tables on the given connection; without one, on the
    // data module's democnn.
    explicit ReportEngine(Connection *connection = nullptr);

    // Loads a template file; ".rmf" is added when the name has no extension.
    // When the file is missing or is not a valid template, returns false and
    // keeps the current template (the reason in LastError()).
    bool LoadTemplate(const QString &path);
    // The template in use, and the file it came from ("" for the empty report
    // or a template set from code).
    const ReportTemplate &Template() const { return m_template; }
    void SetTemplate(const ReportTemplate &report, const QString &path = QString());
    QString TemplatePath() const { return m_templatePath; }
    QString LastError() const { return m_lastError; }

    // How the rows hang together (see LayoutColumns): the column that links
    // detail rows to master rows (empty, the default: the template's own),
    // the column grouping master rows into one form (its pages numbered on
    // their own), and the detail columns naming a line whose texts are
    // printed in full after its form.
    void SetLinkColumn(const QString &column) { m_columns.link = column; }
    QString LinkColumn() const;
    void SetGroupColumn(const QString &column) { m_columns.group = column; }
    void SetLineNameColumns(const QStringList &columns) { m_columns.lineName = columns; }
    // The columns as the layout takes them (the link resolved).
    LayoutColumns Columns() const;

    // The fields the designer offers for the rows this component prints.
    void SetFields(const ReportFields &fields) { m_fields = fields; }
    const ReportFields &Fields() const { return m_fields; }

    // Reads the staging tables and lays the pages out. Throws DbError.
    const std::vector<PreparedPage> &BuildPages();
    // The pages of the last BuildPages.
    const std::vector<PreparedPage> &Pages() const { return m_pages; }

    // Builds the pages again and shows them in the preview window (zoom,
    // page navigation, print, PDF export); returns when it is closed.
    void OpenPreview(QWidget *parent = nullptr);
    // Shows the print dialog; when it is confirmed, builds the pages again
    // and prints them at the template's paper size. Returns true when pages
    // went to the printer; a cancelled dialog prints nothing and reports
    // nothing.
    bool PrintWithDialog(QWidget *parent = nullptr);
    // Builds the pages again and writes them to a PDF file at the
    // template's paper size. Throws AppError when the file cannot be written.
    void ExportPdf(const QString &path);
    // Opens the template designer (printing/reportdesigner.h) on this
    // component's template, with its fields and its way of linking and
    // grouping the rows, and returns when it is closed: a template saved
    // there becomes this component's template (and its file); one closed
    // unsaved leaves the component as it was.
    void OpenDesigner(QWidget *parent = nullptr);

private:
    Connection *connection() const;

    Connection *m_connection;
    ReportTemplate m_template;
    QString m_templatePath;
    QString m_lastError;
    LayoutColumns m_columns;
    ReportFields m_fields;
    std::vector<PreparedPage> m_pages;
};

// Shows the print dialog for already built pages and prints them when it is
// confirmed (the preview's print button). Returns true when pages were printed.
bool PrintPagesWithDialog(const ReportTemplate &report, const std::vector<PreparedPage> &pages,
                          QWidget *parent = nullptr);
// Writes already built pages to a PDF file. Throws AppError.
void WritePdf(const ReportTemplate &report, const std::vector<PreparedPage> &pages, const QString &path);
