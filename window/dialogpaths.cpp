#include "dialogpaths.hpp"

#include "line_reader.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

namespace {

QByteArray bytesOf(const std::filesystem::path& path) {
    return QByteArray::fromStdString(path.native());
}

} // namespace

QString FolderStandIns::textFor(const QByteArray& folder) {
    const QString text = QFile::decodeName(folder);
    // Decoding can lose bytes, so the text is good only if encoding it again gives the same ones.
    if (QFile::encodeName(text) == folder) {
        return text;
    }
    for (const auto& standIn : m_standIns) {
        if (standIn.folder == folder) {
            return standIn.text;
        }
    }
    // The descriptor only names the folder; the dialog lists it through the stand-in's path.
    burg::UniqueFd descriptor(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.get() < 0) {
        return text;
    }
    const QString standIn = QStringLiteral("/proc/self/fd/%1").arg(descriptor.get());
    if (!QFileInfo(standIn).isDir()) {
        return text;
    }
    m_standIns.push_back({folder, standIn, std::move(descriptor)});
    return standIn;
}

QByteArray FolderStandIns::bytesFor(const QString& path) const {
    for (const auto& standIn : m_standIns) {
        // The slash keeps one descriptor's number from matching a longer one: /proc/self/fd/7
        // leads to /proc/self/fd/7/a but not to /proc/self/fd/70/a.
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
    // On failure the path stays as it was given.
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
    // With no slash, lastIndexOf gives -1 and the folder is empty: the loop then reads "." and the
    // result stays relative.
    const QByteArray folder = path.left(path.lastIndexOf('/') + 1);
    // Taken from the text, not from the bytes, because a lossy name matches its entry only once
    // both are decoded.
    const QString name = chosen.mid(chosen.lastIndexOf(u'/') + 1);
    std::optional<QByteArray> found;
    std::error_code error;
    // A folder that cannot be opened sets the error instead of throwing, and the path goes back as
    // written.
    for (std::filesystem::directory_iterator
             entry(folder.isEmpty() ? "." : folder.toStdString(), error),
         end;
         !error && entry != end; entry.increment(error)) {
        const QByteArray entryName = bytesOf(entry->path().filename());
        if (QFile::decodeName(entryName) == name) {
            if (found) {
                return std::nullopt;
            }
            found = folder + entryName;
        }
    }
    return found.value_or(path);
}
