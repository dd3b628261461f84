#include "isolation.hpp"

#include "controlglyphs.hpp"
#include "drawnwhole.hpp"

#include <QList>
#include <QStringView>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <utility>

namespace {

constexpr char16_t leftToRightIsolate = 0x2066;
constexpr char16_t rightToLeftIsolate = 0x2067;
constexpr char16_t firstStrongIsolate = 0x2068;
constexpr char16_t popDirectionalIsolate = 0x2069;
constexpr int markProperty = QTextFormat::UserProperty;

bool opensIsolate(QChar c) {
    return c == leftToRightIsolate || c == rightToLeftIsolate || c == firstStrongIsolate;
}

// Without a right-to-left letter or digit and without an explicit control, every character of a
// left-to-right line resolves to the line's own level, and nothing moves.
bool needsIsolation(QStringView field) {
    for (qsizetype i = 0; i < field.size(); ++i) {
        char32_t code = field[i].unicode();
        if (field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(field[i], field[i + 1]);
            ++i;
        }
        switch (QChar::direction(code)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// The field's own direction comes from its first strong character. A PDI in the field that closes
// none of the field's isolates would close the wrapping one, so the opening takes one more isolate
// for each such PDI to close instead; the closing first ends the isolates that the field leaves
// open. An isolate's end also ends every embedding and override begun inside it.
std::pair<QString, QString> marksFor(QStringView field) {
    qsizetype open = 0;
    qsizetype unmatched = 0;
    for (const QChar c : field) {
        if (opensIsolate(c)) {
            ++open;
        } else if (c == popDirectionalIsolate) {
            if (open > 0) {
                --open;
            } else {
                ++unmatched;
            }
        }
    }
    return {QChar(firstStrongIsolate) + QString(unmatched, QChar(leftToRightIsolate)),
            QString(open + 1, QChar(popDirectionalIsolate))};
}

// The document positions of the block's marks, in order. A character typed next to a mark takes
// the mark's format, so the format alone does not make a mark.
QList<int> marksOf(const QTextBlock& block) {
    QList<int> positions;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().hasProperty(markProperty)) {
            continue;
        }
        const QString text = fragment.text();
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (opensIsolate(text[i]) || text[i] == popDirectionalIsolate) {
                positions.append(fragment.position() + static_cast<int>(i));
            }
        }
    }
    return positions;
}

} // namespace

void insertIsolated(QTextCursor& cursor, const QString& text) {
    // Next to a mark or a field drawn whole the cursor takes its format, which the text must not.
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(markProperty);
    clearWholeField(plain);
    QTextCharFormat mark = plain;
    mark.setProperty(markProperty, true);
    // Text up to here is in the document; runs of fields without marks go in as one piece.
    qsizetype inserted = 0;
    qsizetype fieldStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\t' && text[i] != u'\n') {
            continue;
        }
        const QStringView field = QStringView(text).sliced(fieldStart, i - fieldStart);
        // A field drawn whole is one neutral character in the line: nothing in it can move the
        // fields after it.
        const bool whole = drawnWhole(field);
        const bool isolated = !whole && needsIsolation(field);
        const bool controls = !whole && holdsControls(field, cursor.document()->defaultFont());
        if (whole || isolated || controls) {
            cursor.insertText(text.sliced(inserted, fieldStart - inserted), plain);
            const auto [opening, closing] = marksFor(field);
            if (isolated) {
                cursor.insertText(opening, mark);
            }
            if (whole) {
                insertDrawnWhole(cursor, field, plain);
            } else if (controls) {
                insertShowingControls(cursor, field, plain);
            } else {
                cursor.insertText(field.toString(), plain);
            }
            if (isolated) {
                cursor.insertText(closing, mark);
            }
            inserted = i;
        }
        fieldStart = i + 1;
    }
    cursor.insertText(text.sliced(inserted), plain);
}

QString heldText(const QTextBlock& block) {
    QString kept;
    kept.reserve(block.length());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const bool mark = format.hasProperty(markProperty);
        const bool whole = isDrawnWhole(format);
        const QString text = fragment.text();
        if (!mark && !whole) {
            kept += text;
            continue;
        }
        for (const QChar c : text) {
            if (mark && (opensIsolate(c) || c == popDirectionalIsolate)) {
                continue;
            }
            if (whole && c == QChar::ObjectReplacementCharacter) {
                kept += wholeFieldText(format);
            } else {
                kept += c;
            }
        }
    }
    return kept;
}

void removeMarks(QTextDocument& document) {
    // In one edit, and each run of marks at once: a cursor's own steps and each change's new
    // layout outside one would weigh the whole line each time, and a long line holds many marks.
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        const QList<int> marks = marksOf(block);
        for (auto mark = marks.crbegin(); mark != marks.crend();) {
            const int end = *mark + 1;
            int start = *mark;
            for (++mark; mark != marks.crend() && *mark == start - 1; ++mark) {
                start = *mark;
            }
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    cursor.endEditBlock();
}
