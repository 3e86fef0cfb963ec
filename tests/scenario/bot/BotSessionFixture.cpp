/*
 * Gives a bot test its own temporary folder and save path, starts a game session on that path and
 * steps it at sixty frames to the second. StartGame must come before Run, which uses the session
 * without checking it.
 */
#include "tests/scenario/bot/BotSessionFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/store/SqliteBackend.hpp"

#include <fmt/format.h>

#include <unistd.h>
#include <atomic>
#include <cmath>

namespace bot::test {

namespace {
std::atomic<int> folders{0};
}

BotSessionFixture::BotSessionFixture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running at once apart, and the counter does the same for
    // fixtures within one process.
    folder = std::filesystem::temp_directory_path() /
             fmt::format("qf-bot-{}-{}-{}", getpid(), info ? info->name() : "test", folders++);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    savePath = PathFor("save.db");
}

BotSessionFixture::~BotSessionFixture() {
    // The session goes first: members outlive this body, so the folder would otherwise be deleted
    // while the session still exists.
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

std::string BotSessionFixture::PathFor(const std::string& name) const {
    return (folder / name).string();
}

void BotSessionFixture::StartGame(uint64_t seed) {
    session = std::make_unique<GameSession>(
        savePath,
        [this](eng::Log& log) { return std::make_unique<eng::SqliteBackend>(savePath, log); }, seed,
        eng::DateTime{2026, 3, 2, 9, 0, 0, 0});
    session->onLaunch = [this] { session->Engine().log.Capture(false, false); };
    session->Launch();
}

void BotSessionFixture::Run(double seconds) {
    const long long frames = std::llround(seconds * 60.0);
    for (long long i = 0; i < frames; ++i) {
        if (beforeFrame) {
            beforeFrame();
        }
        session->Frame();
    }
}

}  // namespace bot::test
