// The master-data dialogs and the help page's manufacturer group at their
// own sizes: every caption fits. With FABRICDESK_GRAB_DIR set they are also
// written there as PNG files to be looked at.
#include "app/helppage.h"
#include "master/manufacturergroup.h"
#include "master/importdialog.h"
#include "master/partysearchdialog.h"
#include "master/partyeditdialog.h"
#include "master/goodssearchdialog.h"
#include "master/pricedialog.h"
#include "import_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

namespace {

// No label or button is narrower than its text needs.
void expectTextsFit(QWidget *w, const char *name)
{
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisibleTo(w) && !l->wordWrap())
            EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(l->text()))
                << name << " " << l->text().toStdString();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(w))
            EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                << name << " " << b->text().toStdString();
}

TEST_F(MasterDataTest, DialogsShowTheirTextsWhole)
{
    TFormkhxg edit;
    TFormkhcxts search;
    TFormxgsp prices;
    TFormspxxcx goodsSearch;
    TFormdyzl import;
    HelpPage help{folder.session()};
    help.GroupBox17->setVisible(true); // hidden in the shipped layout; looked at all the same
    help.resize(1223, 660);
    const std::pair<QWidget *, const char *> widgets[] = {{&edit, "khxg"},   {&search, "khcxts"},
                                                          {&prices, "xgsp"}, {&goodsSearch, "spxxcx"},
                                                          {&import, "dyzl"}, {&help, "help"}};
    const QString grabDir = qEnvironmentVariable("FABRICDESK_GRAB_DIR");
    for (auto [w, name] : widgets) {
        w->show();
        expectTextsFit(w, name);
        if (!grabDir.isEmpty())
            w->grab().save(QDir(grabDir).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
    }
    EXPECT_EQ(edit.windowTitle(), QStringLiteral("信息修改"));
    EXPECT_EQ(import.windowTitle(), QStringLiteral("导入资料信息"));
    EXPECT_EQ(prices.windowTitle(), QStringLiteral("商品信息修改"));
}

} // namespace
