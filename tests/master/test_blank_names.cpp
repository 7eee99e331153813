// Names typed as blanks only, on the master-data page as the operator types
// them: refused as empty names, and every name and code is kept without the
// blanks around it.
#include "master/goodsgroup.h"
#include "master/masterdatapage.h"
#include "master/partygroup.h"
#include "master/staffgroup.h"
#include "master/partyeditdialog.h"
#include "import_support.h"
#include "support/keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture for the master-data page. It builds the page on the folder's session, shows it and
// enters it once. Tests that put rows on file after construction must enter the page again to see
// them.
class BlankNames : public MasterDataTest {
protected:
    BlankNames()
    {
        // The page is shown at window size before it is entered. Later clicks and key presses then
        // reach visible widgets, and focus can be checked.
        ShowAtWindowSize(&page);
        page.PageEntered();
    }
    // A box filled as typed: a click into it, then the keys (blanks and
    // Latin text); other text is put in as an input method would.
    static void typeInto(QWidget *box, const QString &text)
    {
        // The click comes first so the keys go to this box. Old text is cleared next because the
        // cases reuse the same boxes; without this, a new case's keys would be appended to the
        // last case's text.
        Keys::Click(box);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->clear();
        else if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->setEditText(QString());
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin)
            Keys::Type(text);
        else if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->setText(text);
        else
            qobject_cast<QComboBox *>(box)->setEditText(text);
    }
    // Joins every row of the given select with ';' into one string; the select must name its
    // column r. For a table with no saved rows, the refused cases expect an empty QString here.
    QString rows(const QString &sql)
    {
        return folder.scalar(QStringLiteral("select group_concat(r, ';') from (") + sql + QLatin1Char(')'));
    }

    // A member of the fixture, built on the session of the folder that the base fixture already
    // owns.
    MasterDataPage page{folder.session()};
};

