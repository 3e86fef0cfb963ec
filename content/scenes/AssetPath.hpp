#pragma once
#include <string>
#include <string_view>

namespace content {

// Where the game's data files live: the build's asset folder unless a tool or an installed
// build points elsewhere.
class AssetPath {
public:
    static const std::string& Root();
    static void SetRoot(std::string root);
    // The file at `relative` under the root, e.g. "economy/ecotable.json".
    static std::string Of(std::string_view relative);
};

}  // namespace content
