// Every picture sheet holds, in the cells the tables and screens address, a
// drawn picture: each entity kind from its picNo as far as its offsets and
// action poses reach, the digit font, hearts, strips and the unlock icons. Rows
// must be exactly as wide as the cells per row, or every picture number after
// the first row would land on the wrong cell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Data/ActionInfoData.h"
#include "Data/CharaParamData.h"
#include "Data/LockInfoData.h"
#include "Master/CharaActionMaster.h"
#include "Master/CharaParamMaster.h"
#include "Master/LockInfoMaster.h"
#include "PngImage.h"

namespace {

constexpr int kMinPixels = 6;  // a drawn cell has at least this many visible pixels

std::string assetPath(const std::string& name) {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return std::string(dir && *dir ? dir : YF_DEFAULT_ASSET_DIR) + "/" + name;
}

const PngImage& sheet(const std::string& name) {
    static std::map<std::string, PngImage> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, PngImage::load(assetPath(name))).first;
    return it->second;
}

// The file is a literal, as the tables hold it: a std::string member made GCC 12
// at -O3 warn (wrongly) that the case tables below might use it uninitialised.
struct Grid {
    const char* file;
    int cellW, cellH, columns;
};

// Checks the sheet's row width and that cell n is inside and drawn.
void expectCellDrawn(const Grid& g, int n, const std::string& what) {
    const PngImage& img = sheet(g.file);
    ASSERT_TRUE(img.valid()) << g.file << " is missing or unreadable";
    ASSERT_EQ(img.width, g.cellW * g.columns)
        << g.file << " must hold exactly " << g.columns << " cells per row";
    const int x = (n % g.columns) * g.cellW, y = (n / g.columns) * g.cellH;
    ASSERT_LE(y + g.cellH, img.height)
        << g.file << " is too short for cell " << n << " (" << what << ")";
    EXPECT_GE(img.opaqueIn(x, y, g.cellW, g.cellH), kMinPixels)
        << g.file << " cell " << n << " (" << what << ") is empty";
}

std::vector<uint32_t> cellPixels(const Grid& g, int n) {
    const PngImage& img = sheet(g.file);
    std::vector<uint32_t> px;
    const int x0 = (n % g.columns) * g.cellW, y0 = (n / g.columns) * g.cellH;
    for (int y = y0; y < y0 + g.cellH; ++y)
        for (int x = x0; x < x0 + g.cellW; ++x) px.push_back(img.rgbaAt(x, y));
    return px;
}

int differingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int d = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) d += a[i] != b[i];
    return d;
}

// The sheet an entity kind is drawn from in battle, with its cell grid.
Grid gridOf(CHARA_ID id, const CharaParamData& p) {
    if (id <= CHARA_ALIEN) return {p.picFile, p.picSize, p.picSize, p.picColumns};
    if (id <= CHARA_ENEMY_LAST) return {"img/chara_zako.png", 20, 20, 25};
    return {"img/chara_bullet.png", 20, 20, 25};
}

// Offsets from picNo that the kind can show: its state offsets, the idle and
// aiming poses of kinds that have them, and both poses of every band's action.
std::set<int> offsetsOf(CHARA_ID id, const CharaParamData& p) {
    std::set<int> offsets{0, p.damagePicOffset, p.deathPicOffset};
    if (p.useAimPoses)
        for (int o = 1; o <= 8; ++o) offsets.insert(o);
    for (int band : {0, 1, 2, 3, 4, 5, -1}) {  // 5 and -1: the "other" bands of some sets
        ActionInfoData a;
        CharaActionMaster::setActionInfoData(id, static_cast<ARROW_ANGLE>(band), &a);
        offsets.insert(a.poseNo);
        offsets.insert(a.poseNo2);
    }
    // Player characters show picNo only through their poses; cell 0 may stay blank.
    if (p.useAimPoses) offsets.erase(0);
    return offsets;
}

}  // namespace

TEST(SheetCells, everyEntityKindHasEveryCellItsTablesReach) {
    for (int n = 1; n <= CHARA_ID_LAST; ++n) {
        const CHARA_ID id = static_cast<CHARA_ID>(n);
        CharaParamData p;
        CharaParamMaster::setCharaParamData(id, &p);
        const Grid g = gridOf(id, p);
        for (int offset : offsetsOf(id, p))
            expectCellDrawn(g, p.picNo + offset,
                            "CHARA_ID " + std::to_string(n) + " offset " + std::to_string(offset));
    }
}

TEST(SheetCells, characterPosesDifferFromOneAnother) {
    // Idle, hurt, fallen and the five aiming poses must each read differently.
    for (int n = 1; n <= CHARA_ALIEN; ++n) {
        CharaParamData p;
        CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(n), &p);
        const Grid g = gridOf(static_cast<CHARA_ID>(n), p);
        for (int a = 1; a <= 8; ++a)
            for (int b = a + 1; b <= 8; ++b)
                EXPECT_GE(differingPixels(cellPixels(g, p.picNo + a), cellPixels(g, p.picNo + b)),
                          8)
                    << g.file << ": poses " << a << " and " << b << " look alike";
    }
}

