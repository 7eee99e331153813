#pragma once
// The fonts the program asks for, on the screen and on paper, in this
// order: "SimSun", "WenQuanYi Micro Hei", "Noto Sans CJK SC", then
// "HanaMinB" for the ideographs beyond the basic plane (𠮷 in a name) that
// the others lack. A character is drawn in the first of them that has it.
#include <QFont>
#include <QStringList>

QStringList ProgramFontFamilies();
// The program's font at a pixel size (12 px on the screen).
QFont ProgramFont(int pixelSize = 12);
