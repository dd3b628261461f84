/*
 * Gives tests a temporary directory and the paths of fixtures. Paths returned by TempDir::write
 * stop being valid when the TempDir is destroyed, since its destructor deletes the whole tree.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace burg::test_support {

// A directory of its own for files written by one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "burgmaker-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real name only after
        // this call.
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failures without throwing, which would terminate the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

    std::string write(const std::string& name, std::string_view bytes) const {
        const auto file = path_ / name;
        // The unnamed stream closes at the end of this statement, before the path is returned.
        std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

// The path of a fixture file in tests/data.
inline std::string data_file(const std::string& name) {
    return std::string(TEST_DATA_DIR) + "/" + name;
}

} // namespace burg::test_support
