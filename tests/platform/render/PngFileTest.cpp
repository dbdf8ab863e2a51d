// PNG files: what is written reads back the same way up; bad files are refused with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngFile.h"

using namespace gr;

TEST(PngFileTest, BottomUpRowsAreWrittenUpright) {
    // Two rows: red at the bottom (first in memory, as GL reads them), blue on top.
    const std::uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const auto file = (std::filesystem::temp_directory_path() / "gunroad-png-test.png").string();
    std::string err;
    ASSERT_TRUE(PngFile::write(file, 2, 2, px, true, err)) << err;
    int w = 0, h = 0;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(PngFile::read(file, w, h, back, err)) << err;
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(back[2], 255) << "the file's first (top) row is blue";
    EXPECT_EQ(back[0], 0);
    EXPECT_EQ(back[8], 255) << "its second row red";
    std::filesystem::remove(file);
}

TEST(PngFileTest, NonPicturesAreRefused) {
    const auto file = (std::filesystem::temp_directory_path() / "gunroad-png-bad.png").string();
    std::ofstream(file) << "not a png";
    int w, h;
    std::vector<std::uint8_t> px;
    std::string err;
    EXPECT_FALSE(PngFile::read(file, w, h, px, err));
    EXPECT_FALSE(err.empty());
    EXPECT_FALSE(PngFile::read("/nonexistent/dir/x.png", w, h, px, err));
    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_FALSE(PngFile::readMemory(junk, sizeof junk, w, h, px, err));
    std::filesystem::remove(file);
}
