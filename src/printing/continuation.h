#pragma once
// The texts a form's boxes cut short, printed whole: under a title naming
// their columns and the form, each text of a line after the line's number,
// name and column. The layout (reportrenderer.cpp) prints them after the
// form, or in one box in place of blank detail rows of the form's last page.
#include "printing/reportrenderer.h"
#include "printing/reporttemplate.h"
#include "printing/textfit.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

// A text that did not fit its box: its box shows the beginning and "…".
struct Overflow {
    int row = 0; // the line's running number; 0: a text of the form's heads and feet
    QString heading; // the line's name columns
    QString caption; // the title of the column the line's cell stands under
    QString text; // the whole text
    int items = 0; // a list: its number of items
};
// True when both are the one text of one cell (however often its band is
// printed).
bool SameCut(const Overflow &a, const Overflow &b);

// The continuation of texts cut short, broken into lines that a box
// `width` wide (0.1 mm) takes at the measure's size.
struct ContinuationText {
    QStringList title; // bold
    std::vector<QStringList> entries; // each text's lines, a line's heading first
    qsizetype lines() const;
};
// `form` names the form after the title ("单号：XS…"), or is empty.
ContinuationText ContinuationOf(const std::vector<Overflow> &cuts, const QString &form, const TextMeasure &measure,
                                double width);

// The line height of a continuation at the measure's size (0.1 mm).
double ContinuationLineHeight(const TextMeasure &measure);

// One line of a continuation in its place on the page.
DrawCommand ContinuationLine(const QString &text, bool bold, const QRectF &rect, const QStringList &families,
                             double size);

// The horizontal extent of a band's items (0.1 mm from the left margin).
struct BandSpan {
    int left = 0;
    int right = 0;
};
BandSpan SpanOf(const ReportBand &band);

// The frame of a box across the band's items (`box` in page coordinates,
// the band's left on the page at `left`), drawn as the band's rows are
// ruled: the widest frame of its texts around it, and the band's upright
// lines that run its whole height on its left and right edges, the box's
// height long. Inner rules are not drawn, so the box's text runs across.
std::vector<DrawCommand> FrameLikeRows(const ReportTemplate &report, const ReportBand &band, int left,
                                       const QRectF &box);
// The room a box's text keeps from its left and right frame (0.1 mm): the
// band's texts' padding, at least 1 mm.
int InsetOf(const ReportBand &band);
