#pragma once
// One glyph of a dot font as the font tools hand it around: its character, its
// advance in dots and up to 16 rows of up to 16 dots (bit 15 is the left dot).
// Plain data only; drawing and file writing live elsewhere.

#include <array>
#include <cstdint>

struct DotGlyph {
    static constexpr int kMaxDots = 16;
    uint32_t code = 0;                      // Unicode code point
    int advance = 0;                        // in dots
    std::array<uint16_t, kMaxDots> rows{};  // row 0 is the top of the em box

    bool dot(int x, int y) const {
        return x >= 0 && x < kMaxDots && y >= 0 && y < kMaxDots &&
               ((rows[y] >> (15 - x)) & 1u) != 0;
    }
    void set(int x, int y, bool on) {
        if (x < 0 || x >= kMaxDots || y < 0 || y >= kMaxDots) return;
        const uint16_t bit = static_cast<uint16_t>(1u << (15 - x));
        rows[y] = static_cast<uint16_t>(on ? (rows[y] | bit) : (rows[y] & ~bit));
    }
    // The widest column that holds a dot, plus one (0 for a blank glyph).
    int inkWidth() const {
        int w = 0;
        for (uint16_t r : rows)
            for (int x = 0; x < kMaxDots; ++x)
                if ((r >> (15 - x)) & 1u) w = x + 1 > w ? x + 1 : w;
        return w;
    }
};
