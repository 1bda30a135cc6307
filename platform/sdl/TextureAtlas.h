#pragma once
// Places rectangles of pictures and text in one square texture, in shelves
// (rows of one height), each with a border of one free texel so that
// sampling never reaches a neighbour. Released places are handed out again
// to rectangles that fit them. Pure arithmetic: it owns no texture.

#include <optional>
#include <vector>

namespace sdl {

class TextureAtlas {
public:
    struct Place {
        int x = 0;  // the rectangle's own top-left texel, inside its border
        int y = 0;
        int width = 0;
        int height = 0;
    };

    explicit TextureAtlas(int size = 0) : side(size) {}

    int size() const { return side; }
    // A place for a width x height rectangle, or none when the atlas is full
    // (or the rectangle larger than it).
    std::optional<Place> place(int width, int height);
    // Gives a place back; later rectangles of its size or smaller reuse it.
    void release(const Place& p);
    void clear();
    // Texels handed out and not released, borders included.
    long long usedTexels() const { return used; }

private:
    struct Slot {
        int x = 0;
        int width = 0;  // with its border
    };
    struct Shelf {
        int y = 0;
        int height = 0;  // with its border
        int nextX = 0;
        std::vector<Slot> freed;
    };

    int side = 0;
    int nextShelfY = 0;
    long long used = 0;
    std::vector<Shelf> shelves;
};

}  // namespace sdl
