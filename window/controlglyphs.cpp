#include "controlglyphs.hpp"

#include <QChar>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::size_t maxPieces = 64;

// Whether some installed font has each character: the view's own, or one that Qt's fallback finds.
// Asked once for each character, and remembered, since the fonts stay.
class FontCoverage {
public:
    explicit FontCoverage(const QFont& font)
        : m_font(font) {}

    // Control characters; private use and unassigned characters, which no font is meant for; and
    // characters that no installed font has. Qt asks every installed font for each of the last
    // in turn, which made a line of them lay out tens of times slower than a plain one, and
    // draws the view's font's missing-glyph box in the end.
    bool drawnAlone(char32_t code) {
        switch (QChar::category(code)) {
        case QChar::Other_Control:
            return code != U'\t';
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
            return true;
        default:
            // Latin-1 is in every font a report shows in.
            return code > 0xFF && !someFontHas(code);
        }
    }

    bool inFont(char32_t code) { return raw().supportsCharacter(code); }

private:
    enum class Known : std::uint8_t { Unknown, Found, Missing };

    const QRawFont& raw() {
        if (!m_raw) {
            m_raw = QRawFont::fromFont(m_font);
        }
        return *m_raw;
    }

    bool someFontHas(char32_t code) {
        static std::vector<Known> known(std::size_t{QChar::LastValidCodePoint} + 1, Known::Unknown);
        Known& found = known[code];
        if (found == Known::Unknown) {
            found = inFont(code) || laidOutFromSomeFont(code) ? Known::Found : Known::Missing;
        }
        return found == Known::Found;
    }

    // Laid out on its own in the font, as the view lays it out: Qt draws it from the first font
    // that has it, or as glyph 0 when none has.
    bool laidOutFromSomeFont(char32_t code) const {
        QTextLayout layout(QString::fromUcs4(&code, 1), m_font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns()) {
            if (!run.glyphIndexes().contains(0)) {
                return true;
            }
        }
        return false;
    }

    QFont m_font;
    std::optional<QRawFont> m_raw;
};

struct Piece {
    qsizetype start;
    qsizetype length;
    bool fontAlone;
};

} // namespace

bool holdsControls(QStringView field, const QFont& font) {
    FontCoverage coverage(font);
    for (const char32_t code : field.toUcs4()) {
        if (coverage.drawnAlone(code)) {
            return true;
        }
    }
    return false;
}

void insertShowingControls(QTextCursor& cursor, QStringView field, const QTextCharFormat& format) {
    QTextCharFormat fontAlone = format;
    fontAlone.setFontStyleStrategy(QFont::NoFontMerging);
    FontCoverage coverage(cursor.document()->defaultFont());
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
        const bool control = coverage.drawnAlone(code);
        const bool inFont = control || coverage.inFont(code);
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
