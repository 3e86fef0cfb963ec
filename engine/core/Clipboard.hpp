#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The system's clipboard, for text. A request may finish later than it is made (a browser asks
// the player first), so each takes a callback; the engine calls the finished ones back at the
// start of a frame, as it takes input, whichever platform is underneath. Header only: the game's
// libraries use it without SDL.
class Clipboard {
public:
    struct Result {
        bool ok = false;
        // What was read (reads only).
        std::string text;
        // Why it failed, for the player.
        std::string error;
        // The platform could not reach the clipboard and had the player copy or paste in a text
        // box of its own instead.
        bool byHand = false;
    };
    using Done = std::function<void(const Result&)>;

    virtual ~Clipboard() = default;

    void Write(const std::string& text, Done done) { StartWrite(text, Wait(std::move(done))); }
    // `askFor` heads the text box of a platform that has the player paste by hand.
    void Read(Done done, const std::string& askFor = "Paste your save code here:") {
        StartRead(Wait(std::move(done)), askFor);
    }

    // Calls back every request finished since the last call, in the order they finished.
    void Deliver() {
        std::vector<std::pair<int, Result>> ready;
        ready.swap(finished);
        for (auto& [ticket, result] : ready) {
            auto it = waiting.find(ticket);
            if (it == waiting.end()) {
                continue;
            }
            Done done = std::move(it->second);
            waiting.erase(it);
            if (done) {
                done(result);
            }
        }
    }

protected:
    virtual void StartWrite(const std::string& text, int ticket) = 0;
    virtual void StartRead(int ticket, const std::string& askFor) = 0;
    // The platform's report that a request is done, at once or later.
    void Finish(int ticket, Result result) { finished.emplace_back(ticket, std::move(result)); }

private:
    int Wait(Done done) {
        const int ticket = nextTicket++;
        waiting.emplace(ticket, std::move(done));
        return ticket;
    }

    std::map<int, Done> waiting;
    std::vector<std::pair<int, Result>> finished;
    int nextTicket = 1;
};

// A clipboard of this process alone: headless runs, and tests, which set and read its text and
// can make it refuse as a browser may.
class MemoryClipboard final : public Clipboard {
public:
    std::string text;
    // While not empty, every request fails with this reason.
    std::string refusal;

protected:
    void StartWrite(const std::string& value, int ticket) override {
        Result result;
        result.ok = refusal.empty();
        result.error = refusal;
        if (result.ok) {
            text = value;
        }
        Finish(ticket, std::move(result));
    }
    void StartRead(int ticket, const std::string&) override {
        Result result;
        result.ok = refusal.empty();
        result.error = refusal;
        if (result.ok) {
            result.text = text;
        }
        Finish(ticket, std::move(result));
    }
};

}  // namespace eng
