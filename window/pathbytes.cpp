/*
 * Carries file paths between raw bytes and Qt text without losing bytes that are not UTF-8. For a
 * file dialog, offeredPath turns bytes into text and chosenFileBytes turns the chosen text back
 * into bytes; both need the same FolderStandIns, whose open descriptors its substitute paths lead
 * through. For an edited path, pathBytes cuts the earlier bytes into pieces and reuses those at
 * both ends that the edit left alone.
 */
#include "pathbytes.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

QByteArray bytesOf(const std::filesystem::path& path) {
    return QByteArray::fromStdString(path.native());
}

// One character of a path's text and the bytes it reads from: a character's UTF-8, or a byte
// that is not UTF-8 and reads as U+FFFD.
struct Piece {
    qsizetype bytes;
    QString text;
};

// Judged by the lead byte alone: 0xC3 gives 2, a stray continuation byte such as 0xA9 gives 1, and
// 0xFF gives 4. A wrong guess does no harm, since piecesOf falls back to one byte when the
// sequence fails to decode.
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
            // Each sequence is decoded on its own, so a U+FEFF anywhere in the path would count as
            // an initial mark and vanish; ConvertInitialBom keeps it.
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
        // Every piece must match the whole text at the same place, which also keeps read within
        // the text for the next slice.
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

} // namespace

QByteArray pathBytes(const QString& text, const QByteArray& kept) {
    const QString keptText = QFile::decodeName(kept);
    if (text == keptText) {
        return kept;
    }
    const auto pieces = piecesOf(kept, keptText);
    if (!pieces) {
        return QFile::encodeName(text);
    }
    // The characters at the start and at the end that read as before keep their bytes; what lies
    // between is the text's own.
    qsizetype startChars = 0;
    qsizetype startBytes = 0;
    auto first = pieces->cbegin();
    // With kept bytes "/caf", 0xE9, "/a.txt" and the last name edited to "b.txt", this stops at
    // "a" after 6 characters and 6 bytes. The loop below keeps ".txt", so only "b" is encoded anew
    // and 0xE9 survives.
    for (; first != pieces->cend() && QStringView(text).sliced(startChars).startsWith(first->text);
         ++first) {
        startChars += first->text.size();
        startBytes += first->bytes;
    }
    qsizetype endChars = 0;
    qsizetype endBytes = 0;
    // Stopping at first keeps a piece from counting at both ends, and between leaves out text
    // already matched: "aa" cut to "a" matches once at the start and not again at the end.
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

FolderStandIns::~FolderStandIns() {
    for (const auto& standIn : m_standIns) {
        ::close(standIn.descriptor);
    }
}

QString FolderStandIns::textFor(const QByteArray& folder) {
    const QString text = QFile::decodeName(folder);
    if (QFile::encodeName(text) == folder) {
        return text;
    }
    // A folder met before reuses its open descriptor.
    for (const auto& standIn : m_standIns) {
        if (standIn.folder == folder) {
            return standIn.text;
        }
    }
    // The descriptor only names the folder; the dialog lists it through the stand-in's path.
    const int descriptor = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return text;
    }
    const QString standIn = QStringLiteral("/proc/self/fd/%1").arg(descriptor);
    // The descriptor's path works only where /proc can be read, so it is tried before it is handed
    // out.
    if (!QFileInfo(standIn).isDir()) {
        ::close(descriptor);
        return text;
    }
    m_standIns.push_back({folder, standIn, descriptor});
    return standIn;
}

QByteArray FolderStandIns::bytesFor(const QString& path) const {
    for (const auto& standIn : m_standIns) {
        // The added slash keeps /proc/self/fd/1 from matching a path under /proc/self/fd/12.
        if (path == standIn.text || path.startsWith(standIn.text + u'/')) {
            return standIn.folder + QFile::encodeName(path.mid(standIn.text.size()));
        }
    }
    return QFile::encodeName(path);
}

QString offeredPath(const QByteArray& file, FolderStandIns& folders) {
    if (file.isEmpty()) {
        return {};
    }
    std::filesystem::path path(file.toStdString());
    std::error_code error;
    // If the current folder cannot be told, the path stays as given.
    if (auto absolute = std::filesystem::absolute(path, error); !error) {
        path = std::move(absolute);
    }
    const QString name = QFile::decodeName(bytesOf(path.filename()));
    if (!std::filesystem::is_directory(path.parent_path(), error)) {
        return name;
    }
    return QDir(folders.textFor(bytesOf(path.parent_path()))).filePath(name);
}

std::optional<QByteArray> chosenFileBytes(const QString& chosen, const FolderStandIns& folders) {
    const QByteArray path = folders.bytesFor(chosen);
    const QByteArray folder = path.left(path.lastIndexOf('/') + 1);
    const QString name = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    std::optional<QByteArray> found;
    std::error_code error;
    for (std::filesystem::directory_iterator
             entry(folder.isEmpty() ? "." : folder.toStdString(), error),
         end;
         !error && entry != end; entry.increment(error)) {
        const QByteArray entryName = bytesOf(entry->path().filename());
        if (QFile::decodeName(entryName) == name) {
            // Entries named by the single bytes 0xE8 and 0xE9 both read as U+FFFD, so a second
            // match ends the search.
            if (found) {
                return std::nullopt;
            }
            found = folder + entryName;
        }
    }
    return found.value_or(path);
}
