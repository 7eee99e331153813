#include "stock_fixture.h"

#include "data/query.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "services/split.h"
#include "stock/stockpage.h"

#include <QApplication>
#include <QFont>
#include <QTest>

StockFixture::StockFixture(const QString &rights)
{
    folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员"));
    CurrentRightsList() = SplitToList(rights, QLatin1Char('|'));
    AnswerDialogsFrom(m_scripts, dialogTitles);
    page = new StockPage;
    ShowAtWindowSize(page);
    (void)QTest::qWaitForWindowExposed(page);
    page->StartUp();
}

StockFixture::~StockFixture()
{
    delete page;
    setRunModalHook({});
    EXPECT_TRUE(m_scripts.empty()) << "dialog scripts left unused: " << m_scripts.size();
    CurrentRightsList().clear();
}

void StockFixture::addGoods(const QString &spmc, const QString &xhgg, double jhdj, const QString &dw)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx) "
                         "values (:spmc, :xhgg, :dw, 0, :jhdj, '', '')"));
    q.setParam(QStringLiteral("spmc"), spmc);
    q.setParam(QStringLiteral("xhgg"), xhgg);
    q.setParam(QStringLiteral("dw"), dw);
    q.setParam(QStringLiteral("jhdj"), jhdj);
    q.execSQL();
}

qint64 StockFixture::addStock(const QString &spmc, const QString &xhgg, double sl, double sx, double xx,
                              const QString &dw)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_jxcb (spmc, xhgg, dw, jx, sl, je, sx, xx) "
                         "values (:spmc, :xhgg, :dw, '', :sl, 0, :sx, :xx)"));
    q.setParam(QStringLiteral("spmc"), spmc);
    q.setParam(QStringLiteral("xhgg"), xhgg);
    q.setParam(QStringLiteral("dw"), dw);
    q.setParam(QStringLiteral("sl"), sl);
    q.setParam(QStringLiteral("sx"), sx < 0 ? QVariant() : QVariant(sx));
    q.setParam(QStringLiteral("xx"), xx < 0 ? QVariant() : QVariant(xx));
    q.execSQL();
    return folder.scalar(QStringLiteral("select max(iid) from x_jxcb")).toLongLong();
}
