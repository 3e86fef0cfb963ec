// The log file beside the save: a headless run's log lines go there instead of the terminal.
#include "engine/core/Log.hpp"
#include "engine/platform/LogFile.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A file that cannot be opened reads as an empty string, so a missing log fails the comparison
// rather than throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class LogFileTest : public ::testing::Test {
protected:
    LogFileTest() {
        // mkdtemp overwrites the X's in place, so the pattern must be a writable string, and
        // afterwards it holds the new folder's name.
        std::string pattern = (std::filesystem::temp_directory_path() / "qf-log-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::string();
        save = folder + "/save.db";
    }
    ~LogFileTest() override {
        // With an error code, a failed removal is reported there instead of thrown out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::string folder;
    std::string save;
};

TEST_F(LogFileTest, LinesGoBesideTheSaveAndTheRunBeforeIsKept) {
    for (const char* line : {"first run", "second run"}) {
        // Declared inside the loop so that it is destroyed before the next Open, which then finds
        // the first run's log and moves it to .log.1.
        eng::LogFile file;
        std::string error;
        ASSERT_TRUE(file.Open(save, false, error)) << error;
        testing::internal::CaptureStderr();
        // The Log is never handed the file: Open alone has to redirect what separately made Log
        // objects write.
        eng::Log log;
        log.Write(line);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // Written through at once: a killed game keeps its last line.
        EXPECT_EQ(ReadAll(save + ".log"), std::string(line) + "\n");
    }
    EXPECT_EQ(ReadAll(save + ".log.1"), "first run\n");

    // Asked for, the terminal has them too; once the file is closed, only the terminal.
    {
        eng::LogFile file;
        std::string error;
        ASSERT_TRUE(file.Open(save, true, error)) << error;
        testing::internal::CaptureStderr();
        eng::Log().Write("both");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "both\n");
    }
    testing::internal::CaptureStderr();
    eng::Log().Write("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "after\n");
    // Holding "both" alone shows two things: Open started a fresh log instead of appending to the
    // second run's, and "after" did not reach the closed file.
    EXPECT_EQ(ReadAll(save + ".log"), "both\n");
}

TEST_F(LogFileTest, AnUnwritablePlaceLeavesTheLinesOnTheTerminal) {
    // A regular file standing where a folder is needed makes the log's path impossible to create,
    // whatever the user's permissions. The temporary stream closes at the end of this statement,
    // so the file exists before Open runs.
    std::ofstream(folder + "/file") << "a file where the save's folder would be";
    eng::LogFile file;
    std::string error;
    EXPECT_FALSE(file.Open(folder + "/file/save.db", false, error));
    EXPECT_NE(error.find("file/save.db.log"), std::string::npos) << error;
    testing::internal::CaptureStderr();
    eng::Log().Write("still seen");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "still seen\n");
}

}  // namespace
