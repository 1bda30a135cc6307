#include "platform/sdl/TextureAtlas.h"

#include <algorithm>

namespace sdl {

namespace {
constexpr int kBorder = 1;
}

std::optional<TextureAtlas::Place> TextureAtlas::place(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const int w = width + 2 * kBorder;
    const int h = height + 2 * kBorder;
    if (w > side || h > side) return std::nullopt;
    const auto made = [&](int x, int y) {
        used += static_cast<long long>(w) * h;
        return Place{x + kBorder, y + kBorder, width, height};
    };
    // A shelf is reused for rectangles of up to its height that do not waste
    // more than half of it, so that short text does not fill tall rows.
    Shelf* best = nullptr;
    for (Shelf& s : shelves) {
        if (s.height < h || s.height > 2 * h) continue;
        for (size_t i = 0; i < s.freed.size(); ++i) {
            if (s.freed[i].width < w) continue;
            Slot& slot = s.freed[i];
            const int x = slot.x;
            slot.x += w;
            slot.width -= w;
            if (slot.width == 0) s.freed.erase(s.freed.begin() + static_cast<long>(i));
            return made(x, s.y);
        }
        if (s.nextX + w <= side && (best == nullptr || s.height < best->height)) best = &s;
    }
    if (best != nullptr) {
        const int x = best->nextX;
        best->nextX += w;
        return made(x, best->y);
    }
    if (nextShelfY + h > side) return std::nullopt;
    shelves.push_back({nextShelfY, h, w, {}});
    nextShelfY += h;
    return made(0, shelves.back().y);
}

void TextureAtlas::release(const Place& p) {
    const int x = p.x - kBorder;
    const int y = p.y - kBorder;
    const int w = p.width + 2 * kBorder;
    for (Shelf& s : shelves) {
        if (s.y != y) continue;
        used -= static_cast<long long>(w) * (p.height + 2 * kBorder);
        if (x + w == s.nextX) {
            s.nextX = x;  // the last one on the shelf: the shelf just gets shorter
        } else {
            s.freed.push_back({x, w});
        }
        // Freed slots at the shelf's end go back to its open part.
        bool merged = true;
        while (merged) {
            merged = false;
            for (size_t i = 0; i < s.freed.size(); ++i) {
                if (s.freed[i].x + s.freed[i].width == s.nextX) {
                    s.nextX = s.freed[i].x;
                    s.freed.erase(s.freed.begin() + static_cast<long>(i));
                    merged = true;
                    break;
                }
            }
        }
        return;
    }
}

void TextureAtlas::clear() {
    shelves.clear();
    nextShelfY = 0;
    used = 0;
}

}  // namespace sdl
