#include "dialogs.hpp"

#include "lowmemory.hpp"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>

#include <cstddef>
#include <new>

namespace {

// Room for Qt's dialog and the thread that lists its folders (12 MiB on a folder of a few files):
// with less, building or drawing it fails inside Qt, which does not survive every failed
// allocation.
constexpr std::size_t fileDialogRoom = 16 * 1024 * 1024;

} // namespace

void setUpFileDialogs() {
    // Qt's file dialog saves its history, last folder and view in the user's Qt settings when
    // it closes, and offers them again at the next run. The program keeps nothing between runs,
    // so those settings go where no file can ever be created.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
    // Always Qt's own dialog: GTK's and the desktop portal's keep every name chosen among the
    // desktop's recent files and their own state in dconf, and the portal's opens on its recent
    // files, not on the folder and name the command gives. Set for the whole program, since the
    // dialog makes the platform's (GTK's makes its settings then) before any option of its own
    // can be set.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

std::optional<QString> runFileDialog(QWidget* parent, const FileDialogRequest& request) {
    if (!hasRoomFor(fileDialogRoom)) {
        throw std::bad_alloc();
    }
    QFileDialog dialog(parent, request.title, request.directory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog reports a missing file in a box that may read the name as markup; the
    // name is taken as typed, and Generate's warning names it as written.
    dialog.setFileMode(QFileDialog::AnyFile);
    // A dialog for choosing a file to read has no business making, renaming or deleting any.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

void runWarningBox(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // The text holds a path, and a file name may look like markup: an image tag in it would
    // make the label load whatever file it names.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
