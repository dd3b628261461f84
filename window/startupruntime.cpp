#include "startupruntime.hpp"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <stdlib.h>
#include <system_error>

StartupRuntimeFolder::StartupRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        return;
    }
    // Where Qt itself would make its fallback. mkdtemp gives the folder the mode and owner that
    // Qt demands of a runtime folder; should it fail, Qt warns and makes its own, which still
    // starts the program.
    QByteArray path = QFile::encodeName(QDir::tempPath()) + "/burgmaker-runtime-XXXXXX";
    if (::mkdtemp(path.data()) == nullptr) {
        return;
    }
    m_path = path;
    qputenv("XDG_RUNTIME_DIR", m_path);
}

StartupRuntimeFolder::~StartupRuntimeFolder() {
    end();
}

void StartupRuntimeFolder::end() {
    if (m_path.isEmpty()) {
        return;
    }
    qunsetenv("XDG_RUNTIME_DIR");
    // Whatever a library left in it goes too; a folder that cannot be removed is not reported,
    // as the program reports nothing.
    std::error_code ignored;
    std::filesystem::remove_all(m_path.constData(), ignored);
    m_path.clear();
}
