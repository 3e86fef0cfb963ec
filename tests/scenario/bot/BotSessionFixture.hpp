#pragma once
#include "bot/GameSession.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace bot::test {

// The real game on a save file of its own in a fresh folder, quiet, at the default phone size.
class BotSessionFixture : public ::testing::Test {
protected:
    BotSessionFixture();
    ~BotSessionFixture() override;

    // A path in the test's folder.
    std::string PathFor(const std::string& name) const;
    // Opens the session on the fixture's save and starts the game.
    void StartGame(uint64_t seed = 7);
    // Runs frames, calling `beforeFrame` (when set) before each.
    void Run(double seconds);

    std::filesystem::path folder;
    std::string savePath;
    std::unique_ptr<GameSession> session;
    std::function<void()> beforeFrame;
};

}  // namespace bot::test
