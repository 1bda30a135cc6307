#pragma once
// Writes a Canvas as an 8-bit RGBA PNG through libpng. No time stamp or text
// chunk is written, so the same canvas always gives the same bytes.

#include <string>

#include "tools/assetgen/Canvas.h"

class PngWriter {
public:
    // False (with a line on stderr) when the file cannot be written.
    static bool write(const Canvas& canvas, const std::string& path);
};
