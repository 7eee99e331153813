// Document and settlement numbers against saved rows with a fixed clock, and
// the numeric key filter.
#include "services/numbers.h"

#include "data/errors.h"
#include "services/clock.h"
#include "support/fixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

class Numbers : public ::testing::Test {
protected:
    // 5 January 2024.
    ProgramFolder folder{QDateTime(QDate(2024, 1, 5), QTime(10, 0))};

    void saveLine(const QString &djh)
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("insert into x_djmxb (djh, spmc) values (:djh, :spmc)"));
        q.setParam(QStringLiteral("djh"), djh);
        q.setParam(QStringLiteral("spmc"), QStringLiteral("棉布"));
        q.execSQL();
    }
    void saveSettlement(const QString &zddh)
    {
        Query q(&DemoDM->democnn);
        q.add(QStringLiteral("insert into x_hkb (zddh, hkje) values (:zddh, 10)"));
        q.setParam(QStringLiteral("zddh"), zddh);
        q.execSQL();
    }
};

} // namespace

// Only rows of the current date with the same prefix count: the XS row dated 240104 leaves today's
// outbound series empty, so it starts at 000001, while today's RK row 000003 makes the inbound
// number 000004.
TEST_F(Numbers, FirstOfTheDay)
{
    // Yesterday's numbers and the other kind do not count.
    saveLine(QStringLiteral("XS240104000007"));
    saveLine(QStringLiteral("RK240105000003"));
    // A settlement from the day before is ignored too, so the settlement serial restarts at 00001
    // after the 001 that every settlement number here carries.
    saveSettlement(QStringLiteral("HK24010400100005"));
    EXPECT_EQ(NextOutboundDocumentNo(), QStringLiteral("XS240105000001"));
    EXPECT_EQ(NextInboundDocumentNo(), QStringLiteral("RK240105000004"));
    EXPECT_EQ(NextSettlementNo(), QStringLiteral("HK24010500100001"));
}

TEST_F(Numbers, OneMoreThanTheHighestSaved)
{
    // The next number follows the highest serial saved today, not the last one inserted: of 41, 9
    // and a duplicate 41 the highest is 41, giving 42, and the row dated 240106 is outside today's
    // numbers.
    for (const char *n : {"XS240105000041", "XS240105000009", "XS240105000041", "XS240106000500"})
        saveLine(QString::fromLatin1(n));
    saveLine(QStringLiteral("RK240105000099"));
    saveSettlement(QStringLiteral("HK24010500100009"));
    saveSettlement(QStringLiteral("HK24010500100002"));
    EXPECT_EQ(NextOutboundDocumentNo(), QStringLiteral("XS240105000042"));
    // Serial 99 plus one becomes 000100, still padded to six digits.
    EXPECT_EQ(NextInboundDocumentNo(), QStringLiteral("RK240105000100")); // carry
    // Saved as 9 and then 2, the settlements give 00010, so the maximum decides here as well and
    // the five-digit serial is zero-padded.
    EXPECT_EQ(NextSettlementNo(), QStringLiteral("HK24010500100010"));
}

TEST_F(Numbers, AbandonedDocumentGivesTheSameNumberAgain)
{
    saveLine(QStringLiteral("XS240105000001"));
    // Drawing a number reserves nothing; it is worked out again from the saved rows on each
    // request.
    const QString drawn = NextOutboundDocumentNo();
    EXPECT_EQ(drawn, QStringLiteral("XS240105000002"));
    // The document is never saved (only the work table holds its lines).
    folder.exec(QStringLiteral("insert into x_djmxlsb (djh) values ('XS240105000002')"));
    // Lines held only in the work table x_djmxlsb are not counted, so a second request returns the
    // same number.
    EXPECT_EQ(NextOutboundDocumentNo(), drawn);
    // Once saved, the next request moves on.
    saveLine(drawn);
    EXPECT_EQ(NextOutboundDocumentNo(), QStringLiteral("XS240105000003"));
}

TEST_F(Numbers, AnotherDayStartsAgain)
{
    saveLine(QStringLiteral("XS240105000041"));
    saveSettlement(QStringLiteral("HK24010500100009"));
    // Moving the fixed clock one second past midnight changes the date part to 240106, so the
    // serials 41 and 9 of the day before no longer match and both series restart.
    SetFixedNow(QDateTime(QDate(2024, 1, 6), QTime(0, 0, 1)));
    EXPECT_EQ(NextOutboundDocumentNo(), QStringLiteral("XS240106000001"));
    EXPECT_EQ(NextSettlementNo(), QStringLiteral("HK24010600100001"));
}

