#pragma once
// GBK text: the byte form of the spreadsheet files, the pinyin table and the
// Chinese ordering. Everything else in the program is QString.
#include <QByteArray>
#include <QString>

// Converts to GBK bytes; characters without a GBK form are dropped.
QByteArray ToGbk(const QString &text);
// Converts to the GBK every reader decodes, for files others read: a
// character without such a form becomes "?" (the euro sign among them: the
// single byte 0x80 some converters give it is not GBK to other readers).
// `replaced` receives how many characters became "?".
QByteArray ToGbkReplacing(const QString &text, int *replaced, QString *firstReplaced = nullptr);
// Reads GBK bytes; invalid sequences become U+FFFD.
QString FromGbk(const QByteArray &bytes);
// True when the bytes are valid UTF-8.
bool IsValidUtf8(const QByteArray &bytes);
// Compares two texts as their GBK bytes do, ASCII letters folded to lower
// case (the order of Chinese names in lists: pinyin order for common
// characters).
int CompareGbk(const QString &a, const QString &b);
// The same on UTF-8 bytes (the database's collation).
int CompareGbkUtf8(const char *a, int lengthA, const char *b, int lengthB);
// The bytes that comparison walks (GBK, ASCII letters folded to lower
// case), as a sort key: two keys compared byte by byte, the shorter first
// when one begins the other, order as CompareGbkUtf8 orders their texts.
// A list sorted by this key computes it once a row instead of converting
// both texts at every comparison.
QByteArray GbkSortKey(const char *utf8, int length);
// The same key written to `out`, which holds `length` bytes (a key is never
// longer than its UTF-8 text); returns its length.
int WriteGbkSortKey(const char *utf8, int length, char *out);
