#include "engine/store/SavePath.hpp"

#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {
// As many links as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;
}  // namespace

std::string SavePath::Resolve(const std::string& path) {
    std::error_code ec;
    fs::path at = path;
    for (int links = 0; links < kMaxLinks && fs::is_symlink(fs::symlink_status(at, ec)); ++links) {
        const fs::path target = fs::read_symlink(at, ec);
        if (ec) {
            return path;
        }
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    const fs::path real = fs::weakly_canonical(at, ec);
    return ec ? path : real.string();
}

}  // namespace eng
