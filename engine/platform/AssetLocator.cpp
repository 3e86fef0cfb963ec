/*
 * Builds a short list of candidate folders and returns the first that holds the marker file,
 * noting each folder it checks so that a failed search can be explained.
 */
#include "engine/platform/AssetLocator.hpp"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef QF_ASSET_DIR
#define QF_ASSET_DIR "assets"
#endif
#ifndef QF_INSTALLED_ASSETS
#define QF_INSTALLED_ASSETS "../share/quayforge"
#endif

namespace eng {

namespace fs = std::filesystem;

std::string AssetLocator::ExecutableFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

std::string AssetLocator::Find(const std::string& marker, std::vector<std::string>& tried) {
    std::vector<fs::path> candidates;
    // A non-empty override is the only candidate, so a wrong path fails instead of quietly falling
    // back to other assets.
    if (const char* chosen = std::getenv("QUAYFORGE_ASSETS"); chosen && *chosen) {
        candidates.emplace_back(chosen);
    } else {
        const std::string here = ExecutableFolder();
        if (!here.empty()) {
            candidates.push_back(fs::path(here) / QF_INSTALLED_ASSETS);
            candidates.push_back(fs::path(here) / "assets");
        }
        candidates.emplace_back(QF_ASSET_DIR);
    }
    for (const fs::path& folder : candidates) {
        std::error_code ec;
        // Turns /opt/game/bin/../share/quayforge into /opt/game/share/quayforge; on an error the
        // folder is used as built.
        const fs::path clean = fs::weakly_canonical(folder, ec);
        const fs::path use = ec ? folder : clean;
        tried.push_back(use.string());
        if (fs::is_regular_file(use / marker, ec)) {
            return use.string();
        }
    }
    return {};
}

}  // namespace eng
