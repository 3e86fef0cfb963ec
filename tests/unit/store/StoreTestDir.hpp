/*
 * Gives file-based tests a private folder that lives as long as the object, plus helpers to read
 * and write whole files as raw bytes.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qftest {

// A fresh folder under the system temp folder, removed with everything in it afterwards.
struct StoreTestDir {
    StoreTestDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qf-store-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer, and pattern holds the
        // real folder name afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "mkdtemp failed";
        }
        root = pattern;
    }
    ~StoreTestDir() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Only builds the path; neither the file nor its parent folders are created.
    std::string File(const std::string& name) const { return (root / name).string(); }

    std::filesystem::path root;
};

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// file.
inline std::string ReadBytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qftest
