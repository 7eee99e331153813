#pragma once
// How a text goes into its box on a printed page. A text wraps only where a
// reader expects it: after a ";" that ends an item of a list, after a blank,
// and between Chinese characters; never inside a number or a word of Latin
// letters. A text that does not fit its box at its own size is made smaller,
// down to a legible 6 pt, or wraps into a taller box where the box may grow;
// what still cannot fit is cut between two of its pieces and ends with "…"
// (a list: with "…(共N条，见续页)"), and the caller prints it whole elsewhere.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// 1 pt = 0.3528 mm = 3.528 units of 0.1 mm.
inline constexpr double kUnitsPerPoint = 254.0 / 72.0;
// The smallest size a text is made to fit at (points).
inline constexpr double kSmallestTextSize = 6;
// Stands in a text for the number of pages until the last page is laid out;
// measured as two digits.
inline const QChar kPagesMarker(0xE000);

// The pieces of a text between its break points.
QStringList BreakPieces(const QString &text);
// The lines of a text in a box `width` wide, measured with `advance` (a
// text's width). A piece wider than the box stands on a line of its own.
// Explicit line ends are kept.
QStringList BreakLines(const QString &text, const std::function<double(const QString &)> &advance, double width);
// The items of a list text ("22.5;23;24.5;"), without their ";"; empty items
// dropped.
QStringList ListItems(const QString &text);

// Text measured in 0.1 mm at a given point size, for the layout (the
// painter measures again on its device).
class TextMeasure {
public:
    TextMeasure(const QStringList &families, bool bold, double size);
    ~TextMeasure();
    double advance(const QString &text) const;
    double lineHeight() const;
    // The height of the characters themselves (the font's size).
    double em() const;

private:
    struct Font;
    std::unique_ptr<Font> m_font;
};

// The measures of one layout, made once for each font and size.
class TextMeasures {
public:
    const TextMeasure &at(const QStringList &families, bool bold, double size);

private:
    QHash<QString, std::shared_ptr<TextMeasure>> m_made;
};

// A text in its box (sizes in 0.1 mm, the box's padding already taken off).
struct TextBox {
    QString text;
    QStringList families;
    bool bold = false;
    double size = 10; // points: the text's own size
    bool wrap = false; // may break into lines
    bool shrink = false; // may be made smaller
    bool list = false; // a list of items ("22.5;23;"): made smaller and cut as a list
    double width = 0;
    double height = 0; // the box's height
    double maxHeight = 0; // the height the box may grow to (not above `height`: it keeps its height)
};

struct TextFit {
    QString text; // what the box shows: the text, or its beginning and "…"
    double size = 0; // points
    double height = 0; // the height of box the shown text needs (at most the box's height or its growth)
    bool cut = false; // the box shows only the beginning of the text
    int items = 0; // a list cut short: its number of items
};

// Fits a text into its box: at its own size when it fits; else (a text that
// may shrink or a list) a little smaller in the box's height, then in the
// height the box may grow to from its own size down to 6 pt; else cut at the
// smallest size.
TextFit FitText(TextMeasures &measures, const TextBox &box);
