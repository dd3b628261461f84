#pragma once

#include "line_reader.hpp"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// The paths that the file dialog, which holds paths as text, is given and gives back, for files
// and folders whose names hold bytes that are not UTF-8 (path.hpp).

// Text paths under which Qt can reach folders whose names it cannot hold, for as long as the
// object lives: each such folder is opened, and its entry in /proc/self/fd stands in for it.
class FolderStandIns {
public:
    // A text path that Qt can open as the folder: the folder's own name when its text gives the
    // bytes back, else a stand-in, or the lossy text when the folder cannot be opened.
    QString textFor(const QByteArray& folder);
    // The bytes of a text path that may lead through a stand-in.
    QByteArray bytesFor(const QString& path) const;

private:
    struct StandIn {
        QByteArray folder;
        QString text;
        // Open from before the stand-in is kept, so that it is closed on every way out.
        burg::UniqueFd descriptor;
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
