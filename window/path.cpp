#include "path.hpp"

#include <QFile>
#include <QStringDecoder>
#include <QStringView>

#include <optional>
#include <utility>
#include <vector>

namespace {

// One character of a path's text and the bytes it reads from: a character's UTF-8, or a byte
// that is not UTF-8 and reads as U+FFFD.
struct Piece {
    qsizetype bytes;
    QString text;
};

qsizetype sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// The pieces that the bytes' text is made of, in order; nothing when Qt reads the bytes as a
// whole otherwise than piece by piece.
std::optional<std::vector<Piece>> piecesOf(const QByteArray& bytes, const QString& text) {
    std::vector<Piece> pieces;
    qsizetype read = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        Piece piece{1, QString(QChar(lead))};
        if (lead >= 0x80) {
            QStringDecoder utf8(QStringConverter::Utf8,
                                QStringConverter::Flag::Stateless |
                                    QStringConverter::Flag::ConvertInitialBom);
            const QByteArray sequence = bytes.mid(at, sequenceLength(lead));
            piece.text = utf8.decode(sequence);
            if (utf8.hasError()) {
                piece.text = QFile::decodeName(bytes.mid(at, 1));
            } else {
                piece.bytes = sequence.size();
            }
        }
        if (!QStringView(text).sliced(read).startsWith(piece.text)) {
            return std::nullopt;
        }
        read += piece.text.size();
        at += piece.bytes;
        pieces.push_back(std::move(piece));
    }
    if (read != text.size()) {
        return std::nullopt;
    }
    return pieces;
}

// The bytes that the text names, given the bytes of the path it was edited from.
QByteArray editedBytes(const QString& text, const QByteArray& kept, const QString& keptText) {
    const auto pieces = piecesOf(kept, keptText);
    if (!pieces) {
        return QFile::encodeName(text);
    }
    // The characters at the start and at the end that read as before keep their bytes; what lies
    // between is the text's own.
    qsizetype startChars = 0;
    qsizetype startBytes = 0;
    auto first = pieces->cbegin();
    for (; first != pieces->cend() && QStringView(text).sliced(startChars).startsWith(first->text);
         ++first) {
        startChars += first->text.size();
        startBytes += first->bytes;
    }
    qsizetype endChars = 0;
    qsizetype endBytes = 0;
    for (auto last = pieces->crbegin(); last.base() != first; ++last) {
        const QStringView between =
            QStringView(text).sliced(startChars, text.size() - startChars - endChars);
        if (!between.endsWith(last->text)) {
            break;
        }
        endChars += last->text.size();
        endBytes += last->bytes;
    }
    return kept.first(startBytes) +
           QFile::encodeName(text.sliced(startChars, text.size() - startChars - endChars)) +
           kept.last(endBytes);
}

} // namespace

Path::Path(QByteArray bytes)
    : m_text(QFile::decodeName(bytes))
    , m_bytes(std::move(bytes)) {}

void Path::edit(const QString& text) {
    if (text == m_text) {
        return;
    }
    QByteArray bytes = editedBytes(text, m_bytes, m_text);
    // A byte kept from the start may be the lead of a sequence whose other bytes come kept from
    // the end: together they read as a character the text does not show.
    if (QFile::decodeName(bytes) != text) {
        bytes = QFile::encodeName(text);
    }
    m_text = text;
    m_bytes = std::move(bytes);
}
