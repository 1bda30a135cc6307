#include "tools/assetgen/SheetLayout.h"

#include <algorithm>
#include <map>

#include "Data/CharaParamData.h"
#include "Master/CharaActionMaster.h"
#include "Master/CharaParamMaster.h"

namespace {

constexpr int kFirstEnemy = 31;
constexpr int kFirstBullet = 77;
constexpr int kLastKind = 127;

}  // namespace

SheetLayout::Kind SheetLayout::kindOf(CHARA_ID id) {
    CharaParamData param;
    CharaParamMaster::setCharaParamData(id, &param);
    Kind kind;
    kind.id = id;
    kind.picNo = param.picNo;
    const int n = static_cast<int>(id);
    if (n < kFirstEnemy) {
        kind.sheet = param.picFile;
        kind.cellSize = param.picSize;
        kind.columns = param.picColumns;
    } else {
        // Enemies and projectiles are drawn from the shared sheets whatever
        // their row names, so that is where their cells must be.
        kind.sheet = n < kFirstBullet ? "img/chara_zako.png" : "img/chara_bullet.png";
        kind.cellSize = 20;
        kind.columns = 25;
    }

    std::map<int, Cell> cells;
    auto claim = [&cells](int offset, Cell c) {
        if (offset < 0) return;
        c.offset = offset;
        cells.emplace(offset, c);  // the first claim of an offset wins
    };
    if (param.useAimPoses) {
        claim(1, {0, Role::IDLE});
        claim(2, {0, Role::HURT});
        claim(3, {0, Role::DEAD});
        for (int b = 0; b < 5; ++b) claim(4 + b, {0, Role::AIM, b});
        claim(0, {0, Role::IDLE});
    } else {
        claim(0, {0, Role::IDLE});
        claim(param.damagePicOffset, {0, Role::HURT});
        claim(param.deathPicOffset, {0, Role::HURT});
    }
    // Bands 0 to 4, then one value outside them: several sets answer "any other"
    // band with an action of its own.
    for (int b : {0, 1, 2, 3, 4, 5}) {
        ActionInfoData action;
        CharaActionMaster::setActionInfoData(id, static_cast<ARROW_ANGLE>(b), &action);
        const int band = b < 5 ? b : 2;
        claim(action.poseNo, {0, Role::ACTION, band, 0, action.actionType});
        claim(action.poseNo2, {0, Role::ACTION, band, 1, action.actionType});
    }
    // A sheet must not have holes between poses a later edit of the table may use.
    const int highest = cells.empty() ? 0 : cells.rbegin()->first;
    for (int o = 0; o <= highest; ++o) claim(o, {0, Role::ACTION, o % 5, o % 2});
    for (auto& [offset, cell] : cells) kind.cells.push_back(cell);
    return kind;
}

std::vector<SheetLayout::Kind> SheetLayout::allKinds() {
    std::vector<Kind> kinds;
    for (int n = 1; n <= kLastKind; ++n) kinds.push_back(kindOf(static_cast<CHARA_ID>(n)));
    return kinds;
}
