#include "engine/platform/SaveLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace eng {

namespace {

// "process 1234 (quayforge)", or as much of it as can be found.
std::string Holder(int fd) {
    char buffer[32] = {};
    const ssize_t n = pread(fd, buffer, sizeof buffer - 1, 0);
    const std::string pid = n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    const size_t end = pid.find_first_not_of("0123456789");
    const std::string digits = pid.substr(0, end);
    if (digits.empty()) {
        return "another process";
    }
    std::string name;
    std::ifstream(fmt::format("/proc/{}/comm", digits)) >> name;
    return name.empty() ? fmt::format("process {}", digits)
                        : fmt::format("process {} ({})", digits, name);
}

}  // namespace

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, std::string& error) {
    std::unique_ptr<SaveLock> lock(new SaveLock());
    const std::filesystem::path parent = std::filesystem::path(savePath).parent_path();
    std::error_code ec;
    if (!parent.empty()) {
        std::filesystem::create_directories(parent, ec);
    }
    const std::string name = savePath + ".lock";
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return lock;  // nowhere to write a lock, so nowhere to write the save either
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK
                    ? fmt::format(
                          "the save {} is in use by {}: close that game first, or pass "
                          "another --save",
                          savePath, Holder(fd))
                    : fmt::format("cannot lock the save {}: {}", savePath, std::strerror(errno));
        ::close(fd);
        return nullptr;
    }
    const std::string pid = fmt::format("{}\n", getpid());
    if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) < 0) {
        // The lock holds all the same; only the message of a second game is less precise.
    }
    lock->fd = fd;
    return lock;
}

SaveLock::~SaveLock() {
    if (fd >= 0) {
        // Left in place: removing it could let a waiting game and a new one lock two files.
        if (ftruncate(fd, 0) != 0) {
        }
        ::close(fd);
    }
}

}  // namespace eng
