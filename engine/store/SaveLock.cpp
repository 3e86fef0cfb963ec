#include "engine/store/SaveLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/store/SavePath.hpp"

namespace eng {

namespace {

// The locks this process holds, by real save path: a lock is the process's, and the store
// that replaces a save's file must move the lock with it.
std::map<std::string, SaveLock*>& Locks() {
    static std::map<std::string, SaveLock*> held;
    return held;
}

// "process 1234 (quayforge)" for the holder of the lock on the file open as `fd`, or as much
// of it as the kernel's table of locks tells.
std::string Holder(int fd) {
    struct stat info {};
    std::string pid;
    if (fstat(fd, &info) == 0) {
        const std::string file =
            fmt::format("{:02x}:{:02x}:{}", major(info.st_dev), minor(info.st_dev), info.st_ino);
        std::ifstream locks("/proc/locks");
        std::string line;
        while (pid.empty() && std::getline(locks, line)) {
            std::istringstream fields(line);
            std::string number, kind, advisory, access, holder, where;
            fields >> number >> kind >> advisory >> access >> holder >> where;
            if (kind == "FLOCK" && where == file) {
                pid = holder;
            }
        }
    }
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) {
        return "another process";
    }
    std::string name;
    std::ifstream(fmt::format("/proc/{}/comm", pid)) >> name;
    return name.empty() ? fmt::format("process {}", pid)
                        : fmt::format("process {} ({})", pid, name);
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A lock taken by another game stays the same file a few tries in a row; a file swapped
// between the opening and the locking is tried again.
constexpr int kLockTries = 4;

}  // namespace

SaveLock::SaveLock(std::string savePath) : shown(std::move(savePath)) {
    file = SavePath::Resolve(shown);
}

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, std::string& error) {
    std::unique_ptr<SaveLock> lock(new SaveLock(savePath));
    auto& held = Locks();
    if (held.count(lock->file) != 0) {
        error = fmt::format(
            "the save {} is in use by process {} (this one): close that game first, or pass "
            "another --save",
            savePath, getpid());
        return nullptr;
    }
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(lock->file).parent_path();
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    if (!lock->LockFileAtPath(error)) {
        return nullptr;
    }
    held[lock->file] = lock.get();
    return lock;
}

bool SaveLock::Follow(const std::string& savePath, std::string& error) {
    auto& held = Locks();
    auto it = held.find(SavePath::Resolve(savePath));
    if (it == held.end() || it->second->OnFileAtPath()) {
        return true;
    }
    return it->second->LockFileAtPath(error);
}

bool SaveLock::OnFileAtPath() const {
    struct stat locked {};
    struct stat now {};
    return fd >= 0 && fstat(fd, &locked) == 0 && ::stat(file.c_str(), &now) == 0 &&
           SameFile(locked, now);
}

bool SaveLock::LockFileAtPath(std::string& error) {
    for (int tries = 0; tries < kLockTries; ++tries) {
        int next = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (next < 0) {
            // A save that may only be read is locked all the same.
            next = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        }
        if (next < 0) {
            return true;  // nowhere to make the file, so nowhere to write the save either
        }
        if (flock(next, LOCK_EX | LOCK_NB) != 0) {
            error = errno == EWOULDBLOCK
                        ? fmt::format(
                              "the save {} is in use by {}: close that game first, or pass "
                              "another --save",
                              shown, Holder(next))
                        : fmt::format("cannot lock the save {}: {}", shown, std::strerror(errno));
            ::close(next);
            return false;
        }
        struct stat locked {};
        struct stat now {};
        if (fstat(next, &locked) != 0 || ::stat(file.c_str(), &now) != 0 ||
            !SameFile(locked, now)) {
            ::close(next);
            continue;
        }
        // The store no longer uses the file the old lock was on: closing it drops nothing of
        // the store's own locks.
        if (fd >= 0) {
            ::close(fd);
        }
        fd = next;
        return true;
    }
    error = fmt::format("cannot lock the save {}: it keeps being replaced", shown);
    return false;
}

SaveLock::~SaveLock() {
    Locks().erase(file);
    if (fd >= 0) {
        ::close(fd);
    }
}

}  // namespace eng
