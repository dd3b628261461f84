#pragma once

#include <QStringView>
#include <QTextCharFormat>

// Qt draws a character that the font lacks from the first fallback font that maps it, and the
// common fallbacks map control characters to empty glyphs, so a name's control characters would
// show as nothing. A field that holds one is drawn from the view's font alone, which shows each
// character it has no glyph for as its missing-glyph box. That also spares the layout a fallback
// for every such character, which made a name full of them slow to lay out.

// Whether the field holds a control character other than TAB.
bool holdsControls(QStringView field);

// The format for such a field, from the format the text is drawn in.
QTextCharFormat controlsShown(QTextCharFormat format);
