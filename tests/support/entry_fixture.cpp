/*
 * Sets up the entry-page test fixture. The member ProgramFolder supplies a fresh database and a
 * fixed clock, and the ScriptedPrompt member is already the responder before the constructor body
 * runs. The body logs the operator in, sends modal dialogs to the queued scripts, shows the page
 * active and runs its start-up. Tests add rows with addGoods, addParty and markSaved on the data
 * module's connection and read them back with count. TypeIntoGrid types into a grid cell by keys.
 */
#include "support/entry_fixture.h"

#include "data/query.h"
#include "documents/entrypage.h"
#include "services/dbgrid.h"
#include "services/dialogs.h"
#include "services/rights.h"
#include "services/split.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QLineEdit>
#include <QTest>

EntryFixture::EntryFixture(const QString &rights, const QDateTime &moment) : folder(moment)
{
    folder.loginAs(QStringLiteral("001"), rights, QStringLiteral("管理员"));
    // The hook holds m_scripts and dialogTitles by reference, so it has to be cleared before the
    // fixture goes away, as the destructor does.
    AnswerDialogsFrom(m_scripts, dialogTitles);

    page = new EntryPage(folder.session());
    ShowAtWindowSize(page);
    // A page that does not become active is recorded as a failure, but setup goes on.
    if (!QTest::qWaitForWindowActive(page))
        ADD_FAILURE() << "the entry page did not become the active window";
    page->StartUp();
}

EntryFixture::~EntryFixture()
{
    delete page;
    // The page is deleted while the hook still points at m_scripts, so any dialog opened during
    // its teardown still takes a script. The hook is cleared only after that.
    SetRunModalHook({});
    EXPECT_TRUE(m_scripts.empty()) << "dialog scripts left unused: " << m_scripts.size();
}

void EntryFixture::onNextDialog(std::function<int(QDialog *)> script)
{
    // Scripts are taken first in, first out: one for each runModal call.
    m_scripts.push_back(std::move(script));
}

void EntryFixture::addGoods(const QString &spmc, const QString &xhgg, const QString &dw, double dj, double jhdj,
                            double dgtcje, double stock, const QString &pyzjh)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_spmcb (spmc, xhgg, dw, dj, jhdj, pyzjh, jx, dgtcje) "
                         "values (:spmc, :xhgg, :dw, :dj, :jhdj, :pyzjh, '', :dgtcje)"));
    q.setParam(QStringLiteral("spmc"), spmc);
    q.setParam(QStringLiteral("xhgg"), xhgg);
    q.setParam(QStringLiteral("dw"), dw);
    q.setParam(QStringLiteral("dj"), dj);
    q.setParam(QStringLiteral("jhdj"), jhdj);
    q.setParam(QStringLiteral("pyzjh"), pyzjh);
    q.setParam(QStringLiteral("dgtcje"), dgtcje);
    q.execSQL();
    // A negative stock skips the x_jxcb row, which gives goods with no stock row at all. A stock
    // row always starts with je 0.
    if (stock < 0)
        return;
    Query s(&DemoDM->democnn);
    s.add(QStringLiteral("insert into x_jxcb (spmc, xhgg, dw, jx, sl, je) values (:spmc, :xhgg, :dw, '', :sl, 0)"));
    s.setParam(QStringLiteral("spmc"), spmc);
    s.setParam(QStringLiteral("xhgg"), xhgg);
    s.setParam(QStringLiteral("dw"), dw);
    s.setParam(QStringLiteral("sl"), stock);
    s.execSQL();
}

void EntryFixture::addParty(const QString &khmc, const QString &bz, const QString &khdh, const QString &khdz,
                            const QString &ywy, const QString &pyzjh)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral("insert into x_khmcb (khmc, khdh, khdz, pyzjh, bz, ywy) "
                         "values (:khmc, :khdh, :khdz, :pyzjh, :bz, :ywy)"));
    q.setParam(QStringLiteral("khmc"), khmc);
    q.setParam(QStringLiteral("khdh"), khdh);
    q.setParam(QStringLiteral("khdz"), khdz);
    q.setParam(QStringLiteral("pyzjh"), pyzjh);
    q.setParam(QStringLiteral("bz"), bz);
    q.setParam(QStringLiteral("ywy"), ywy);
    q.execSQL();
}

void EntryFixture::markSaved(const QString &djh, bool withLines)
{
    Query q(&DemoDM->democnn);
    q.add(QStringLiteral(
        "insert into x_djhzb (djh, khmc, drq, zje, yfkje, wfkje) values (:djh, '', '2024-05-10', 0, 0, 0)"));
    q.setParam(QStringLiteral("djh"), djh);
    q.execSQL();
    if (!withLines)
        return;
    Query l(&DemoDM->democnn);
    // Copies every row of x_djmxlsb whatever its djh, so the lines must already be in the work
    // table and no other document's lines should be there.
    l.add(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    l.execSQL();
}

int EntryFixture::count(const QString &table, const QString &where)
{
    // Table names and conditions come from the tests themselves.
    return folder
        .scalar(QStringLiteral("select count(*) from ") + table
                + (where.isEmpty() ? QString() : QStringLiteral(" where ") + where))
        .toInt();
}

void TypeIntoGrid(DBGrid *grid, int row, int column, const QString &text)
{
    // Deletes editors closed earlier, so findChild below can only find the editor this call opens.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->setCurrentIndex(grid->model()->index(row, column));
    // For "25" the key '2' opens the editor and types 2, then "5" is typed into it. Empty text
    // opens the editor with F2 and clears it.
    if (text.isEmpty())
        QTest::keyClick(grid, Qt::Key_F2);
    else
        QTest::keyClick(grid, text.at(0).toLatin1());
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    if (!editor) {
        ADD_FAILURE() << "no cell editor opened";
        return;
    }
    if (text.isEmpty())
        editor->clear();
    else
        QTest::keyClicks(editor, text.mid(1));
    // Return commits the text to the cell and closes the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The closed editor goes now, so the next cell finds only its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
