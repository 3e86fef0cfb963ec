// sync_load: simulated players of the cloud save against running quayforge-sync servers. Each
// player has an account of its own and uploads its save once a minute (the game's rhythm), on a
// fresh connection as a phone coming back after a minute does; the uploads of all players are
// spread evenly over the minute. For each number of players it reports the latency of every
// upload measured from the moment it was due (so a server that falls behind shows it) and the
// errors.
//
//   sync_load --server 127.0.0.1:8787 [--server HOST:PORT ...] --levels 10000,20000
//             [--seconds 20] [--threads 256] [--stop-above MS]
// --stop-above ends the run after the first level whose p99 passes MS: past that the server is
// saturated and each further level only takes longer to drain.
#include "engine/store/StoreEntry.hpp"
#include "game/core/SaveTransfer.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Server {
    std::string host;
    int port = 0;
};

struct Player {
    std::string token;
    std::int64_t revision = 0;
    size_t server = 0;
};

// A save of the size a yard has after an hour of play (about 3 KB of code), its money changed
// on every upload so no two are alike.
std::string SaveOf(float money) {
    std::vector<eng::StoreEntry> entries;
    entries.push_back({"moneyTotal", money});
    for (int i = 0; i < 110; ++i) {
        entries.push_back({"zone" + std::to_string(i % 3) + "Key" + std::to_string(i), i * 1.5f});
    }
    entries.push_back({"exittime", std::string("2027-01-03T12:00:00.000")});
    return qf::SaveTransfer::Encode(entries);
}

std::vector<long> Numbers(const std::string& list) {
    std::vector<long> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ',')) {
        out.push_back(std::atol(item.c_str()));
    }
    return out;
}

void CreatePlayers(std::vector<Player>& players, size_t upTo, const std::vector<Server>& servers,
                   int threads) {
    const size_t from = players.size();
    players.resize(upTo);
    std::atomic<size_t> next{from};
    std::atomic<int> failures{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            const Server& s = servers[static_cast<size_t>(t) % servers.size()];
            httplib::Client http(s.host, s.port);
            http.set_keep_alive(true);
            http.set_tcp_nodelay(true);
            for (size_t i = next++; i < upTo; i = next++) {
                httplib::Result r = http.Post("/v1/accounts", "", "application/json");
                if (!r) {
                    // A kept-alive connection the server had just closed: once more on a new one.
                    r = http.Post("/v1/accounts", "", "application/json");
                }
                if (!r || r->status != 201) {
                    if (failures++ == 0) {
                        std::fprintf(stderr, "sync_load: a new account failed: %s\n",
                                     r ? r->body.c_str() : httplib::to_string(r.error()).c_str());
                    }
                    continue;
                }
                players[i].token = nlohmann::json::parse(r->body).value("token", "");
                players[i].server = i % servers.size();
            }
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    if (failures > 0) {
        std::fprintf(stderr, "sync_load: %d accounts could not be made\n", failures.load());
        std::exit(1);
    }
}

struct LevelResult {
    size_t requests = 0;
    size_t errors = 0;
    double p50 = 0, p99 = 0, max = 0;  // ms
    double seconds = 0;
};

LevelResult RunLevel(std::vector<Player>& players, size_t count, const std::vector<Server>& servers,
                     double seconds, int threads) {
    const double rate = static_cast<double>(count) / 60.0;
    const size_t total = static_cast<size_t>(rate * seconds);
    std::atomic<size_t> next{0};
    std::atomic<size_t> errors{0};
    std::mutex merge;
    std::vector<double> latencies;
    latencies.reserve(total);
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(100);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<double> mine;
            for (size_t k = next++; k < total; k = next++) {
                const Clock::time_point due =
                    start + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(static_cast<double>(k) / rate));
                std::this_thread::sleep_until(due);
                // Spread over all players, each at most once in the minute.
                Player& p = players[(k * 7919) % count];
                const Server& s = servers[p.server];
                httplib::Client http(s.host, s.port);
                http.set_connection_timeout(5);
                http.set_read_timeout(10);
                const nlohmann::json body{{"base", p.revision},
                                          {"code", SaveOf(static_cast<float>(k))}};
                const httplib::Headers headers{{"Authorization", "Bearer " + p.token},
                                               {"Connection", "close"}};
                const httplib::Result r =
                    http.Put("/v1/save", headers, body.dump(), "application/json");
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - due).count();
                mine.push_back(ms);
                if (!r || r->status != 200) {
                    ++errors;
                    continue;
                }
                p.revision = nlohmann::json::parse(r->body).value("revision", p.revision);
            }
            std::lock_guard lock(merge);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (std::thread& w : workers) {
        w.join();
    }
    LevelResult result;
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    result.requests = latencies.size();
    result.errors = errors;
    std::sort(latencies.begin(), latencies.end());
    if (!latencies.empty()) {
        auto at = [&](double q) {
            return latencies[std::min(
                latencies.size() - 1,
                static_cast<size_t>(q * static_cast<double>(latencies.size())))];
        };
        result.p50 = at(0.50);
        result.p99 = at(0.99);
        result.max = latencies.back();
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Server> servers;
    std::vector<long> levels;
    double seconds = 20;
    int threads = 256;
    double stopAbove = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        const std::string v = argv[i + 1];
        if (a == "--server") {
            const size_t colon = v.rfind(':');
            servers.push_back({v.substr(0, colon), std::atoi(v.c_str() + colon + 1)});
        } else if (a == "--levels") {
            levels = Numbers(v);
        } else if (a == "--seconds") {
            seconds = std::atof(v.c_str());
        } else if (a == "--stop-above") {
            stopAbove = std::atof(v.c_str());
        } else if (a == "--threads") {
            threads = std::atoi(v.c_str());
        } else {
            std::fprintf(stderr, "sync_load: unknown option %s\n", a.c_str());
            return 2;
        }
    }
    if (servers.empty() || levels.empty() || seconds <= 0 || seconds > 60 || threads < 1) {
        std::fprintf(stderr,
                     "usage: sync_load --server HOST:PORT [--server ...] --levels N,N,... "
                     "[--seconds S (at most 60)] [--threads T]\n");
        return 2;
    }
    std::sort(levels.begin(), levels.end());
    std::printf("save code: %zu bytes; %zu server(s)\n", SaveOf(1.0f).size(), servers.size());
    std::printf("%10s %10s %9s %7s %9s %9s %9s\n", "players", "uploads/s", "uploads", "errors",
                "p50 ms", "p99 ms", "max ms");
    std::fflush(stdout);
    std::vector<Player> players;
    for (long level : levels) {
        const size_t count = static_cast<size_t>(level);
        if (players.size() < count) {
            // Fewer kept-alive connections than server threads (16 by default): each holds one.
            CreatePlayers(players, count, servers, 12 * static_cast<int>(servers.size()));
        }
        // A health check on each server marks in its log where this level's uploads begin.
        for (const Server& s : servers) {
            httplib::Client(s.host, s.port).Get("/v1/health");
        }
        const LevelResult r = RunLevel(players, count, servers, seconds, threads);
        std::printf("%10zu %10.0f %9zu %7zu %9.2f %9.2f %9.2f\n", count,
                    static_cast<double>(count) / 60.0, r.requests, r.errors, r.p50, r.p99, r.max);
        std::fflush(stdout);
        if (stopAbove > 0 && r.p99 > stopAbove) {
            break;
        }
    }
    return 0;
}
