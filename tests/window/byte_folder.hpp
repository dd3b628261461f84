#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace burg::test_support {

// A folder under another, named by bytes that need not be text. QTemporaryDir's clean-up goes
// by text and cannot name what such a folder holds, so it removes itself.
class ByteFolder {
public:
    ByteFolder(const QString& under, const std::string& name)
        : m_path(std::filesystem::path(QFile::encodeName(under).toStdString()) / name) {
        std::filesystem::create_directory(m_path);
    }
    ByteFolder(const ByteFolder&) = delete;
    ByteFolder& operator=(const ByteFolder&) = delete;
    ~ByteFolder() {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }

    const std::filesystem::path& path() const { return m_path; }
    // How the program shows the folder's path.
    QString text() const { return QFile::decodeName(QByteArray::fromStdString(m_path.native())); }
    void write(const std::string& name, const QByteArray& content) const {
        std::ofstream file(m_path / name, std::ios::binary);
        file.write(content.constData(), content.size());
        QVERIFY(file.good());
    }

private:
    std::filesystem::path m_path;
};

} // namespace burg::test_support
