/*
 * Turns the command-line arguments into one SyncOptions value, or throws std::invalid_argument
 * with a sentence for the user. Parse walks the arguments once from left to right, and an option
 * that takes a value consumes the argument after it. Numeric values go through Number, which
 * checks their range before they are narrowed to the field's type. Options that are not given keep
 * the defaults of the struct. The choice of store is checked after the loop, because the options
 * may come in any order.
 */
#include "server/SyncOptions.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace qf::sync {

namespace {

long long Number(const std::string& option, const std::string& text, long long low,
                 long long high) {
    // stoll stops at the first character that is no digit and puts the count it read in used:
    // "80x" gives 2 against a size of 3 and is refused.
    size_t used = 0;
    long long value = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        // Reached for text without digits and for a value too big for long long. Zero never equals
        // the size of a non-empty text, so the test below refuses both; empty text needs its own
        // test there.
        used = 0;
    }
    if (used != text.size() || text.empty() || value < low || value > high) {
        throw std::invalid_argument(fmt::format("{} takes a whole number from {} to {}, not '{}'",
                                                option, low, high, text));
    }
    return value;
}

}  // namespace

const char* SyncOptions::Usage() {
    return "usage: quayforge-sync (--data DIR | --database URL) [options]\n"
           "  --data DIR             keep saves in DIR/sync.db (SQLite; DIR is created)\n"
           "  --database URL         keep saves in PostgreSQL (postgresql://user@host/db);\n"
           "                         any number of servers may share one database\n"
           "  --listen HOST          address to listen on (default 127.0.0.1)\n"
           "  --port N               port (default 8787; 0 picks a free one)\n"
           "  --origin URL           a page origin allowed to call from a browser (repeatable)\n"
           "  --trust-proxy          take client addresses from X-Forwarded-For\n"
           "  --threads N            requests served at once (default 16)\n"
           "  --max-save-bytes N     the largest save code accepted (default 262144)\n"
           "  --pair-attempts N      pairing attempts per address in 10 minutes (default 10)\n"
           "  --accounts-per-hour N  new accounts per address in an hour (default 30)\n";
}

SyncOptions SyncOptions::Parse(const std::vector<std::string>& args) {
    SyncOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, so the loop's own step then passes it. The reference a was bound
        // earlier and still names the option. Whatever follows is taken as the value, even another
        // option.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(fmt::format("{} needs a value", a));
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data") {
            o.dataDir = value();
        } else if (a == "--database") {
            o.databaseUrl = value();
        } else if (a == "--listen") {
            o.host = value();
        } else if (a == "--port") {
            o.port = static_cast<int>(Number(a, value(), 0, 65535));
        } else if (a == "--origin") {
            const std::string& origin = value();
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test.
            if (origin.rfind("http://", 0) != 0 && origin.rfind("https://", 0) != 0) {
                throw std::invalid_argument(fmt::format(
                    "--origin takes a page origin such as https://game.example.org, not '{}'",
                    origin));
            }
            // The server compares origins as whole strings, and a browser's Origin header has no
            // slash at the end. The prefix test above ensures the string is not empty, which
            // back() needs.
            o.http.origins.push_back(origin.back() == '/' ? origin.substr(0, origin.size() - 1)
                                                          : origin);
        } else if (a == "--trust-proxy") {
            o.http.trustProxy = true;
        } else if (a == "--threads") {
            o.http.threads = static_cast<int>(Number(a, value(), 1, 1024));
        } else if (a == "--max-save-bytes") {
            o.limits.maxCodeBytes = static_cast<size_t>(Number(a, value(), 1024, 16 << 20));
        } else if (a == "--pair-attempts") {
            o.limits.pairingAttempts = Number(a, value(), 1, 1'000'000'000);
        } else if (a == "--accounts-per-hour") {
            o.limits.accountsPerHour = Number(a, value(), 1, 1'000'000'000);
        } else {
            throw std::invalid_argument(fmt::format("unknown option '{}'", a));
        }
    }
    // Equal emptiness means that both stores or neither were named. An empty value counts as not
    // given.
    if (!o.help && o.dataDir.empty() == o.databaseUrl.empty()) {
        throw std::invalid_argument("give either --data DIR or --database URL");
    }
    return o;
}

}  // namespace qf::sync
