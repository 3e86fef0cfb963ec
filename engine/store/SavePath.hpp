#pragma once
#include <string>

namespace eng {

// Where a save really is: the file at the end of any symbolic links, with the folders' links
// resolved too, so that every name of one save means one file to lock, read and write.
class SavePath {
public:
    // The real path of the save named `path`. A link whose file is missing gives the path the
    // link points to, where the save will be made; a path that cannot be resolved is returned
    // as it is.
    static std::string Resolve(const std::string& path);
};

}  // namespace eng
