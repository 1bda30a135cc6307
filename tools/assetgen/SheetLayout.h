#pragma once
// Which cells of which sheet each entity kind needs, read from the game's own
// parameter and action tables, and what each cell must show. The art modules
// draw from this; it draws nothing itself.

#include <string>
#include <vector>

#include "Data/ActionInfoData.h"
#include "Data/GameIds.h"

class SheetLayout {
public:
    enum class Role { IDLE, HURT, DEAD, AIM, ACTION };

    struct Cell {
        int offset = 0;  // from the kind's picNo
        Role role = Role::IDLE;
        int band = 2;   // aim band for AIM and ACTION
        int frame = 0;  // 0 first pose, 1 second pose of an action
        ActionInfoData::ACTION_TYPE type = ActionInfoData::ACTION_NORMAL;
    };

    struct Kind {
        CHARA_ID id = CHARA_NONE;
        std::string sheet;  // "img/..."
        int cellSize = 20;
        int columns = 25;
        int picNo = 0;
        std::vector<Cell> cells;  // sorted by offset, one entry per offset
        int highestOffset() const { return cells.empty() ? 0 : cells.back().offset; }
    };

    // Every kind from 1 to 127 as drawn in battle: player characters on their
    // own sheets, enemies on the enemy sheet, projectiles on the projectile sheet.
    static std::vector<Kind> allKinds();
    static Kind kindOf(CHARA_ID id);
};
