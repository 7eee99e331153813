#pragma once
// Reading back a PDF the program wrote, with the poppler tools.
#include <QString>
#include <QStringList>

// What a tool (pdfinfo, pdffonts …) prints for the arguments.
QString ToolOutput(const QString &program, const QStringList &arguments);
// The text of a PDF (pdftotext with the given options, such as "-layout" or
// "-raw": the texts in the order they were drawn); pages end with "\f".
QString PdfText(const QString &pdf, const QStringList &options = {});
// A text without its blanks and line ends (the reader turns wide blanks into
// spaces and puts each box's lines on lines of their own).
QString Squeezed(QString text);
// How often `part` stands in `text`, blanks and line ends left out of both.
int CountSqueezed(const QString &text, const QString &part);
// The words printed over other words, "page N: a / b" for each pair; empty
// when every word stands clear of the others.
QStringList OverlappingWords(const QString &pdf);
// The fonts embedded in a PDF (pdffonts), one a line.
QStringList PdfFonts(const QString &pdf);
// With FABRICDESK_GRAB_DIR set, keeps a copy of the PDF there under `name`,
// to be looked at.
void KeepToLookAt(const QString &pdf, const QString &name);
