#pragma once
// The preview window of a report: one page at a time on a grey desk, with
// page navigation, zoom, print and PDF export. It shows pages already built
// and paints them through the same path as the printer and the PDF file.
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class ReportPageWidget;

class ReportPreview : public QDialog {
    Q_OBJECT
public:
    ReportPreview(const ReportTemplate &report, const std::vector<PreparedPage> &pages, QWidget *parent = nullptr);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    // 1-based; 0 when there is no page.
    int currentPage() const { return m_current + 1; }
    void setCurrentPage(int page);
    // Zoom choices: a factor of the true size, or fit the whole page / its width.
    void setZoom(double zoom);
    void fitPage();
    void fitWidth();
    double zoom() const;

    // The file name the PDF export offers.
    void setSuggestedFileName(const QString &name) { m_suggestedFileName = name; }

    QPushButton *btnFirst;
    QPushButton *btnPrior;
    QPushButton *btnNext;
    QPushButton *btnLast;
    QLabel *lblPage;
    QComboBox *cbZoom;
    QPushButton *btnPrint;
    QPushButton *btnPdf;
    QPushButton *btnClose;
    QScrollArea *scrollArea;
    ReportPageWidget *pageView;

    // Handlers of the buttons.
    void btnPrintClick();
    void btnPdfClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showPage();
    void zoomChosen(int index);

    ReportTemplate m_template;
    std::vector<PreparedPage> m_pages;
    int m_current = -1;
    QString m_suggestedFileName;
};
