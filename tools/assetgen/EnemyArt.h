#pragma once
// The minor enemies and bosses that live on the shared enemy sheet
// "img/chara_zako.png" (20 x 20 cells): one small creature per kind with its
// move frames and a hurt look. It paints cells only.

#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/SheetLayout.h"

class EnemyArt {
public:
    // Paints every cell of every enemy kind in `kinds` (others are skipped);
    // a cell already painted by an earlier kind is left as it is.
    static Canvas drawSheet(const std::vector<SheetLayout::Kind>& kinds);
    static void drawCell(Canvas& canvas, int x, int y, CHARA_ID id, const SheetLayout::Cell& cell);
};
