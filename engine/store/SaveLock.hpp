#pragma once
#include <memory>
#include <string>

namespace eng {

// One game per save: an advisory lock on the save file itself, so every name of it (a link, a
// second hard link, a linked folder) finds it taken, held for as long as the game runs; the
// kernel's table of locks names the holder for the message of a second game. The kernel drops
// the lock when the process ends, however it ends, so a killed game never leaves a stale lock
// behind.
class SaveLock {
public:
    // Takes the lock, making the save's folder and an empty save file when missing. Null with
    // `error` saying which process holds it when another game runs on this save. Where no file
    // can be made (a place the game cannot write), no lock is needed yet: the save is then
    // only read, and a lock that holds nothing is returned, to be taken by Follow once the
    // file is made.
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, std::string& error);

    // After this process moved the file at a locked save's path aside, or found it removed:
    // makes an empty file there when none is, and moves the lock onto the file now at the path.
    // False with `error` when another game holds that file. True, doing nothing, when no lock
    // of this process covers the path or the lock is still on the file at the path.
    static bool Follow(const std::string& savePath, std::string& error);

    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    bool Held() const { return fd >= 0; }

private:
    explicit SaveLock(std::string savePath);
    // Locks the file now at the path (made when missing); see Follow.
    bool LockFileAtPath(std::string& error);
    // Whether the lock is on the file the path names now.
    bool OnFileAtPath() const;

    std::string shown;  // the path as the player gave it, for messages
    std::string file;   // where it really is
    int fd = -1;
};

}  // namespace eng
