// The program's icon: every size a desktop icon theme holds, square, with
// the tile filling it (22 and 24 keep the 16-pixel art centred with a
// margin, as those theme sizes expect) and the sizes that are whole
// multiples of 16 the same picture scaled exactly.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PngImage.h"
#include "tools/assetgen/IconArt.h"

namespace {

std::filesystem::path iconFile(int size) {
    const char* env = std::getenv("YF_ASSET_DIR");
    const std::filesystem::path dir = env != nullptr && *env != '\0' ? env : YF_DEFAULT_ASSET_DIR;
    return dir / "icon" / ("yarrowfell_" + std::to_string(size) + ".png");
}

}  // namespace

TEST(IconFiles, everyThemeSizeIsWrittenSquareAndFilled) {
    ASSERT_EQ(IconArt::sizes().front(), 16);
    ASSERT_EQ(IconArt::sizes().back(), 512);
    for (int size : IconArt::sizes()) {
        const PngImage icon = PngImage::load(iconFile(size).string());
        ASSERT_TRUE(icon.valid()) << iconFile(size);
        EXPECT_EQ(icon.width, size);
        EXPECT_EQ(icon.height, size);
        // The tile reaches the middle of every edge of its centred square,
        // more than two thirds of which show, and nothing lies outside it.
        const int scale = size / 16, art = 16 * scale, pad = (size - art) / 2;
        EXPECT_GT(icon.alphaAt(size / 2, pad), 0) << size;
        EXPECT_GT(icon.alphaAt(pad, size / 2), 0) << size;
        EXPECT_GT(icon.opaqueIn(pad, pad, art, art), art * art * 2 / 3) << size;
        EXPECT_EQ(icon.opaqueIn(0, 0, size, size), icon.opaqueIn(pad, pad, art, art)) << size;
    }
}

TEST(IconFiles, largerSizesAreTheSmallestScaledPixelForPixel) {
    const PngImage small = PngImage::load(iconFile(16).string());
    ASSERT_TRUE(small.valid());
    for (int size : {32, 64, 512}) {
        const PngImage big = PngImage::load(iconFile(size).string());
        ASSERT_TRUE(big.valid());
        const int k = size / 16;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(big.rgbaAt(x * k + k / 2, y * k + k / 2), small.rgbaAt(x, y))
                    << size << " at " << x << "," << y;
            }
        }
    }
}
