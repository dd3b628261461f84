#pragma once

#include <QByteArray>

class QFont;
class QTextDocument;

// The document as RTF: its text as the names hold it (without the marks that isolate names in the
// view, each field drawn whole as its characters), the given font, each paragraph's tab stops and
// its direction, left to right. Qt has no RTF writer of its own.
// logicalDpi converts the tab positions, which the view keeps in pixels, back to twips.
QByteArray documentToRtf(const QTextDocument& document, const QFont& font, double logicalDpi);
