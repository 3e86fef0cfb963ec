#include "engine/render/PngWriter.hpp"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
}

// Writes `bytes` to a fresh file beside `path` and renames it over `path` once every byte is on
// disk, so a full disk leaves no broken or empty picture (and keeps an older one at `path`).
bool WriteWhole(const std::string& path, const std::string& bytes, std::string& error) {
    std::string temp = path + ".partial-XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "cannot write PNG file " + path + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    errno = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    int why = done == bytes.size() ? 0 : (errno != 0 ? errno : ENOSPC);
    // mkostemp makes the file private; a picture is for anyone to look at.
    if (why == 0 && (fchmod(fd, 0644) != 0 || fsync(fd) != 0)) {
        why = errno;
    }
    if (::close(fd) != 0 && why == 0) {
        why = errno;
    }
    if (why == 0 && std::rename(temp.c_str(), path.c_str()) != 0) {
        why = errno;
    }
    if (why != 0) {
        ::unlink(temp.c_str());
        error = "cannot write PNG file " + path + ": " + std::strerror(why);
        return false;
    }
    return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const RgbaImage& image, std::string& error) {
    if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) *
                                                  static_cast<size_t>(image.height) * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    // No per-row prediction filter: the game's flat colours compress better without one, and
    // skipping the writer's trial of every filter on every row makes it several times faster.
    stbi_write_force_png_filter = 0;
    std::string png;
    if (stbi_write_png_to_func(&Append, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        error = "cannot encode the PNG for " + path;
        return false;
    }
    return WriteWhole(path, png, error);
}

}  // namespace eng
