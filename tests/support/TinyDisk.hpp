#pragma once
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qftest {

// A small tmpfs of its own, to run a full disk for real: only root may mount one, so elsewhere
// `Mounted()` is false and the test skips itself.
class TinyDisk {
public:
    explicit TinyDisk(int kilobytes = 256) {
        std::string pattern = (std::filesystem::temp_directory_path() / "qf-disk-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        root = pattern;
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        mounted = geteuid() == 0 && mount("tmpfs", root.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
    ~TinyDisk() {
        if (mounted) {
            umount2(root.c_str(), MNT_DETACH);
        }
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    bool Mounted() const { return mounted; }
    std::string File(const std::string& name) const { return root + "/" + name; }

    // Takes every byte left, in a file of its own; Free() gives them back.
    void Fill() {
        std::FILE* f = std::fopen(File(".filler").c_str(), "ab");
        if (f == nullptr) {
            return;
        }
        static const char block[4096] = {};
        while (std::fwrite(block, 1, sizeof block, f) == sizeof block && std::fflush(f) == 0) {
        }
        std::fclose(f);
        // Whatever the last partial block left.
        f = std::fopen(File(".filler").c_str(), "ab");
        if (f != nullptr) {
            while (std::fputc(0, f) != EOF && std::fflush(f) == 0) {
            }
            std::fclose(f);
        }
    }
    void Free() { std::remove(File(".filler").c_str()); }

private:
    std::string root;
    bool mounted = false;
};

}  // namespace qftest
