#pragma once
#include <memory>
#include <string>

namespace eng {

// One game per save: an advisory lock on "<save>.lock", which holds the holder's process id,
// for as long as the game runs. The kernel drops it when the process ends, however it ends,
// so a killed game never leaves a stale lock behind.
class SaveLock {
public:
    // Takes the lock, creating the save's folder when missing. Null with `error` saying which
    // process holds it when another game runs on this save. Where no lock file can be made (a
    // place the game cannot write), no lock is needed: the save is then only read, and an
    // empty lock is returned.
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, std::string& error);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool Held() const { return fd >= 0; }

private:
    SaveLock() = default;
    int fd = -1;
};

}  // namespace eng
