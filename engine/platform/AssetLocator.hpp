#pragma once
#include <string>
#include <vector>

namespace eng {

// Where the game's data files are, found from the binary's own place so the game runs from
// anywhere: next to an installed binary (<prefix>/share/quayforge), in an "assets" folder
// beside it, or in the source tree the binary was built from. QUAYFORGE_ASSETS, when set,
// names the folder outright.
class AssetLocator {
public:
    // The folder that holds `marker` (a file every asset folder has), or empty with `tried`
    // listing the folders looked in.
    static std::string Find(const std::string& marker, std::vector<std::string>& tried);
    // The folder the running binary is in, or empty when it cannot be told.
    static std::string ExecutableFolder();
};

}  // namespace eng
