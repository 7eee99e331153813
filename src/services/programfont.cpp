/*
 * Lists the four font families in fallback order and builds a QFont that uses all of them at a
 * given pixel size.
 */
#include "services/programfont.h"

QStringList ProgramFontFamilies()
{
    return {QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("HanaMinB")};
}

QFont ProgramFont(int pixelSize)
{
    QFont font;
    font.setFamilies(ProgramFontFamilies());
    font.setPixelSize(pixelSize);
    return font;
}
