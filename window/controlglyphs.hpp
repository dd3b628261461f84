#pragma once

#include <QStringView>

class QFont;
class QTextCharFormat;
class QTextCursor;

// Qt draws a character that the font lacks from the first fallback font that maps it, and the
// common fallbacks map control characters to empty glyphs, so a name's control characters would
// show as nothing. They are drawn from the view's font alone, which shows each one it has no
// glyph for as its missing-glyph box, while the characters that only a fallback has keep it. So
// are private use and unassigned characters, which no font is meant for, and characters that no
// installed font has: looking for them in every fallback font made a line of them lay out tens
// of times slower than a plain one, to draw the same box in the end.

// Whether the field holds a control character other than TAB, a private use or unassigned one,
// or one that neither the font nor any fallback font has.
bool holdsControls(QStringView field, const QFont& font);

// Inserts such a field at the cursor in the format, its control characters drawn from the
// document's font alone. The characters that font has go into the same pieces, so that a field
// takes few; one that would take more than a few dozen goes in whole in the font alone, rather
// than as a format for each character, which would slow its layout to a crawl.
void insertShowingControls(QTextCursor& cursor, QStringView field, const QTextCharFormat& format);
