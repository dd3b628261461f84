#include "controlglyphs.hpp"

#include <QChar>
#include <QFont>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cstddef>
#include <vector>

namespace {

constexpr std::size_t maxPieces = 64;

// Control characters; and private use and unassigned characters, which no font is meant for:
// Qt asks every installed font for each of them in turn, which slowed a line of them down to tens
// of times a plain one.
bool isControl(char32_t code) {
    switch (QChar::category(code)) {
    case QChar::Other_Control:
        return code != U'\t';
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        return false;
    }
}

struct Piece {
    qsizetype start;
    qsizetype length;
    bool fontAlone;
};

} // namespace

bool holdsControls(QStringView field) {
    for (const char32_t code : field.toUcs4()) {
        if (isControl(code)) {
            return true;
        }
    }
    return false;
}

void insertShowingControls(QTextCursor& cursor, QStringView field, const QTextCharFormat& format) {
    QTextCharFormat fontAlone = format;
    fontAlone.setFontStyleStrategy(QFont::NoFontMerging);
    const QRawFont font = QRawFont::fromFont(cursor.document()->defaultFont());
    // Runs of characters that the font has, or controls, go in the font alone when they hold a
    // control; the characters that only a fallback has go in as they are.
    std::vector<Piece> pieces;
    Piece run{0, 0, false};
    bool runInFont = true;
    for (qsizetype i = 0; i < field.size() && pieces.size() <= maxPieces;) {
        const qsizetype width =
            field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate() ? 2
                                                                                                : 1;
        const char32_t code =
            width == 2 ? QChar::surrogateToUcs4(field[i], field[i + 1]) : field[i].unicode();
        const bool control = isControl(code);
        const bool inFont = control || font.supportsCharacter(code);
        if (inFont != runInFont && run.length > 0) {
            pieces.push_back(run);
            run = {i, 0, false};
        }
        runInFont = inFont;
        run.length += width;
        run.fontAlone = run.fontAlone || control;
        i += width;
    }
    pieces.push_back(run);
    if (pieces.size() > maxPieces) {
        cursor.insertText(field.toString(), fontAlone);
        return;
    }
    for (const Piece& piece : pieces) {
        cursor.insertText(field.sliced(piece.start, piece.length).toString(),
                          piece.fontAlone ? fontAlone : format);
    }
}
