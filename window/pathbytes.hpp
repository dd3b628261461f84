#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// To the platform a path is bytes; to Qt it is text, and not every byte string is text: a name
// holding bytes that are not UTF-8 reads with U+FFFD in their place, and that text names
// another file or none. These helpers keep a path's bytes beside its text.

// The bytes that a path's text names, given the kept bytes of the path it was edited from: the
// start and the end that still read as before keep their bytes, and the rest is the text's own
// encoding. An edit of a file name thus never moves the path into a folder that only looks the
// same, and a text unchanged gives the kept bytes back whole.
QByteArray pathBytes(const QString& text, const QByteArray& kept);

// Text paths under which Qt can reach folders whose names it cannot hold, for as long as the
// object lives: each such folder is opened, and its entry in /proc/self/fd stands in for it.
class FolderStandIns {
public:
    FolderStandIns() = default;
    FolderStandIns(const FolderStandIns&) = delete;
    FolderStandIns& operator=(const FolderStandIns&) = delete;
    ~FolderStandIns();

    // A text path that Qt can open as the folder: the folder's own name when its text gives the
    // bytes back, else a stand-in, or the lossy text when the folder cannot be opened.
    QString textFor(const QByteArray& folder);
    // The bytes of a text path that may lead through a stand-in.
    QByteArray bytesFor(const QString& path) const;

private:
    struct StandIn {
        QByteArray folder;
        QString text;
        int descriptor;
    };
    std::vector<StandIn> m_standIns;
};

// The path to offer in a file dialog for the file at these bytes: in full when its folder
// exists (a relative one resolved against the current folder, as a read would), else its name.
QString offeredPath(const QByteArray& file, FolderStandIns& folders);

// The bytes of the file that a path chosen in a dialog names. Its folder's entries are read as
// the platform gives them and the one whose name reads as the chosen name is taken; a name that
// no entry has stays as written. Nothing when several entries read as that name, since the
// dialog showed them as one and which was meant cannot be told.
std::optional<QByteArray> chosenFileBytes(const QString& chosen, const FolderStandIns& folders);
