#pragma once
#include <QString>

// The mnemonic code of a name: one lowercase pinyin initial per Chinese
// character, ASCII letters, digits and most punctuation kept.
QString TextToPinyinInitials(const QString &text);