TEST_F(Numbers, StoredSerialThatIsNotAWholeNumber)
{
    // The six characters after XS and the date are read as a whole number; the A makes that fail
    // with a ConvertError whose message quotes them in Chinese and English.
    saveLine(QStringLiteral("XS2401050000A1"));
    try {
        NextOutboundDocumentNo();
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("“0000A1”不是有效的整数。\n'0000A1' is not a valid integer value"));
    }
    // A shorter number leaves no serial characters at all.
    saveSettlement(QStringLiteral("HK240105001"));
    try {
        NextSettlementNo();
        FAIL() << "no error";
    } catch (const ConvertError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("“”不是有效的整数。\n'' is not a valid integer value"));
    }
}

// Serial 999999 can still be issued, but once it is saved the day's outbound numbers are used up
// and the next request throws AppError.
TEST_F(Numbers, UsedUpDayIsRefused)
{
    saveLine(QStringLiteral("XS240105999998"));
    EXPECT_EQ(NextOutboundDocumentNo(), QStringLiteral("XS240105999999"));
    saveLine(QStringLiteral("XS240105999999"));
    EXPECT_THROW(NextOutboundDocumentNo(), AppError);
    saveSettlement(QStringLiteral("HK24010500199999"));
    // The ConvertError handler comes first, so a conversion failure fails the test as the wrong
    // kind instead of being accepted by the AppError handler.
    try {
        NextSettlementNo();
        FAIL() << "no error";
    } catch (const ConvertError &) {
        FAIL() << "wrong kind";
    } catch (const AppError &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}

// --- key filter -------------------------------------------------------------

TEST(NumericKeyFilterTest, CharacterRule)
{
    for (QChar c : QStringLiteral("-.0123456789\b"))
        EXPECT_TRUE(NumericKeyFilter::allows(c)) << int(c.unicode());
    // Letters, plus, slash, comma, space, carriage return, tab and a full-width digit are all
    // refused; the code point is printed on failure.
    for (QChar c : QStringLiteral("a+/, \r\tZ１"))
        EXPECT_FALSE(NumericKeyFilter::allows(c)) << int(c.unicode());
}

TEST(NumericKeyFilterTest, TypingIntoABox)
{
    QDialog dialog;
    auto *box = new QLineEdit(&dialog);
    auto *other = new QLineEdit(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(other);
    layout->addWidget(ok);
    // Only the first box gets the filter, so the second box shows the unfiltered behaviour for
    // comparison.
    box->installEventFilter(NumericKeyFilter::instance());
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QSignalSpy returned(box, &QLineEdit::returnPressed);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();

    QTest::keyClicks(box, QStringLiteral("1a2 +,/x.5-3.3"));
    EXPECT_EQ(box->text(), QStringLiteral("12.5-3.3"));
    // Editing keys still pass: Backspace drops the final 3 of 12.5-3.3, Left moves before the
    // point and Delete removes it, leaving 12.5-3.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("12.5-3"));
    // Ctrl shortcuts pass: select all and cut.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(box->selectedText(), QStringLiteral("12.5-3"));
    // Enter reaches the box but never the dialog's default button.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(returned.count(), 1);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(box->text(), QStringLiteral("12.5-3"));
    // Tab moves on.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
    // A box without the filter takes anything, and its Enter presses the
    // default button.
    QTest::keyClicks(other, QStringLiteral("a b"));
    EXPECT_EQ(other->text(), QStringLiteral("a b"));
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

TEST(NumericKeyFilterTest, InputMethodCommitKeepsOnlyAllowedCharacters)
{
    QLineEdit box;
    box.installEventFilter(NumericKeyFilter::instance());
    QInputMethodEvent event(QString(), {});
    event.setCommitString(QStringLiteral("12元.5"));
    // Text committed through an input method is filtered as well: the Chinese character is dropped
    // and 12.5 is kept.
    QCoreApplication::sendEvent(&box, &event);
    EXPECT_EQ(box.text(), QStringLiteral("12.5"));
}
