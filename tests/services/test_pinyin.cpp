// Mnemonic codes: the defined examples, the telling cells of the index, the
// shape of the tables and the byte rules of one character.
#include "services/pinyin.h"

#include "data/gbk.h"

#include <gtest/gtest.h>

namespace {

// Encodes one character as GBK with ToGbk and passes its bytes and byte count to CharToPinyin, so
// the full reading is checked rather than an initial.
QString readingOf(const QString &character)
{
    const QByteArray gbk = ToGbk(character);
    return CharToPinyin(reinterpret_cast<const unsigned char *>(gbk.constData()), static_cast<int>(gbk.size()));
}

// Feeds raw bytes, so cases can name byte pairs directly, including pairs that no character
// encodes.
QString readingOfBytes(std::initializer_list<unsigned char> bytes)
{
    const std::vector<unsigned char> b(bytes);
    return CharToPinyin(b.data(), static_cast<int>(b.size()));
}

} // namespace

// TextToPinyinInitials keeps one letter per Chinese character, keeps ASCII letters, digits and
// some punctuation, turns full-width forms into ASCII and numbered symbols into their first digit,
// and drops anything with neither a reading nor a kept form, such as kana, box drawing, Cyrillic
// and characters GBK cannot hold.
TEST(Pinyin, Examples)
{
    const struct {
        const char *text;
        const char *code;
    } cases[] = {
        {"红色棉布", "hsmb"},
        {"长城", "zc"},
        {"纯棉 40支", "cm40z"},
        {"T/C布", "TCb"},
        {"65%涤", "65%d"},
        {"a_b", "ab"},
        {"Ｔ恤", "Tx"},
        {"！", ""},
        {"!", "!"},
        {"①号", "1h"},
        {"⑿", "1"},
        {"β", "b"},
        {"Θ", "t"},
        {"", ""},
        {"、。…", ""},
        {"あア", ""}, // kana
        {"┌─┐", ""}, // box drawing
        {"Жж", ""}, // Cyrillic
        {"红😀布", "hb"}, // no GBK form: dropped
        {"涤纶（弹力）", "dl(dl)"},
        {"全棉（A）", "qm(A)"}, // full-width brackets and letters read as ASCII
        {"Ⅻ号ⅰ", "1h1"},
        {"㈠㈩", "11"},
        {"\"#$&()*+-.:<>?@[]^", "\"#$&()*+-.:<>?@[]^"},
        {" ',/;=\\_`{|}~\t\x7f", ""},
        {"银行 调料 仔裤 率 绿 女 略 虐", "yhtlzkllnln"},
    };
    // The last case shows that spaces are dropped and that a character with several readings gets
    // one fixed reading here, such as h for 行 and z for 仔.
    for (const auto &c : cases)
        EXPECT_EQ(TextToPinyinInitials(QString::fromUtf8(c.text)).toStdString(), std::string(c.code)) << c.text;
}

