#pragma once
// The thirty player characters: one look per character (colours, headgear,
// weapon, build) and the poses of a character sheet (idle, hurt, fallen, five
// aiming poses, action poses) drawn from it. It paints cells; it knows nothing
// of files.

#include "Data/GameIds.h"
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/SheetLayout.h"

class CharaArt {
public:
    // The whole sheet of a player character, sized for its highest cell.
    static Canvas drawSheet(const SheetLayout::Kind& kind);
    // One 32 x 32 cell at (x, y) of `canvas`.
    static void drawCell(Canvas& canvas, int x, int y, CHARA_ID id, const SheetLayout::Cell& cell);
    // A 20 x 20 portrait for the unlock list; `open` false gives the locked look.
    static void drawIcon(Canvas& canvas, int x, int y, CHARA_ID id, bool open);
};
