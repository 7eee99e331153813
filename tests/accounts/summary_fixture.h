#pragma once
// The document summary page of a logged-in operator, after its start-up and
// page entry, with helpers to write document headers and settlements
// through the seeding kit.
//
//   SummaryFixture f;                       // rights "所有|", clock 2025-03-20 10:00
//   f.header({"XS250318000001", "张三布行"}); // an outbound document of today
//   f.page->listPane->BitBtn20->click();
//   EXPECT_EQ(f.listed(), QStringList{"XS250318000001"});
//
// Modal dialogs never open: each runModal call takes the next script queued
// with onNextDialog (a call with none queued fails the test and returns 7).
#include "accounts/summarylistpane.h"
#include "accounts/summarylowerpane.h"
#include "accounts/summarypage.h"
#include "data/connection.h"
#include "data/datamod.h"
#include "data/query.h"
#include "data/textforms.h"
#include "services/statuspanels.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "support/fixtures.h"
#include "support/seed.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QTest>
#include <deque>
#include <functional>

struct HeaderRow {
    QString djh;
    QString khmc = QStringLiteral("张三布行");
    QString drq = QStringLiteral("2025-03-20");
    double zje = 0;
    double yfkje = 0;
    double wfkje = 0;
    QString djlx = QStringLiteral("出库单");
    QString ywy;
    QString khzjh;
    double zsl = 0;
    QString khdh;
};

class SummaryFixture {
public:
    explicit SummaryFixture(const QString &rights = QStringLiteral("所有|"),
                            const QDateTime &moment = QDateTime(QDate(2025, 3, 20), QTime(10, 0)))
        : folder(moment)
    {
        folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员"));
        AnswerDialogsFrom(scripts, dialogTitles);
        page = new SummaryPage(folder.session());
        ShowAtWindowSize(page);
        page->StartUp();
        page->PageEntered();
    }
    ~SummaryFixture()
    {
        delete page;
        Connection::setFailHook(nullptr);
        SetRunModalHook({});
        EXPECT_TRUE(scripts.empty()) << "dialog scripts left unused: " << scripts.size();
    }
    SummaryFixture(const SummaryFixture &) = delete;
    SummaryFixture &operator=(const SummaryFixture &) = delete;

    ProgramFolder folder;
    ScriptedPrompt prompt;
    SummaryPage *page = nullptr;
    std::deque<std::function<int(QDialog *)>> scripts;
    QStringList dialogTitles;

    void onNextDialog(std::function<int(QDialog *)> script) { scripts.push_back(std::move(script)); }

    void header(const HeaderRow &h)
    {
        seed::Header row;
        row.djh = h.djh;
        row.khmc = h.khmc;
        row.khzjh = h.khzjh;
        row.khdh = h.khdh;
        row.drq = h.drq;
        row.zsl = h.zsl;
        row.zje = h.zje;
        row.yfkje = h.yfkje;
        row.wfkje = h.wfkje;
        row.djlx = h.djlx;
        row.ywy = h.ywy;
        seed::Add(row);
    }
    // One owing document: its paid part as one settlement, so that paid and
    // owed agree with its settlements.
    void owing(const QString &djh, double zje, double paid, const QString &djlx = QStringLiteral("出库单"),
               const QString &khmc = QStringLiteral("张三布行"))
    {
        HeaderRow h;
        h.djh = djh;
        h.khmc = khmc;
        h.zje = zje;
        h.yfkje = paid;
        h.wfkje = zje - paid;
        h.djlx = djlx;
        header(h);
        if (paid != 0)
            settlement(QStringLiteral("HK250301001%1").arg(++m_settlements, 5, 10, QLatin1Char('0')), djh, paid,
                       djlx == QStringLiteral("出库单") ? QStringLiteral("应收款") : QStringLiteral("应付款"),
                       QStringLiteral("2025-03-01"));
    }
    void settlement(const QString &zddh, const QString &qkdh, double hkje, const QString &bz, const QString &djrq)
    {
        seed::Settlement row;
        row.zddh = zddh;
        row.qkdh = qkdh;
        row.hkje = hkje;
        row.bz = bz;
        row.djrq = djrq;
        seed::Add(row);
    }

    // The document numbers listed, in the list's order.
    QStringList listed() const
    {
        QStringList numbers;
        const Query &q = page->listPane->qdjhz;
        if (!q.active())
            return numbers;
        const int field = q.fieldIndex(QStringLiteral("djh"));
        for (int r = 0; r < q.recordCount(); ++r)
            numbers << q.textAt(r, field);
        return numbers;
    }
    // "total/paid/owed" of a stored header.
    QString balance(const QString &djh)
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("select zje, yfkje, wfkje from x_djhzb where djh= :djh"));
        q.setParam(QStringLiteral("djh"), djh);
        q.open();
        return FormatGeneral(q.number(QStringLiteral("zje"))) + QLatin1Char('/')
               + FormatGeneral(q.number(QStringLiteral("yfkje"))) + QLatin1Char('/')
               + FormatGeneral(q.number(QStringLiteral("wfkje")));
    }
    // A cell of dbgrid3 as shown, by field.
    QString cell(int row, const QString &field) const
    {
        auto *model = page->listPane->dbgrid3->datasetModel();
        for (int c = 0; c < model->columns().size(); ++c)
            if (model->columns()[c].field == field)
                return model->displayText(row, c);
        return QString();
    }
    int columnOf(const QString &field) const
    {
        const auto &columns = page->listPane->dbgrid3->datasetModel()->columns();
        for (int c = 0; c < columns.size(); ++c)
            if (columns[c].field == field)
                return c;
        return -1;
    }
    // A click on a row of the list, as the mouse gives it.
    void clickRow(int row)
    {
        DBGrid *grid = page->listPane->dbgrid3;
        const QRect rect = grid->visualRect(grid->model()->index(row, columnOf(QStringLiteral("djh"))));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Ticks a row in the grid's tick column.
    void tick(int row, bool on = true)
    {
        auto *model = page->listPane->dbgrid3->model();
        model->setData(model->index(row, columnOf(QStringLiteral("sfxz"))), on ? Qt::Checked : Qt::Unchecked,
                       Qt::CheckStateRole);
    }
    int count(const QString &table, const QString &where = QString())
    {
        return folder
            .scalar(QStringLiteral("select count(*) from ") + table
                    + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
            .toInt();
    }
    QString scalar(const QString &sql) { return folder.scalar(sql); }
    void exec(const QString &sql) { folder.exec(sql); }
    QString panel(int index) const { return page->listPane->sb3->panelText(index); }

private:
    int m_settlements = 0;
};
