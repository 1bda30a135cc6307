#pragma once
// Every picture that is not an entity sheet: the buttons in their on and off
// looks with their words, the digit font, hearts, shadows, the arrival hole,
// decorations, the finger, the label strips, the titles and the unlock icons.

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

class UiArt {
public:
    struct Picture {
        std::string file;  // "img/..."
        Canvas canvas;
    };
    static std::vector<Picture> drawAll();
};
