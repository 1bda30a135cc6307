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
    // Sets *ok to false (and says why on stderr) when a word has a character the
    // pixel font lacks or does not fit its picture, instead of drawing it short.
    static std::vector<Picture> drawAll(bool* ok);
};
