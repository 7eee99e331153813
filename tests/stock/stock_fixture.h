#pragma once
// The stock page of a logged-in operator on a fresh database, shown at the
// window's size. Modal dialogs never open: each takes the next script
// queued with onNextDialog (a dialog with none queued fails the test).
#include "support/fixtures.h"

#include <QDialog>
#include <deque>
#include <functional>

class StockPage;

class StockFixture {
public:
    explicit StockFixture(const QString &rights = QStringLiteral("所有|"));
    ~StockFixture();

    ProgramFolder folder;
    ScriptedPrompt prompt;
    StockPage *page = nullptr;

    void onNextDialog(std::function<int(QDialog *)> script) { m_scripts.push_back(std::move(script)); }
    QStringList dialogTitles;

    // A goods row with its purchase price.
    void addGoods(const QString &spmc, const QString &xhgg, double jhdj, const QString &dw = QStringLiteral("公斤"));
    // A stock row; a negative limit is stored as NULL (never set).
    qint64 addStock(const QString &spmc, const QString &xhgg, double sl, double sx = -1, double xx = -1,
                    const QString &dw = QStringLiteral("公斤"));
    // A stocktaking record (x_ckpdb) of the day, in 公斤.
    void addRecord(const QString &spmc, const QString &xhgg, const QString &drq, double kcsl = 1, double pdsl = 1);
    QString scalar(const QString &sql) { return folder.scalar(sql); }
    void exec(const QString &sql) { folder.exec(sql); }

private:
    std::deque<std::function<int(QDialog *)>> m_scripts;
};
