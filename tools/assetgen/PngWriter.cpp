/*
 * Copies a canvas into a PNG file row by row, through a buffer that holds one row of four bytes
 * per pixel. A libpng error jumps back to the setjmp branch, which frees the structs and closes
 * the file.
 */
#include "tools/assetgen/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

bool PngWriter::write(const Canvas& canvas, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot open %s for writing\n", path.c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The order of these tests matters: png_jmpbuf needs a valid png, so the null checks must come
    // before setjmp.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        std::fprintf(stderr, "assetgen: libpng failed on %s\n", path.c_str());
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width()),
                 static_cast<png_uint_32>(canvas.height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    const auto& px = canvas.pixels();
    std::vector<png_byte> row(static_cast<size_t>(canvas.width()) * 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            // Pixels are stored row after row from the top, so (x, y) is at y * width + x.
            const Rgba& c = px[static_cast<size_t>(y) * canvas.width() + x];
            png_byte* p = &row[static_cast<size_t>(x) * 4];
            // Fully transparent pixels carry no colour, which keeps files small.
            p[0] = c.a ? c.r : 0;
            p[1] = c.a ? c.g : 0;
            p[2] = c.a ? c.b : 0;
            p[3] = c.a;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a failed fclose counts as a failed
    // write.
    return std::fclose(file) == 0;
}
