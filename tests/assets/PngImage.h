#pragma once
// Reads a PNG written by the asset generator into RGBA pixels so that tests can
// check sizes and cells. A file that is missing or not a PNG gives an empty image.

#include <cstdint>
#include <string>
#include <vector>

class PngImage {
public:
    static PngImage load(const std::string& path);

    bool valid() const { return width > 0 && height > 0; }
    uint8_t alphaAt(int x, int y) const;
    uint32_t rgbaAt(int x, int y) const;
    // Pixels with alpha above zero inside the rectangle (clipped to the image).
    int opaqueIn(int x, int y, int w, int h) const;

    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};
