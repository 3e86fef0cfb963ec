// One game per save, and the signals a desktop game meets.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/CommandLine.hpp"
#include "engine/platform/DisplayCheck.hpp"
#include "engine/platform/StopSignal.hpp"
#include "engine/store/SaveLock.hpp"
#include "tests/unit/store/StoreTestDir.hpp"

namespace {

TEST(SaveLock, ASecondGameOnTheSameSaveIsToldWhichProcessHoldsIt) {
    qftest::StoreTestDir dir;
    const std::string save = dir.File("folder/save.db");
    std::string error;
    std::unique_ptr<eng::SaveLock> first = eng::SaveLock::Acquire(save, error);
    ASSERT_TRUE(first && first->Held()) << error;

    // Two games used to write the same file, "database is locked", and the last writer won.
    std::unique_ptr<eng::SaveLock> second = eng::SaveLock::Acquire(save, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_NE(error.find("the save " + save + " is in use by process " + std::to_string(getpid())),
              std::string::npos)
        << error;

    // Another save is free, and this one again once the first game ends.
    EXPECT_NE(eng::SaveLock::Acquire(dir.File("other.db"), error), nullptr);
    first.reset();
    EXPECT_NE(eng::SaveLock::Acquire(save, error), nullptr);
}

// The lock is on the file, not on its name: a second game used to play on the same save
// through a link ("database is locked", and the first game's quit overwrote the second's play).
TEST(SaveLock, EveryNameOfTheSaveFindsItTaken) {
    qftest::StoreTestDir dir;
    const std::string save = dir.File("s.db");
    std::string error;
    std::unique_ptr<eng::SaveLock> first = eng::SaveLock::Acquire(save, error);
    ASSERT_TRUE(first && first->Held()) << error;
    std::filesystem::create_symlink(save, dir.File("link.db"));
    std::filesystem::create_hard_link(save, dir.File("hard.db"));
    std::filesystem::create_directory_symlink(dir.root, dir.File("folder"));
    for (const std::string& name :
         {dir.File("link.db"), dir.File("hard.db"), dir.File("folder/s.db")}) {
        error.clear();
        EXPECT_EQ(eng::SaveLock::Acquire(name, error), nullptr) << name;
        EXPECT_NE(error.find("is in use by process " + std::to_string(getpid())), std::string::npos)
            << error;
    }
}

// A save file this process replaces (moved aside, found removed) takes the lock along.
TEST(SaveLock, FollowsTheSaveToTheFileMadeInItsPlace) {
    qftest::StoreTestDir dir;
    const std::string save = dir.File("s.db");
    std::string error;
    std::unique_ptr<eng::SaveLock> lock = eng::SaveLock::Acquire(save, error);
    ASSERT_TRUE(lock) << error;
    std::filesystem::rename(save, dir.File("aside.db"));
    ASSERT_TRUE(eng::SaveLock::Follow(save, error)) << error;
    ASSERT_TRUE(std::filesystem::exists(save));
    std::filesystem::create_hard_link(save, dir.File("hard.db"));
    EXPECT_EQ(eng::SaveLock::Acquire(dir.File("hard.db"), error), nullptr);
    // The file moved aside is free again.
    EXPECT_NE(eng::SaveLock::Acquire(dir.File("aside.db"), error), nullptr) << error;

    // Another game took the new file first: the lock cannot follow.
    std::filesystem::remove(save);
    std::filesystem::remove(dir.File("hard.db"));
    const int other = ::open(save.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_FALSE(eng::SaveLock::Follow(save, error));
    EXPECT_NE(error.find("is in use"), std::string::npos) << error;
    ::close(other);
    // No lock of this process covers another save: nothing to follow.
    EXPECT_TRUE(eng::SaveLock::Follow(dir.File("none.db"), error));
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.db")));
}

TEST(StopSignal, HangUpStopsAndSavesLikeTerminateAndAClosedPipeKillsNothing) {
    eng::StopSignal::Install();
    ASSERT_FALSE(eng::StopSignal::Requested());
    // SIGHUP used to end the process at once, without the quit save.
    raise(SIGHUP);
    EXPECT_TRUE(eng::StopSignal::Requested());

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    // Writing into a pipe whose reader is gone used to kill the game before it saved.
    EXPECT_EQ(write(fds[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(fds[1]);
}

TEST(DisplayCheck, AWindowedRunWithoutADisplayIsRefusedWithAReason) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::string saved[3];
    bool had[3];
    for (int i = 0; i < 3; ++i) {
        const char* v = std::getenv(names[i]);
        had[i] = v != nullptr;
        saved[i] = v ? v : "";
        unsetenv(names[i]);
    }
    EXPECT_NE(eng::DisplayCheck::BeforeWindow().find("no display to open a window on"),
              std::string::npos);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_NE(eng::DisplayCheck::BeforeWindow().find("offscreen shows no window"),
              std::string::npos);
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":0", 1);
    EXPECT_EQ(eng::DisplayCheck::BeforeWindow(), "");
    // A display with no server behind it: SDL falls back to a driver that shows nothing, and
    // the reason told is the display, where it used to be that driver.
    EXPECT_EQ(eng::DisplayCheck::ShownBy("offscreen"),
              "cannot open a window: no display server answers at DISPLAY=:0; run it in a "
              "desktop session, or pass --headless");
    EXPECT_EQ(eng::DisplayCheck::ShownBy("x11"), "");
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_NE(eng::DisplayCheck::ShownBy("offscreen").find("the video driver offscreen"),
              std::string::npos);
    unsetenv("SDL_VIDEODRIVER");
    for (int i = 0; i < 3; ++i) {
        if (had[i]) {
            setenv(names[i], saved[i].c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace

namespace {

TEST(SaveTools, TheSnapshotNumberIsOptionalAndChecked) {
    auto parse = [](std::vector<std::string> args) {
        args.push_back("--save");
        args.push_back("/tmp/x.db");
        return eng::CommandLine::Parse(args, [](const char*) { return std::string(); });
    };
    auto list = parse({"--restore-snapshot"});
    ASSERT_EQ(list.outcome, eng::CommandLine::Outcome::Run);
    EXPECT_TRUE(list.options.restoreSnapshot);
    EXPECT_EQ(list.options.restoreNumber, 0);
    EXPECT_EQ(parse({"--restore-snapshot", "2"}).options.restoreNumber, 2);
    EXPECT_EQ(parse({"--restore-snapshot=3"}).options.restoreNumber, 3);
    EXPECT_EQ(parse({"--restore-snapshot", "4"}).error,
              "--restore-snapshot takes the number of a snapshot (1 to 3), not '4'");
    EXPECT_EQ(parse({"--import-save", "QF1.x.y"}).options.importSave, "QF1.x.y");
    EXPECT_EQ(parse({"--export-save", "--print-save"}).outcome, eng::CommandLine::Outcome::Error);
}

}  // namespace