// Full readings of single characters, including characters read more than one way, the lv and lue
// spellings, and characters whose reading runs over more than one syllable.
TEST(Pinyin, TellingCells)
{
    const struct {
        const char *character;
        const char *reading;
    } cells[] = {
        {"啊", "a"},   {"埃", "ai"},     {"丂", "yu"},     {"长", "zhang"}, {"行", "hang"},  {"重", "zhong"},
        {"单", "dan"}, {"曾", "ceng"},   {"厦", "sha"},    {"还", "hai"},   {"调", "tiao"},  {"都", "dou"},
        {"着", "zhe"}, {"藏", "cang"},   {"便", "bian"},   {"率", "lv"},    {"绿", "lv"},    {"女", "nv"},
        {"略", "lue"}, {"虐", "nue"},    {"粘", "zhan"},   {"薄", "bao"},   {"弹", "dan"},   {"仔", "zai"},
        {"呢", "ne"},  {"兛", "qianke"}, {"瓩", "qianwa"}, {"嘸", "m"},     {"丆", "myeon"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(readingOf(QString::fromUtf8(c.character)).toStdString(), std::string(c.reading)) << c.character;
    // The positions the readings are known by.
    EXPECT_EQ(readingOfBytes({0xB0, 0xA1}), QStringLiteral("a"));
    EXPECT_EQ(readingOfBytes({0xB0, 0xA3}), QStringLiteral("ai"));
    EXPECT_EQ(readingOfBytes({0x81, 0x40}), QStringLiteral("yu"));
    EXPECT_EQ(readingOfBytes({0x83, 0xBF}), QStringLiteral("qianke"));
    EXPECT_EQ(readingOfBytes({0xAD, 0x99}), QStringLiteral("qianwa"));
    EXPECT_EQ(readingOfBytes({0x87, 0x60}), QStringLiteral("m"));
    EXPECT_EQ(readingOfBytes({0x81, 0x43}), QStringLiteral("myeon"));
}

TEST(Pinyin, TableShape)
{
    // Every entry of PinyinSyllables must be one to six lowercase ASCII letters.
    for (const char *s : PinyinSyllables) {
        const int length = static_cast<int>(strlen(s));
        EXPECT_TRUE(length >= 1 && length <= 6) << s;
        for (const char *p = s; *p; ++p)
            EXPECT_TRUE(*p >= 'a' && *p <= 'z') << s;
    }
    int nonZero = 0;
    int unread = 0;
    // Walks PinyinIndex as 126 rows by 191 columns, mapping them to lead bytes 0x81 to 0xFE and
    // trail bytes 0x40 to 0xFE.
    for (int row = 0; row < 126; ++row) {
        const int lead = row + 0x81;
        for (int col = 0; col < 191; ++col) {
            const int trail = col + 0x40;
            const quint16 cell = PinyinIndex[row][col];
            // A cell holds a number from 0 to 526, and a cell of 0 is treated as having no
            // reading.
            EXPECT_LE(cell, 526);
            if (cell)
                ++nonZero;
            // Cells with lead bytes 0xA1 to 0xA9, lead byte 0xFE or trail byte 0x7F must be empty
            // and are not decoded any further.
            if ((lead >= 0xA1 && lead <= 0xA9) || lead == 0xFE || trail == 0x7F) {
                EXPECT_EQ(cell, 0) << std::hex << lead << trail;
                continue;
            }
            // Every Chinese character of the other rows has a reading, all
            // but a handful.
            QByteArray pair;
            pair.append(char(lead));
            pair.append(char(trail));
            const QString ch = FromGbk(pair);
            // A pair that decodes to one Han character but has an empty cell counts as unread; at
            // most eight such characters are allowed.
            if (ch.size() == 1 && ch.at(0).script() == QChar::Script_Han && cell == 0)
                ++unread;
            // The reverse check is strict: a reading on a pair that decodes to anything other than
            // one Han character fails at once.
            if (cell && (ch.size() != 1 || ch.at(0).script() != QChar::Script_Han))
                ADD_FAILURE() << "reading for a cell that is no Chinese character: " << std::hex << lead << trail;
        }
    }
    // About 20930 cells must carry a reading, give or take 30.
    EXPECT_NEAR(nonZero, 20930, 30);
    EXPECT_LE(unread, 8);
}

TEST(Pinyin, OneCharacterByteRules)
{
    // Each row pairs the bytes with the expected full reading; the initial is then checked against
    // the first character of that reading.
    const struct {
        std::initializer_list<unsigned char> bytes;
        const char *reading;
    } cases[] = {
        // Numbered symbols of row A2.
        {{0xA2, 0xA1}, "1"},
        {{0xA2, 0xAA}, "10"},
        {{0xA2, 0xAB}, ""},
        {{0xA2, 0xC4}, "20"},
        {{0xA2, 0xD8}, "20"},
        {{0xA2, 0xE2}, "10"},
        {{0xA2, 0xE3}, ""},
        {{0xA2, 0xEE}, "10"},
        {{0xA2, 0xFC}, "12"},
        {{0xA2, 0xFE}, ""},
        {{0xA2, 0xA0}, ""},
        {{0xA2, 0x50}, ""},
        // Full-width forms of row A3.
        {{0xA3, 0xA1}, ""},
        {{0xA3, 0xA5}, ""},
        {{0xA3, 0xA8}, "("},
        {{0xA3, 0xA9}, ")"},
        {{0xA3, 0xAC}, ""},
        {{0xA3, 0xB0}, "0"},
        {{0xA3, 0xB9}, "9"},
        {{0xA3, 0xC1}, "A"},
        {{0xA3, 0xDB}, "["},
        {{0xA3, 0xDC}, ""},
        {{0xA3, 0xDD}, "]"},
        {{0xA3, 0xE0}, ""},
        {{0xA3, 0xE1}, "a"},
        {{0xA3, 0xFA}, "z"},
        {{0xA3, 0xFB}, ""},
        // Greek letters of row A6.
        {{0xA6, 0xA1}, "a"},
        {{0xA6, 0xA8}, "th"},
        {{0xA6, 0xB8}, "o"},
        {{0xA6, 0xB9}, ""},
        {{0xA6, 0xC1}, "a"},
        {{0xA6, 0xD8}, "o"},
        {{0xA6, 0xD9}, ""},
        // Outside GBK, symbols and a lead byte before a low byte.
        {{0xFF, 0xA1}, ""},
        {{0xB0, 0xFF}, ""},
        {{0xA1, 0xA2}, ""},
        {{0xB0, 0x31}, ""},
        // One byte.
        {{'A'}, "A"},
        {{'z'}, "z"},
        {{'@'}, "@"},
        {{'_'}, ""},
        {{0x80}, ""},
        {{0xB0}, ""},
    };
    for (const auto &c : cases) {
        const std::vector<unsigned char> b(c.bytes);
        EXPECT_EQ(CharToPinyin(b.data(), int(b.size())).toStdString(), std::string(c.reading))
            << std::hex << int(b[0]) << " " << (b.size() > 1 ? int(b[1]) : -1);
        // CharToPinyinInitial must equal the first character of the full reading, and be empty
        // wherever the reading is empty.
        EXPECT_EQ(CharToPinyinInitial(b.data(), int(b.size())), QString::fromLatin1(c.reading).left(1));
    }
    // IsGbkLeadByte accepts 0x81 and even 0xFF, though a pair led by 0xFF still gives no reading
    // above, and 0x80 is no lead byte.
    EXPECT_TRUE(IsGbkLeadByte(0x81));
    EXPECT_TRUE(IsGbkLeadByte(0xFF));
    EXPECT_FALSE(IsGbkLeadByte(0x80));
}

TEST(Pinyin, WalkOverBytes)
{
    // 红 then a lone lead byte: the lone byte gives nothing.
    EXPECT_EQ(GbkToPinyinInitials(QByteArray("\xBA\xEC\xB0", 3)), QStringLiteral("h"));
    // A lead byte followed by a byte below 0x40 takes both bytes.
    EXPECT_EQ(GbkToPinyinInitials(QByteArray("\xB0"
                                             "1A",
                                             3)),
              QStringLiteral("A"));
    // An empty byte array gives an empty string.
    EXPECT_EQ(GbkToPinyinInitials(QByteArray()), QString());
}
