/*
 * Lays labelled pictures out in rows, left to right, on one canvas of a given width. A first pass
 * picks each scale and place, because the height is known only after the last row; a second pass
 * paints label, checker and picture.
 */
#include "tools/assetgen/ContactSheet.h"

#include <algorithm>

#include "tools/assetgen/PixelFont.h"

namespace {

constexpr int kPad = 6;
constexpr int kLabelH = 13;
constexpr int kLabelScale = 2;

// The scale never drops below 1, so a picture wider than the sheet keeps its own size.
int scaleFor(const Canvas& c, int width) {
    int s = c.width() <= 64 && c.height() <= 64 ? 3 : 2;
    while (s > 1 && c.width() * s + 2 * kPad > width) --s;
    return s;
}

}  // namespace

Canvas ContactSheet::compose(const std::vector<Entry>& entries, int width) {
    struct Place {
        int x, y, s;
    };
    std::vector<Place> places;
    int x = kPad, y = kPad, rowH = 0;
    for (const Entry& e : entries) {
        const int s = scaleFor(*e.canvas, width);
        const int w = std::max(e.canvas->width() * s, PixelFont::measure(e.label, kLabelScale));
        const int h = e.canvas->height() * s + kLabelH;
        // Without the x > kPad test, an entry too wide for the sheet would leave an empty row
        // above itself when it already stands at the left edge.
        if (x + w + kPad > width && x > kPad) {
            x = kPad;
            y += rowH + kPad;
            rowH = 0;
        }
        places.push_back({x, y, s});
        x += w + kPad;
        rowH = std::max(rowH, h);
    }
    Canvas sheet(width, y + rowH + kPad);
    sheet.fill(Rgba(196, 200, 206));
    for (size_t i = 0; i < entries.size(); ++i) {
        const Place& p = places[i];
        const Canvas& c = *entries[i].canvas;
        PixelFont::draw(sheet, p.x, p.y, entries[i].label, Rgba(30, 30, 40), kLabelScale);
        // a checker under the picture shows where it is transparent
        for (int yy = 0; yy < c.height() * p.s; ++yy)
            for (int xx = 0; xx < c.width() * p.s; ++xx)
                sheet.put(p.x + xx, p.y + kLabelH + yy,
                          ((xx / 8 + yy / 8) % 2) ? Rgba(230, 230, 236) : Rgba(214, 214, 222));
        sheet.blit(c, p.x, p.y + kLabelH, p.s);
    }
    return sheet;
}
