/*
 * Decodes PNG files with libpng's simplified interface into rows of four-byte RGBA pixels, and
 * answers questions about single pixels and areas, with everything outside the picture counting as
 * transparent.
 */
#include "PngImage.h"

#include <png.h>

#include <cstdio>

PngImage PngImage::load(const std::string& path) {
    PngImage img;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return img;
    // Must be set before PNG_IMAGE_SIZE, which works out the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> buffer(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr)) {
        png_image_free(&image);
        return img;
    }
    // Filled in only after a complete decode, so a failed load stays 0 by 0.
    img.width = static_cast<int>(image.width);
    img.height = static_cast<int>(image.height);
    img.rgba = std::move(buffer);
    return img;
}

uint8_t PngImage::alphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
}

uint32_t PngImage::rgbaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int PngImage::opaqueIn(int x, int y, int w, int h) const {
    int n = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (alphaAt(i, j) > 0) ++n;
    return n;
}
