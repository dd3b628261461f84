#pragma once

#include <QString>

class QTextBlock;
class QTextCursor;
class QTextDocument;

// A name may hold right-to-left letters and bidirectional controls: an override, an embedding or
// an isolate that it never closes. Laid out as they are, they reorder or reverse the fields after
// them. The view wraps each field that holds such a character in an isolate of its own, after
// closing whatever the field leaves open, so that its characters stay inside it. The marks live
// only in the view's document, in a format of their own, and whatever leaves the view leaves them
// out.

// Inserts text at the cursor, each field of each line isolated where it needs it, a field that
// holds control characters drawn so that they show (controlglyphs.hpp), and one that would lay
// out slowly drawn whole (drawnwhole.hpp).
void insertIsolated(QTextCursor& cursor, const QString& text);

// The block's text as its names hold it: without the marks, and each field drawn whole as its
// characters.
QString heldText(const QTextBlock& block);

// Takes the marks out of the document.
void removeMarks(QTextDocument& document);
