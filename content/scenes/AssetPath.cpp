/*
 * Keeps one changeable root folder and joins relative file names to it.
 */
#include "content/scenes/AssetPath.hpp"

namespace content {

namespace {
std::string& RootValue() {
    static std::string root = QF_ASSET_DIR;
    return root;
}
}  // namespace

const std::string& AssetPath::Root() {
    return RootValue();
}

void AssetPath::SetRoot(std::string root) {
    RootValue() = std::move(root);
}

std::string AssetPath::Of(std::string_view relative) {
    std::string path = RootValue();
    // A slash is added only where needed; an empty root leaves the relative path unchanged.
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    path += relative;
    return path;
}

}  // namespace content
