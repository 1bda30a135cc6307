/*
 * Paints one 16 x 16 picture in base(), layer over layer with later strokes on top, and copies it
 * enlarged onto the middle of a square canvas of the wanted size. The picture is rebuilt for each
 * call, so nothing is shared between sizes.
 */
#include "tools/assetgen/IconArt.h"

namespace {

Canvas base() {
    Canvas c(16, 16);
    const Rgba tile(38, 52, 110);
    const Rgba edge(20, 26, 60);
    const Rgba wood(150, 92, 40);
    const Rgba woodLight(196, 132, 66);
    const Rgba band(235, 225, 200);
    const Rgba stone(220, 56, 48);
    // A tile with cut corners.
    c.rect(1, 0, 14, 16, tile);
    c.rect(0, 1, 16, 14, tile);
    c.frame(1, 0, 14, 1, edge);
    c.frame(1, 15, 14, 1, edge);
    c.frame(0, 1, 1, 14, edge);
    c.frame(15, 1, 1, 14, edge);
    // The fork: a handle and two prongs.
    c.rect(7, 9, 2, 6, wood);
    c.put(7, 9, woodLight);
    c.line(7, 9, 4, 4, wood, 2);
    c.line(8, 9, 11, 4, wood, 2);
    c.put(4, 3, woodLight);
    c.put(11, 3, woodLight);
    // The band pulled back with the stone in it.
    c.line(4, 4, 7, 7, band);
    c.line(11, 4, 8, 7, band);
    c.disc(7.5f, 7.0f, 1.6f, stone);
    c.put(7, 6, Rgba(255, 160, 150));
    return c;
}

}  // namespace

const std::vector<int>& IconArt::sizes() {
    static const std::vector<int> all{16, 22, 24, 32, 48, 64, 128, 256, 512};
    return all;
}

Canvas IconArt::draw(int size) {
    const Canvas art = base();
    Canvas out(size, size);
    // Whole-number scale, at least 1: 48 gives scale 3 and offset 0, while 24 gives scale 1 and
    // offset 4, which leaves a 4-pixel border.
    const int scale = size / 16 > 0 ? size / 16 : 1;
    const int offset = (size - 16 * scale) / 2;
    out.blit(art, offset, offset, scale);
    return out;
}
