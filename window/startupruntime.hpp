#pragma once

#include <QByteArray>

// While Qt starts up it looks in the runtime folder for a sign that it runs in a sandbox. With
// XDG_RUNTIME_DIR unset (su, ssh, a container) it then warns on standard error and makes a
// folder in the temporary directory that outlives the program; nothing later asks for that
// folder. So while one of these lives, an unset XDG_RUNTIME_DIR names a private empty folder,
// which end() removes, unsetting the variable again. Construct it before the QApplication and
// end it right after, so that the folder exists only while Qt starts.
class StartupRuntimeFolder {
public:
    StartupRuntimeFolder();
    ~StartupRuntimeFolder();
    StartupRuntimeFolder(const StartupRuntimeFolder&) = delete;
    StartupRuntimeFolder& operator=(const StartupRuntimeFolder&) = delete;

    void end();

private:
    QByteArray m_path;
};