TEST_F(BlankNames, AreRefusedAsEmptyNamesAndNamesAreKeptWithoutTheBlanksAround)
{
    // The three groups of the page used below: parties, goods and staff.
    PartyGroup &parties = *page.GroupBox7;
    GoodsGroup &goods = *page.GroupBox8;
    StaffGroup &staff = *page.GroupBox9;
    staff.cqx2->setChecked(true);
    // Two ideographic spaces (U+3000). The supplier case expects them to be refused just like
    // ASCII blanks.
    const QString fullWidthBlanks = QStringLiteral("\u3000\u3000");
    // One save attempt: an optional kind radio, the boxes filled in list order, the button
    // pressed, the one message expected, and the rows the group's table holds afterwards.
    struct Case {
        const char *what;
        QAbstractButton *kind; // a radio clicked first, or null
        QList<std::pair<QWidget *, QString>> boxes;
        QPushButton *save;
        const char *message; // null: saved
        QString stored; // the stored rows afterwards
    };
    const QString partyRows =
        QStringLiteral("select khmc||'|'||pyzjh||'|'||bz||'|'||ywy as r from x_khmcb order by iid");
    // Goods rows are joined to their stock rows on name and colour. A stored line like
    // "纯棉布|红|kg|纯棉布|红" therefore shows that the stock row got the same trimmed name and colour.
    const QString goodsRows = QStringLiteral("select g.spmc||'|'||g.xhgg||'|'||g.dw||'|'||s.spmc||'|'||s.xhgg as r "
                                             "from x_spmcb g join x_jxcb s on s.spmc=g.spmc and s.xhgg=g.xhgg");
    // Leaves out the staff row whose py is '001', so only rows saved by these cases are compared.
    const QString staffRows = QStringLiteral("select zgxm||'|'||py||'|'||bz as r from zgxxb where py<>'001'");
    // Fills name, number and type, then puts the same "pw" into both Edit48 and Edit49. Only the
    // field under test differs between the staff cases.
    auto staffBoxes = [&](const char *name, const char *number, const char *type) {
        return QList<std::pair<QWidget *, QString>>{{staff.Edit46, QString::fromUtf8(name)},
                                                    {staff.Edit47, QString::fromUtf8(number)},
                                                    {staff.ComboBox3, QString::fromUtf8(type)},
                                                    {staff.Edit48, QStringLiteral("pw")},
                                                    {staff.Edit49, QStringLiteral("pw")}};
    };
    // The cases run in order on one page. A row saved by an earlier case stays on file for later
    // ones. Each refused case comes before any save in its group, so an empty stored string shows
    // that nothing was written.
    const Case cases[] = {
        {"customer of blanks",
         parties.rbkh1,
         {{parties.Edit18, QStringLiteral("   ")}},
         parties.BitBtn21,
         "客户名称不能为空！",
         QString()},
        {"supplier of full-width blanks",
         parties.rbkh2,
         {{parties.Edit18, fullWidthBlanks}},
         parties.BitBtn21,
         "供应商名称不能为空！",
         QString()},
        {"customer with blanks around",
         parties.rbkh1,
         {{parties.Edit18, QStringLiteral(" 宏达布行\u3000")},
          {parties.Edit21, QStringLiteral(" hdbh ")},
          {parties.ComboBox12, QStringLiteral(" wang ")}},
         parties.BitBtn21,
         nullptr,
         QStringLiteral("宏达布行|hdbh|客户|wang")},
        {"goods name of blanks",
         nullptr,
         {{goods.Edit24, QStringLiteral("  ")}, {goods.Edit28, QStringLiteral("red")}},
         goods.BitBtn29,
         "商品名称不能为空！",
         QString()},
        {"colour of blanks",
         nullptr,
         {{goods.Edit24, QStringLiteral("cloth")}, {goods.Edit28, QStringLiteral("  ")}},
         goods.BitBtn29,
         "型号规格不能为空！",
         QString()},
        {"goods with blanks around",
         nullptr,
         {{goods.Edit24, QStringLiteral(" 纯棉布 ")},
          {goods.Edit28, QStringLiteral(" 红 ")},
          {goods.Edit26, QStringLiteral(" kg ")}},
         goods.BitBtn29,
         nullptr,
         QStringLiteral("纯棉布|红|kg|纯棉布|红")},
        {"staff name of blanks", nullptr, staffBoxes("  ", "b02", "x"), staff.SpeedButton17, "员工姓名不能为空！",
         QString()},
        {"staff number of blanks", nullptr, staffBoxes("Li", "  ", "x"), staff.SpeedButton17, "员工编号不能为空！",
         QString()},
        {"staff type of blanks", nullptr, staffBoxes("Li", "b02", "  "), staff.SpeedButton17, "员工类型不能为空！",
         QString()},
        {"staff with blanks around", nullptr, staffBoxes(" 李四 ", " b02 ", " 经手人 "), staff.SpeedButton17, nullptr,
         QStringLiteral("李四|b02|经手人")},
    };
    // The recorded messages are reset first, so a message left by the previous case cannot pass
    // this one.
    for (const Case &c : cases) {
        prompt.reset();
        // Only the party cases pick a kind. With null, the radios are left as they are.
        if (c.kind)
            Keys::Click(c.kind);
        for (const auto &[box, text] : c.boxes)
            typeInto(box, text);
        Keys::Click(c.save);
        // A null message means the save must show no message at all. Otherwise exactly that one
        // message must appear, so an extra note after a refusal also fails.
        EXPECT_EQ(prompt.messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.what;
        // The save button decides which table is read: the party button, then the goods button,
        // and otherwise the staff query.
        const QString &sql = c.save == parties.BitBtn21 ? partyRows : c.save == goods.BitBtn29 ? goodsRows : staffRows;
        EXPECT_EQ(rows(sql), c.stored) << c.what;
    }
}

// The edit dialog refuses a name of blanks on its "确定" and stays open with
// what was typed; nothing is written. The message names the kind the
// dialog's radios say, whatever the row was.
TEST_F(BlankNames, TheEditDialogRefusesANameOfBlanksAndStaysOpen)
{
    // One party of each kind. They are inserted after the fixture entered the page, so the page is
    // entered again below to list them.
    folder.exec(QStringLiteral("insert into x_khmcb(khmc,khdh,pyzjh,bz) values('甲厂','1','jc','客户'),"
                               "('乙厂','2','yc','供应商')"));
    page.PageEntered();
    PartyGroup &parties = *page.GroupBox7;
    // The last two cases list one kind but pick the other in the dialog. The expected message
    // follows the dialog's radio, not the kind of the row that was opened.
    const struct {
        QRadioButton *listed; // the kind listed: its first row is edited
        bool chooseSupplier; // the radio chosen in the dialog
        const char *message;
    } cases[] = {
        {parties.rbkh1, false, "客户名称不能为空！"},
        {parties.rbkh2, true, "供应商名称不能为空！"},
        {parties.rbkh1, true, "供应商名称不能为空！"},
        {parties.rbkh2, false, "客户名称不能为空！"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        prompt.reset();
        // The kind radio decides which parties the list shows, and so which row the edit button
        // opens.
        Keys::Click(c.listed);
        bool stayedOpen = false;
        // The handler runs for the next TFormkhxg that opens. ShowAndDrive shows it and runs the
        // body while it is up.
        onNextDialog<TFormkhxg>([&](TFormkhxg *d) {
            return ShowAndDrive(d, [&] {
                Keys::Click(c.chooseSupplier ? d->rbkh2 : d->rbkh1);
                BlankNames::typeInto(d->Edit18, QStringLiteral("   "));
                Keys::Click(d->BitBtn1);
                // Read right after "确定", before Escape closes the dialog.
                stayedOpen = d->isVisible();
                EXPECT_EQ(Keys::Focus(), d->Edit18);
                // Edit22 still holds the text loaded from the row, so the refusal did not clear
                // the form.
                EXPECT_FALSE(d->Edit22->text().isEmpty());
                // Closes the dialog so the click on BitBtn76 returns and the loop can go on.
                Keys::Press(Qt::Key_Escape);
            });
        });
        // Opens the edit dialog; the handler above runs inside this click.
        Keys::Click(parties.BitBtn76);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(prompt.messages, QStringList{QString::fromUtf8(c.message)});
    }
    // After four refusals, both rows are still there, unchanged and in iid order.
    EXPECT_EQ(rows(QStringLiteral("select khmc||'|'||pyzjh||'|'||bz as r from x_khmcb order by iid")),
              QStringLiteral("甲厂|jc|客户;乙厂|yc|供应商"));
}

} // namespace
