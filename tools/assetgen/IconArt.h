#pragma once
// The program's icon: one 16 x 16 pixel-art picture (a sling fork with its
// stone on a night-blue tile), scaled by whole numbers (and centred where a
// size is no multiple of 16) to every size desktops ask for. Draws only;
// main writes the files.

#include <vector>

#include "tools/assetgen/Canvas.h"

class IconArt {
public:
    IconArt() = delete;

    // The sizes a freedesktop icon theme holds, 16 to 512 pixels.
    static const std::vector<int>& sizes();
    // The icon at `size` x `size` pixels.
    static Canvas draw(int size);
};
