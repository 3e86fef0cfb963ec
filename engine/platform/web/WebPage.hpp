#pragma once
#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace eng {

// The few things the game asks of its page (web/index.html): where it may draw, the loading
// screen, messages to the player, and the page events html5.h does not cover.
class WebPage {
public:
    // The size in CSS pixels of the part of the page the game may use: the window less the
    // safe-area insets of notches and rounded corners.
    static glm::vec2 SafeAreaSize();
    // Places the canvas element inside that area, in CSS pixels.
    static void PlaceCanvas(glm::vec2 offset, glm::vec2 size);
    static float DevicePixelRatio();

    // The loading screen makes way for the game.
    static void ShowGame();
    // A line for the player over the game for a few seconds (a save that could not be read).
    static void ShowMessage(const std::string& text);

    // The options in the page's address (`?seed=7&skip-tutorial`) as command-line arguments
    // (`--seed`, `7`, `--skip-tutorial`); only the ones a player or a test may set. `record`
    // and `replay` become `--record page` and `--replay page`.
    static std::vector<std::string> QueryArguments();

    // Opens an http or https address in a new tab; anything else is refused. Returns whether
    // the address was one to open.
    static bool OpenLink(const std::string& url);

    // Routes the browser's back gesture to qf_web_back and pagehide/pageshow to
    // qf_web_pagehide/qf_web_pageshow (the page's own functions below, in C).
    static void ListenToPage();
};

}  // namespace eng
