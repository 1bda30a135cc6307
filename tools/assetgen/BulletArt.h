#pragma once
// The projectiles on the shared sheet "img/chara_bullet.png" (20 x 20 cells):
// balls, beams, arrows, blasts and the odd thrown thing, each with its two
// flicker frames, centred where the kind's body circle sits. Paints cells only.

#include <vector>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/SheetLayout.h"

class BulletArt {
public:
    static Canvas drawSheet(const std::vector<SheetLayout::Kind>& kinds);
    static void drawCell(Canvas& canvas, int x, int y, CHARA_ID id, int frame);
};
