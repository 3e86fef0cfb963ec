// Pictures written whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/PngWriter.hpp"
#include "tests/support/TinyDisk.hpp"
#include "tests/unit/store/StoreTestDir.hpp"

namespace {

// Makes a square RGBA picture with 4 bytes per pixel. The cast comes first so that the product is
// computed as size_t rather than int.
eng::RgbaImage Picture(int side) {
    eng::RgbaImage image;
    image.width = side;
    image.height = side;
    image.rgba.resize(static_cast<size_t>(side) * side * 4);
    // Noise, so the PNG does not compress to nothing.
    unsigned state = 12345;
    // The start value is fixed, so every run gets the same picture. The byte is taken from bit 16
    // upwards because the low bits of such a generator repeat after a short cycle.
    for (auto& byte : image.rgba) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>(state >> 16);
    }
    return image;
}

TEST(PngWriter, AFullDiskIsAFailureAndLeavesNoBrokenFile) {
    qftest::TinyDisk disk(128);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "mounting a small disk needs root";
    }
    const std::string shot = disk.File("shot.png");
    std::string error;
    ASSERT_TRUE(eng::PngWriter::Write(shot, Picture(16), error)) << error;
    // The good picture is remembered before the disk fills up, so the failed overwrite can be
    // compared with it byte by byte.
    const std::string before = qftest::ReadBytes(shot);

    disk.Fill();
    // It used to say "written" and leave a file of 0 bytes in place of the picture.
    EXPECT_FALSE(eng::PngWriter::Write(shot, Picture(128), error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
    EXPECT_EQ(qftest::ReadBytes(shot), before);
    EXPECT_FALSE(eng::PngWriter::Write(disk.File("new.png"), Picture(128), error));
    EXPECT_FALSE(std::filesystem::exists(disk.File("new.png")));
    // A failed write must also clean up its temporary file.
    for (const auto& entry : std::filesystem::directory_iterator(disk.File(""))) {
        EXPECT_EQ(entry.path().string().find(".partial-"), std::string::npos) << entry.path();
    }
}

TEST(PngWriter, AFolderThatIsNotThereIsAFailure) {
    qftest::StoreTestDir dir;
    std::string error;
    EXPECT_FALSE(eng::PngWriter::Write(dir.File("none/shot.png"), Picture(4), error));
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
    EXPECT_TRUE(eng::PngWriter::Write(dir.File("shot.png"), Picture(4), error)) << error;
    // A PNG file starts with the byte 0x89 followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(qftest::ReadBytes(dir.File("shot.png")).substr(1, 3), "PNG");
}

}  // namespace
