#include "controlglyphs.hpp"

#include <QChar>
#include <QFont>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

constexpr std::size_t maxPieces = 64;

bool isControl(char32_t code) {
    return QChar::category(code) == QChar::Other_Control && code != U'\t';
}

struct Piece {
    qsizetype start;
    qsizetype length;
    bool fontAlone;
};

} // namespace

bool holdsControls(QStringView field) {
    for (const QChar c : field) {
        if (isControl(c.unicode())) {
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
    bool runHasFont = true;
    const auto close = [&](qsizetype at) {
        if (at > run.start) {
            pieces.push_back({run.start, at - run.start, run.fontAlone});
        }
        run = {at, 0, false};
    };
    for (qsizetype i = 0; i < field.size();) {
        char32_t code = field[i].unicode();
        qsizetype width = 1;
        if (field[i].isHighSurrogate() && i + 1 < field.size() && field[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(field[i], field[i + 1]);
            width = 2;
        }
        const bool control = isControl(code);
        const bool inFont = control || font.supportsCharacter(code);
        if (inFont != runHasFont) {
            close(i);
            runHasFont = inFont;
        }
        run.fontAlone = run.fontAlone || control;
        i += width;
    }
    close(field.size());
    if (pieces.size() > maxPieces) {
        cursor.insertText(field.toString(), fontAlone);
        return;
    }
    for (const Piece& piece : pieces) {
        cursor.insertText(field.sliced(piece.start, piece.length).toString(),
                          piece.fontAlone ? fontAlone : format);
    }
}
