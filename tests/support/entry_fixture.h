#pragma once
// The document entry page of a logged-in operator, ready as after start-up.
//
//   EntryFixture f;                       // rights "所有|", clock 2024-05-10 09:30
//   f.addGoods("全棉布", "红", "公斤", 12, 8);  // goods with a stock row of 100
//   f.page->Edit3->setText("张三布行");
//   f.onNextDialog([](QDialog *d) { ...; return 6; });   // answers the next modal dialog
//   f.page->BitBtn5Click();
//   EXPECT_EQ(f.count("x_djmxlsb"), 1);
//
// What it does, in order: a ProgramFolder (fresh database and settings file,
// fixed clock), the login state and rights list of the operator, a
// ScriptedPrompt for messages and questions, the EntryPage shown and active
// at 1223 x 692 (so the focus moves as for an operator), and the page's
// start-up steps (EntryPage::StartUp): an empty outbound document with its
// "XS" number. Modal dialogs never open: each runModal call takes the next
// script queued with onNextDialog (a call with none queued fails the test
// and returns 7).
#include "support/fixtures.h"

#include <QDateTime>
#include <deque>
#include <functional>

class DBGrid;
class EntryPage;
class QDialog;

// Types into a cell of an editable grid as an operator does: the first key
// opens the cell's editor (F2 when the text is empty, which then clears
// it), the rest goes into the editor, Enter posts it. Latin text only.
void TypeIntoGrid(DBGrid *grid, int row, int column, const QString &text);

class EntryFixture {
public:
    explicit EntryFixture(const QString &rights = QStringLiteral("所有|"),
                          const QDateTime &moment = QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
    ~EntryFixture();
    EntryFixture(const EntryFixture &) = delete;
    EntryFixture &operator=(const EntryFixture &) = delete;

    ProgramFolder folder;
    ScriptedPrompt prompt;
    EntryPage *page = nullptr;

    // The script for the next modal dialog: it may set boxes, click, send
    // keys, and returns the dialog's result (6 OK, 7 cancel) — or
    // `dialog->result()` after it clicked a closing button.
    void onNextDialog(std::function<int(QDialog *)> script);
    // Scripts queued and not yet used.
    int pendingDialogs() const { return static_cast<int>(m_scripts.size()); }
    // Titles of the dialogs opened so far.
    QStringList dialogTitles;

    // Goods with (when stock >= 0) a stock row of that weight.
    void addGoods(const QString &spmc, const QString &xhgg, const QString &dw, double dj, double jhdj,
                  double dgtcje = 0, double stock = 100, const QString &pyzjh = QString());
    // A customer ("客户") or supplier ("供应商").
    void addParty(const QString &khmc, const QString &bz, const QString &khdh = QString(),
                  const QString &khdz = QString(), const QString &ywy = QString(), const QString &pyzjh = QString());
    // A saved document's header row (and optionally its saved lines, copied
    // from the work table), so the document counts as saved.
    void markSaved(const QString &djh, bool withLines = true);

    // Row count of a table; one value of a query.
    int count(const QString &table, const QString &where = QString());
    QString scalar(const QString &sql) { return folder.scalar(sql); }

private:
    std::deque<std::function<int(QDialog *)>> m_scripts;
};
