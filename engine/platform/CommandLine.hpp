#pragma once
#include "engine/platform/AppOptions.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The `quayforge` command line: turns the arguments into AppOptions or a message for the user.
class CommandLine {
public:
    // Reads an environment variable; empty when unset.
    using Environment = std::function<std::string(const char* name)>;

    enum class Outcome { Run, Help, Error };
    struct Result {
        Outcome outcome = Outcome::Run;
        AppOptions options;
        // For Error: what was wrong, one line without the program name.
        std::string error;
    };

    // Parses the arguments after the program name. Values may follow as the next argument or
    // after '=' (`--size=540x960`); a repeated option keeps its last value.
    static Result Parse(const std::vector<std::string>& args, const Environment& environment);
    static Result Parse(int argc, char** argv);

    // $XDG_DATA_HOME/quayforge/save.db, else ~/.local/share/quayforge/save.db; empty when neither
    // variable gives an absolute folder.
    static std::string DefaultSavePath(const Environment& environment);

    // The --help text.
    static std::string Usage();

    // The process environment.
    static std::string SystemEnvironment(const char* name);
};

}  // namespace eng
