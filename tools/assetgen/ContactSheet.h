#pragma once
// One labelled picture holding every generated sheet, so that a person can look
// at the whole cast and all widgets at once. Only for looking: the game never
// loads it.

#include <string>
#include <vector>

#include "tools/assetgen/Canvas.h"

class ContactSheet {
public:
    struct Entry {
        std::string label;
        const Canvas* canvas;
    };
    // Small pictures are enlarged so that their pixels can be seen.
    static Canvas compose(const std::vector<Entry>& entries, int width);
};