TEST(SheetCells, noTwoKindsShareOneLook) {
    // The idle picture of every character, and the resting cell of every enemy
    // and projectile with a cell of its own, differs from all the others.
    struct Look {
        std::string name;
        std::vector<uint32_t> px;
    };
    std::vector<Look> charas, shared;
    std::set<std::pair<std::string, int>> seen;
    for (int n = 1; n <= CHARA_ID_LAST; ++n) {
        CharaParamData p;
        CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(n), &p);
        const Grid g = gridOf(static_cast<CHARA_ID>(n), p);
        const int cell = p.picNo + (p.useAimPoses ? 1 : 0);
        if (!seen.insert({g.file, cell}).second) continue;  // kinds the tables put on one cell
        (n <= CHARA_ALIEN ? charas : shared)
            .push_back({"CHARA_ID " + std::to_string(n), cellPixels(g, cell)});
    }
    for (auto* group : {&charas, &shared})
        for (size_t i = 0; i < group->size(); ++i)
            for (size_t j = i + 1; j < group->size(); ++j)
                EXPECT_GE(differingPixels((*group)[i].px, (*group)[j].px), 20)
                    << (*group)[i].name << " and " << (*group)[j].name << " look the same";
}

TEST(SheetCells, widgetSheetsHoldTheirCells) {
    struct Case {
        Grid grid;
        std::vector<int> cells;
    };
    const Case cases[] = {
        {{"img/font_score.png", 8, 12, 16}, {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}},
        {{"img/deco_life.png", 13, 12, 3}, {0, 1, 2}},
        {{"img/deco_mode.png", 43, 7, 1}, {0, 1, 2, 3}},
        {{"img/effect_hole.png", 24, 24, 2}, {0, 1}},
        {{"img/deco_finger.png", 17, 20, 2}, {0, 1}},
        {{"img/deco_meter_bar.png", 6, 14, 2}, {0, 1}},
        {{"img/deco_obj.png", 30, 30, 8},
         {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {{"img/chara_shadow.png", 14, 6, 1}, {0}},
        {{"img/deco_heart_plus.png", 15, 12, 1}, {0}},
        {{"img/deco_new_record.png", 48, 7, 1}, {0}},
        {{"img/deco_tutorial.png", 43, 7, 1}, {0}},
        {{"img/deco_title_eng.png", 200, 26, 1}, {0}},
        {{"img/deco_title_jpn.png", 133, 22, 1}, {0}},
    };
    for (const Case& c : cases)
        for (int n : c.cells) expectCellDrawn(c.grid, n, "cell " + std::to_string(n));
}

TEST(SheetCells, wholePicturesAreExactlyOneCell) {
    // These are shown whole (no picture number is ever set), so any extra cell would show too.
    struct Case {
        const char* file;
        int w, h;
    };
    for (const Case& c :
         {Case{"img/deco_title_eng.png", 200, 26}, Case{"img/deco_title_jpn.png", 133, 22},
          Case{"img/deco_tutorial.png", 43, 7}, Case{"img/deco_new_record.png", 48, 7},
          Case{"img/deco_heart_plus.png", 15, 12}, Case{"img/chara_shadow.png", 14, 6}}) {
        const PngImage& img = sheet(c.file);
        EXPECT_EQ(img.width, c.w) << c.file;
        EXPECT_EQ(img.height, c.h) << c.file;
    }
}

TEST(SheetCells, blankScoreDigitIsEmptyAndDigitsDiffer) {
    const Grid font{"img/font_score.png", 8, 12, 16};
    const PngImage& img = sheet(font.file);
    ASSERT_TRUE(img.valid());
    EXPECT_EQ(img.opaqueIn(0, 0, 8, 12), 0) << "picture 0 stands for a leading blank";
    for (int a = 16; a <= 26; ++a)
        for (int b = a + 1; b <= 26; ++b)
            EXPECT_GT(differingPixels(cellPixels(font, a), cellPixels(font, b)), 4)
                << a << " vs " << b;
}

TEST(SheetCells, everyUnlockEntryHasALockedAndAnOpenIcon) {
    const Grid icons{"img/other_lock_list.png", 20, 20, 12};
    for (int id = LOCK_STAGE1; id <= LOCK_CHARA_ALIEN; ++id) {
        LockInfoData info;
        LockInfoMaster::setLockInfoData(static_cast<LOCK_ID>(id), &info, true);
        expectCellDrawn(icons, info.picNo, "LOCK_ID " + std::to_string(id) + " locked");
        expectCellDrawn(icons, info.picNo + 1, "LOCK_ID " + std::to_string(id) + " open");
        EXPECT_GE(differingPixels(cellPixels(icons, info.picNo), cellPixels(icons, info.picNo + 1)),
                  20)
            << "LOCK_ID " << id << ": locked and open icons look alike";
    }
}
