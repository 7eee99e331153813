/*
 * Shows already-prepared report pages one at a time in a ReportPageWidget inside a scroll area,
 * with page navigation, zoom, printing and PDF export. Every navigation path (buttons and keys)
 * goes through setCurrentPage, which clamps the page and calls showPage to refresh the view, the
 * label and which buttons are enabled. m_current is a 0-based index and stays -1 when there are no
 * pages. The zoom combo box stores either a factor or a negative fit value as item data. Fit
 * choices compute a factor once, from the current viewport and page, and pass it to setZoom.
 */
#include "printing/reportpreview.h"

#include "printing/reportengine.h"
#include "printing/reportpagewidget.h"
#include "printing/reportpainter.h"
#include "services/action.h"
#include "services/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Zoom choices: a factor, or a fit (negative: -1 whole page, -2 page width).
constexpr double kFitPage = -1;
constexpr double kFitWidth = -2;

// autoDefault is turned off so that, in this dialog, a focused button does not become the default
// and get clicked by Enter.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

} // namespace

ReportPreview::ReportPreview(const ReportTemplate &report, const std::vector<PreparedPage> &pages, QWidget *parent)
    : QDialog(parent), m_template(report), m_pages(pages), m_suggestedFileName(QStringLiteral("报表.pdf"))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(QStringLiteral("打印预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    btnFirst = button(this, "btnFirst", QStringLiteral("首页"));
    btnPrior = button(this, "btnPrior", QStringLiteral("上一页"));
    btnNext = button(this, "btnNext", QStringLiteral("下一页"));
    btnLast = button(this, "btnLast", QStringLiteral("末页"));
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    // The minimum width fits a three-digit page and count, so the label keeps the toolbar steady
    // while paging.
    lblPage->setMinimumWidth(lblPage->fontMetrics().horizontalAdvance(QStringLiteral("第 999 页 / 共 999 页")));
    lblPage->setAlignment(Qt::AlignCenter);
    cbZoom = new QComboBox(this);
    cbZoom->setObjectName(QStringLiteral("cbZoom"));
    for (int percent : {50, 75, 100, 125, 150, 200})
        cbZoom->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    cbZoom->addItem(QStringLiteral("整页"), kFitPage);
    cbZoom->addItem(QStringLiteral("页宽"), kFitWidth);
    btnPrint = button(this, "btnPrint", QStringLiteral("打印"));
    btnPdf = button(this, "btnPdf", QStringLiteral("导出PDF"));
    btnClose = button(this, "btnClose", QStringLiteral("关闭"));

    auto *tools = new QHBoxLayout;
    tools->addWidget(btnFirst);
    tools->addWidget(btnPrior);
    tools->addWidget(lblPage);
    tools->addWidget(btnNext);
    tools->addWidget(btnLast);
    tools->addSpacing(16);
    tools->addWidget(new QLabel(QStringLiteral("缩放"), this));
    tools->addWidget(cbZoom);
    tools->addSpacing(16);
    tools->addWidget(btnPrint);
    tools->addWidget(btnPdf);
    tools->addStretch(1);
    tools->addWidget(btnClose);

    // No parent is given here; the scroll area takes ownership through setWidget.
    pageView = new ReportPageWidget;
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidget(pageView);
    scrollArea->setAlignment(Qt::AlignCenter);
    scrollArea->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scrollArea, 1);

    connect(btnFirst, &QPushButton::clicked, this, [this] { setCurrentPage(1); });
    connect(btnPrior, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(btnNext, &QPushButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(btnLast, &QPushButton::clicked, this, [this] { setCurrentPage(pageCount()); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnPdf, &QPushButton::clicked, this, [this] { btnPdfClick(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbZoom, &QComboBox::activated, this, [this](int index) { zoomChosen(index); });

    // Large enough for a half sheet at its true size.
    resize(1000, 720);
    // Index 2 is the 100% item (after 50% and 75%), so it must stay in step with the setZoom(1.0)
    // below. setCurrentIndex does not emit activated, so zoomChosen is not called.
    cbZoom->setCurrentIndex(2);
    pageView->setZoom(1.0);
    // With no pages, m_current stays -1, so currentPage() gives 0 and showPage disables every page
    // and output button.
    m_current = m_pages.empty() ? -1 : 0;
    showPage();
}

void ReportPreview::setCurrentPage(int page)
{
    // The guard is needed because std::clamp requires low <= high, and pageCount() would be 0
    // here.
    if (m_pages.empty())
        return;
    // With 5 pages, page 0 becomes 1 (index 0) and page 7 becomes 5 (index 4), so the Prior and
    // Next keys are harmless at either end.
    m_current = std::clamp(page, 1, pageCount()) - 1;
    showPage();
}

void ReportPreview::showPage()
{
    pageView->setPage(m_current >= 0 ? &m_pages[m_current] : nullptr);
    lblPage->setText(m_pages.empty() ? QStringLiteral("没有页面")
                                     : QStringLiteral("第 %1 页 / 共 %2 页").arg(currentPage()).arg(pageCount()));
    btnFirst->setEnabled(m_current > 0);
    btnPrior->setEnabled(m_current > 0);
    // On the last of 3 pages, m_current 2 < 2 is false, so Next and Last are disabled.
    btnNext->setEnabled(m_current >= 0 && m_current < pageCount() - 1);
    btnLast->setEnabled(m_current >= 0 && m_current < pageCount() - 1);
    btnPrint->setEnabled(!m_pages.empty());
    btnPdf->setEnabled(!m_pages.empty());
    // Each newly shown page starts scrolled to its top.
    scrollArea->verticalScrollBar()->setValue(0);
}

double ReportPreview::zoom() const
{
    return pageView->zoom();
}

void ReportPreview::setZoom(double zoom)
{
    pageView->setZoom(zoom);
}

void ReportPreview::fitPage()
{
    if (m_pages.empty())
        return;
    const PreparedPage &page = m_pages[std::max(0, m_current)];
    // A 30-pixel margin is kept around the page. For an 830×630 viewport, the room is 800×600, and
    // the zoom is the smaller of the width ratio and the height ratio, so the whole page fits.
    const QSize room = scrollArea->viewport()->size() - QSize(30, 30);
    const double perUnit = pageView->pixelsPerUnit();
    setZoom(std::min(room.width() / (page.width * perUnit), room.height() / (page.height * perUnit)));
}

void ReportPreview::fitWidth()
{
    if (m_pages.empty())
        return;
    const PreparedPage &page = m_pages[std::max(0, m_current)];
    // The vertical scroll bar's width is reserved as well, so the page still fits its width if a
    // scroll bar is shown.
    const int room = scrollArea->viewport()->width() - 30 - scrollArea->verticalScrollBar()->sizeHint().width();
    setZoom(room / (page.width * pageView->pixelsPerUnit()));
}

void ReportPreview::zoomChosen(int index)
{
    const double value = cbZoom->itemData(index).toDouble();
    // Comparing with == is exact here because the item data holds the same constants.
    if (value == kFitPage)
        fitPage();
    else if (value == kFitWidth)
        fitWidth();
    else
        setZoom(value);
}

void ReportPreview::btnPrintClick()
{
    RunAction([&] { PrintPagesWithDialog(m_template, m_pages, this); });
}

void ReportPreview::btnPdfClick()
{
    RunAction([&] {
        const QString path = ChooseSaveFile(this, QStringLiteral("导出PDF"), QDir::home().filePath(m_suggestedFileName),
                                            QStringLiteral("PDF 文件 (*.pdf)"));
        // An empty path, as from a cancelled choice, goes to Abort instead of WritePdf.
        if (path.isEmpty())
            Abort();
        WritePdf(m_template, m_pages, path);
    });
}

void ReportPreview::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        setCurrentPage(currentPage() + 1);
        return;
    case Qt::Key_PageUp:
        setCurrentPage(currentPage() - 1);
        return;
    case Qt::Key_Home:
        // Plain Home and End are passed on to QDialog; only Ctrl+Home and Ctrl+End jump to the
        // first and last page.
        if (event->modifiers() & Qt::ControlModifier) {
            setCurrentPage(1);
            return;
        }
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier) {
            setCurrentPage(pageCount());
            return;
        }
        break;
    default:
        break;
    }
    // Keys not handled above reach QDialog, so Escape and the other standard dialog keys keep
    // working.
    QDialog::keyPressEvent(event);
}
