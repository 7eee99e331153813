/*
 * Builds a logged-in stock page for tests: the constructor logs in an operator with the given
 * rights, sends every modal dialog to the next queued script while recording its title, then shows
 * and starts the page. The destructor deletes the page, removes the dialog hook and fails the test
 * if any queued script never ran. The add helpers write goods, stock and stocktaking rows straight
 * into the database, before or after the page is up.
 */
#include "stock_fixture.h"

#include "services/dialogs.h"
#include "stock/stockpage.h"
#include "support/seed.h"

#include <QApplication>
#include <QFont>
#include <QTest>

StockFixture::StockFixture(const QString &rights)
{
    folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员"));
    AnswerDialogsFrom(m_scripts, dialogTitles);
    page = new StockPage(folder.session());
    ShowAtWindowSize(page);
    (void)QTest::qWaitForWindowExposed(page);
    page->StartUp();
}

StockFixture::~StockFixture()
{
    delete page;
    SetRunModalHook({});
    EXPECT_TRUE(m_scripts.empty()) << "dialog scripts left unused: " << m_scripts.size();
}

void StockFixture::addGoods(const QString &spmc, const QString &xhgg, double jhdj, const QString &dw)
{
    seed::Add(seed::Goods{.spmc = spmc, .xhgg = xhgg, .dw = dw, .jhdj = jhdj});
}

void StockFixture::addRecord(const QString &spmc, const QString &xhgg, const QString &drq, double kcsl, double pdsl)
{
    // yksl is stored as counted minus book quantity: with kcsl 1 and pdsl 2 it is 1, and with the
    // defaults it is 0.
    seed::Row(QStringLiteral("x_ckpdb"), {{"spmc", spmc},
                                          {"xhgg", xhgg},
                                          {"dw", QStringLiteral("公斤")},
                                          {"jx", QStringLiteral("")},
                                          {"kcsl", kcsl},
                                          {"pdsl", pdsl},
                                          {"yksl", pdsl - kcsl},
                                          {"bz", QStringLiteral("")},
                                          {"drq", drq}});
}

qint64 StockFixture::addStock(const QString &spmc, const QString &xhgg, double sl, double sx, double xx,
                              const QString &dw)
{
    return seed::Add(seed::Stock{.spmc = spmc, .xhgg = xhgg, .dw = dw, .sl = sl, .sx = sx, .xx = xx});
}
