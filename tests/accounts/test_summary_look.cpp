// The summary page and the settlement dialogs at the window's size: every
// caption fits. With FABRICDESK_GRAB_DIR set they are written there as PNG
// files to be looked at.
#include "accounts/phrasepickerdialog.h"
#include "accounts/settlementdialog.h"
#include "summary_fixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace {

void save(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    // An unset or empty variable skips the grab; otherwise the widget is rendered as it now stands
    // and written under name in that folder.
    if (!dir.isEmpty())
        widget->grab().save(QDir(dir).filePath(name));
}

// Every visible label and button shows its whole caption.
void expectCaptionsFit(QWidget *root)
{
    // findChildren searches the whole subtree, isVisibleTo(root) keeps the widgets that would show
    // along with root, and each caption must fit the widget's width in its own font.
    for (QLabel *l : root->findChildren<QLabel *>()) {
        if (l->isVisibleTo(root) && !l->text().isEmpty()) {
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text())) << l->text().toStdString();
        }
    }
    for (QAbstractButton *b : root->findChildren<QAbstractButton *>()) {
        if (b->isVisibleTo(root) && !b->text().isEmpty()) {
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
        }
    }
}

} // namespace

TEST(SummaryLook, PageAndDialogsAtTheirSize)
{
    SummaryFixture f;
    // Twelve documents numbered by a two-digit i, e.g. i = 3 gives XS250303000001 dated
    // 2025-03-03; odd and even i alternate a short and a long party name, and zje = 1000 + 37.5 i
    // gives 1450 at i = 12.
    for (int i = 1; i <= 12; ++i) {
        HeaderRow h;
        h.djh = QStringLiteral("XS2503%1000001").arg(i, 2, 10, QLatin1Char('0'));
        h.khmc = i % 2 ? QStringLiteral("张三布行") : QStringLiteral("杭州丝绸有限公司");
        h.drq = QStringLiteral("2025-03-%1").arg(i, 2, 10, QLatin1Char('0'));
        h.zje = 1000 + i * 37.5;
        h.yfkje = 300;
        h.wfkje = h.zje - 300;
        h.zsl = 20 + i;
        h.ywy = QStringLiteral("王五");
        h.khdh = QStringLiteral("13800000001");
        f.header(h);
    }
    f.page->listPane->BitBtn20->click();
    f.tick(1);
    // Pending layout and paint events run before any width is measured.
    QApplication::processEvents();
    expectCaptionsFit(f.page);
    save(f.page, QStringLiteral("summary_page.png"));
    f.page->pg3->setCurrentWidget(f.page->pg3->TabSheet10);
    QApplication::processEvents();
    expectCaptionsFit(f.page);
    save(f.page, QStringLiteral("summary_receipts.png"));

    // The dialog is shown rather than exec'd, so the test goes on to measure it.
    TFormxzhk dialog(f.page, f.folder.session(), true);
    dialog.show();
    QApplication::processEvents();
    expectCaptionsFit(&dialog);
    save(&dialog, QStringLiteral("summary_settlement_dialog.png"));
    TFormdczyxx picker(f.page, &dialog.qzy);
    picker.show();
    QApplication::processEvents();
    expectCaptionsFit(&picker);
    save(&picker, QStringLiteral("summary_phrase_picker.png"));
}
