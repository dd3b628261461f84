#pragma once

#include <QChar>
#include <QString>

#include <array>
#include <string_view>

class QTextDocumentFragment;

// What the view's document takes as its own structure: QTextCursor::insertText ends a
// paragraph at a paragraph separator and at the frame marks U+FDD0 and U+FDD1, and the layout
// breaks the line at a line separator.
inline constexpr std::array<char16_t, 4> structureMarks{QChar::LineSeparator,
                                                        QChar::ParagraphSeparator, 0xFDD0, 0xFDD1};

// The report's bytes as the view shows them: each line as UTF-8 where its bytes are valid
// UTF-8, a leading byte-order mark kept, otherwise byte by byte as Windows-1252. CR LF becomes
// the view's paragraph break, and the characters that the view takes as line, paragraph or
// frame marks become spaces inside a line, so each report line stays one paragraph.
QString reportToText(std::string_view report);

// The fragment's text as the report holds it, one line to a paragraph. Qt's own plain text of a
// fragment turns each no-break space into a plain space; here it stays what the name holds.
QString reportTextOf(const QTextDocumentFragment& fragment);
