// Every text the game shows stands inside its board and the canvas, in both
// languages: each screen (title, options, exit confirmation, the unlock list
// scrolled top to bottom, each mode's setup and its result panels, the
// tutorial's lessons) is written out as --dump-tree writes it, and every
// shown label's laid-out lines ("textBounds", measured with the real fonts)
// are mapped onto the canvas and checked against the board behind them.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Data/Global.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "scenes/BattleBossRush.h"
#include "scenes/BattleEndless.h"
#include "scenes/BattleFree.h"
#include "scenes/BattleQuest.h"
#include "scenes/BattleStage.h"
#include "scenes/BattleTutorial.h"
#include "scenes/ExitConfirm.h"
#include "scenes/LockList.h"
#include "scenes/MenuTestSupport.h"
#include "scenes/ModeSceneTest.h"
#include "scenes/Option.h"
#include "scenes/Title.h"

namespace {

using nlohmann::json;

constexpr double kCanvasW = 200.0;
constexpr double kCanvasH = 300.0;
constexpr double kSlack = 0.01;  // points; sums of float positions

struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Affine then(const Affine& local) const {  // this * local
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    void apply(double x, double y, double& ox, double& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
};

struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack &&
               y1 <= o.y1 + kSlack;
    }
    bool holds(double x, double y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
    bool meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    std::string text() const {
        std::ostringstream s;
        s << "(" << x0 << ", " << y0 << ")-(" << x1 << ", " << y1 << ")";
        return s.str();
    }
};

// The node's own transform, as the engine builds it.
Affine localOf(const json& n) {
    const double px = n["position"][0], py = n["position"][1];
    const double ax = n["anchor"][0].get<double>() * n["size"][0].get<double>();
    const double ay = n["anchor"][1].get<double>() * n["size"][1].get<double>();
    const double sx = n["scale"][0], sy = n["scale"][1];
    const double radians = -n["rotation"].get<double>() * M_PI / 180.0;
    Affine t;
    t.a = std::cos(radians) * sx;
    t.b = std::sin(radians) * sx;
    t.c = -std::sin(radians) * sy;
    t.d = std::cos(radians) * sy;
    const double ox = n["ignoresAnchor"].get<bool>() ? px + ax : px;
    const double oy = n["ignoresAnchor"].get<bool>() ? py + ay : py;
    t.tx = ox - (t.a * ax + t.c * ay);
    t.ty = oy - (t.b * ax + t.d * ay);
    return t;
}

Box boxOf(const Affine& world, double x, double y, double w, double h) {
    Box b{1e9, 1e9, -1e9, -1e9};
    const double xs[2] = {x, x + w}, ys[2] = {y, y + h};
    for (double cx : xs)
        for (double cy : ys) {
            double wx, wy;
            world.apply(cx, cy, wx, wy);
            b.x0 = std::min(b.x0, wx);
            b.y0 = std::min(b.y0, wy);
            b.x1 = std::max(b.x1, wx);
            b.y1 = std::max(b.y1, wy);
        }
    return b;
}

bool isBackground(const json& n) {
    const std::string kind = n["kind"];
    return kind == "LayerColor" || kind == "LayerGradient" || kind == "Sprite";
}

// A shown label's lines on the canvas, with the board behind them, if any.
struct PlacedLabel {
    std::string path;  // child indices from the root: the same node in two dumps
    std::string text;
    Box lines;  // the laid-out lines, canvas points
    Box own;    // the label's own box, canvas points
    bool boxed = false;
    bool scrolled = false;  // inside a scroll view: it may stand above or below the canvas
    bool hasBoard = false;
    Box board;
};

void collectLabels(const json& n, const Affine& parentWorld, int parentOpacity, bool scrolled,
                   const json* parent, const std::string& path, std::vector<PlacedLabel>& out) {
    if (!n["visible"].get<bool>()) return;
    const int opacity = parentOpacity * n["opacity"].get<int>() / 255;
    if (opacity == 0) return;
    const Affine world = parentWorld.then(localOf(n));
    if (n["kind"] == "Label" && !n["text"].get<std::string>().empty()) {
        const json& tb = n["textBounds"];
        PlacedLabel l;
        l.path = path;
        l.text = n["text"];
        l.lines = boxOf(world, tb[0], tb[1], tb[2], tb[3]);
        l.own = boxOf(world, 0, 0, n["size"][0], n["size"][1]);
        l.boxed = tb[0].get<double>() != 0 || tb[2].get<double>() != n["size"][0].get<double>();
        l.scrolled = scrolled;
        // Its board: the largest picture or colour layer beside it that holds
        // the label's anchor.
        double ax, ay;
        world.apply(n["anchor"][0].get<double>() * n["size"][0].get<double>(),
                    n["anchor"][1].get<double>() * n["size"][1].get<double>(), ax, ay);
        double bestArea = 0;
        if (parent != nullptr) {
            for (const json& sibling : (*parent)["children"]) {
                if (&sibling == &n || !isBackground(sibling) || !sibling["visible"].get<bool>())
                    continue;
                const Box b = boxOf(parentWorld.then(localOf(sibling)), 0, 0, sibling["size"][0],
                                    sibling["size"][1]);
                const double area = (b.x1 - b.x0) * (b.y1 - b.y0);
                if (b.holds(ax, ay) && area > bestArea) {
                    l.board = b;
                    l.hasBoard = true;
                    bestArea = area;
                }
            }
        }
        out.push_back(l);
    }
    const bool inScroll = scrolled || n["kind"] == "ScrollView";
    int i = 0;
    for (const json& child : n["children"])
        collectLabels(child, world, opacity, inScroll, &n, path + "/" + std::to_string(i++), out);
}

// What is wrong with a label at rest, one line each. Across, its lines stay
// inside its board and the canvas. Up and down the game's boards are as tall
// as their lines and the lines' em boxes may touch past a board's edge, so
// there the lines must stand centred within the board and be no taller than
// it; a wrapped box must hold all its lines.
std::vector<std::string> problemsOf(const PlacedLabel& l) {
    std::vector<std::string> out;
    const std::string what = "\"" + l.text + "\" at " + l.lines.text();
    const Box canvas{0, 0, kCanvasW, kCanvasH};
    if (!l.lines.meets(canvas)) return out;  // parked off screen or scrolled away: not shown
    const bool across = l.lines.x0 >= -kSlack && l.lines.x1 <= kCanvasW + kSlack;
    const bool upDown = l.scrolled || (l.lines.y0 >= -kSlack && l.lines.y1 <= kCanvasH + kSlack);
    if (!across || !upDown) out.push_back(what + " leaves the canvas");
    if (l.hasBoard) {
        const Box& b = l.board;
        const double middle = (l.lines.y0 + l.lines.y1) / 2;
        if (l.lines.x0 < b.x0 - kSlack || l.lines.x1 > b.x1 + kSlack || middle < b.y0 ||
            middle > b.y1 || l.lines.y1 - l.lines.y0 > b.y1 - b.y0 + kSlack)
            out.push_back(what + " leaves its board " + b.text());
    }
    if (l.boxed && (l.lines.y0 < l.own.y0 - kSlack || l.lines.y1 > l.own.y1 + kSlack))
        out.push_back(what + " has more lines than its box " + l.own.text() + " holds");
    return out;
}

class LabelFitTest : public ModeSceneTest {
protected:
    void SetUp() override {
        const std::string dir = testAssetDir();
        if (dir.empty() || !std::filesystem::exists(dir + "/fonts/RE120v.ttf"))
            GTEST_SKIP() << "the game's fonts are not built (the assets target)";
    }

    std::vector<PlacedLabel> dumpLabels() {
        std::vector<PlacedLabel> labels;
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running == nullptr) return labels;
        collectLabels(json::parse(dumpTree(running)), Affine{}, 255, false, nullptr, "", labels);
        return labels;
    }

    // The running scene as --dump-tree writes it, checked; `where` names the
    // screen. Labels still sliding in or out (moved in the last frames) are
    // passing by, not standing, and are left to the dump where they stop.
    void checkScreen(const std::string& where) {
        ASSERT_NE(engine::Director::getInstance()->getRunningScene(), nullptr) << where;
        const std::vector<PlacedLabel> before = dumpLabels();
        platform.run(3, kFrame);
        const std::vector<PlacedLabel> now = dumpLabels();
        ++screens;
        for (const PlacedLabel& l : now) {
            bool still = false;
            for (const PlacedLabel& b : before) {
                still = still || (b.path == l.path && std::fabs(b.lines.x0 - l.lines.x0) < kSlack &&
                                  std::fabs(b.lines.y0 - l.lines.y0) < kSlack);
            }
            if (!still) continue;
            ++labelsChecked;
            for (const std::string& p : problemsOf(l))
                ADD_FAILURE() << language << ", " << where << ": " << p;
        }
    }

    void fightAndFall(BattleBase* s, int fightTag) {
        ASSERT_TRUE(menutest::press(s, fightTag));
        platform.step(kFrame);
        ASSERT_TRUE(nextSecond(s));
        playerOf(s).setDeathState();
        ASSERT_TRUE(nextSecond(s));
        settle();
    }

    void walkEveryScreen() {
        start<Title>(Title::scene());
        checkScreen("title");
        settle();
        checkScreen("title, settled");
        start<Option>(Option::scene());
        checkScreen("options");
        start<ExitConfirm>(ExitConfirm::scene());
        checkScreen("exit confirmation");

        // Every unlock board: the list of a player who has cleared every stage on HARD.
        SaveData& save = Global::instance()->saveData;
        save.updateRecord(SaveData::RECORD_STAGE1_HARD, 120);
        save.updateRecord(SaveData::RECORD_STAGE2_HARD, 130);
        save.updateRecord(SaveData::RECORD_STAGE3_HARD, 140);
        Global::instance()->updateCacheProFlg();
        LockList* list = start<LockList>(LockList::scene());
        ASSERT_NE(list, nullptr);
        engine::ScrollView* view = list->getScrollView();
        const engine::Vec2 low = view->minContainerOffset(), high = view->maxContainerOffset();
        for (float y = low.y;; y = std::min(high.y, y + 150.0f)) {
            view->setContentOffset({low.x, y});
            checkScreen("unlock list at offset " + std::to_string(static_cast<int>(y)));
            if (y >= high.y) break;
        }

        BattleStage* stage = start<BattleStage>(BattleStage::scene(EncountMaster::STAGE_1));
        ASSERT_NE(stage, nullptr);
        settle();
        checkScreen("stage 1, best times");
        fightAndFall(stage, BattleStage::kTagFightButton);
        checkScreen("stage 1, defeat panel");

        stage = start<BattleStage>(BattleStage::scene(EncountMaster::STAGE_1));
        settle();
        ASSERT_TRUE(menutest::press(stage, BattleStage::kTagFightButton));
        keepPlayerSafe(stage);
        for (int i = 0; i < 200 && stage->getStageState() != BattleStage::STAGE_STATE_BOSS_FIGHT;
             ++i) {
            ASSERT_TRUE(nextSecond(stage));
            clearMobs(stage);
        }
        enemyOf(stage).setDeathState();
        ASSERT_TRUE(nextSecond(stage));
        settle();
        ASSERT_EQ(stage->getStageState(), BattleStage::STAGE_STATE_CLEARED);
        checkScreen("stage 1, clear panel with a new record");

        BattleEndless* endless = start<BattleEndless>(BattleEndless::scene());
        settle();
        checkScreen("endless, scores");
        fightAndFall(endless, BattleEndless::kTagFightButton);
        checkScreen("endless, defeat panel");

        BattleBossRush* rush = start<BattleBossRush>(BattleBossRush::scene());
        settle();
        checkScreen("boss rush, best");
        fightAndFall(rush, BattleBossRush::kTagFightButton);
        checkScreen("boss rush, defeat panel");

        BattleQuest* quest = start<BattleQuest>(BattleQuest::scene());
        settle();
        checkScreen("quest, board");
        fightAndFall(quest, BattleQuest::kTagFight);
        checkScreen("quest, defeat panel");

        // The clear panels: every boss of the rush beaten, every enemy of a quest.
        rush = start<BattleBossRush>(BattleBossRush::scene());
        settle();
        ASSERT_TRUE(menutest::press(rush, BattleBossRush::kTagFightButton));
        keepPlayerSafe(rush);
        for (int sec = 0; sec < 60 && !rush->isClearFlg(); ++sec) {
            ASSERT_TRUE(nextSecond(rush));
            if (enemyOf(rush).charaId != CHARA_NONE && enemyOf(rush).life > 0) {
                rush->getDataManager().killNum += 1;
                enemyOf(rush).setDeathState();
            }
        }
        ASSERT_TRUE(rush->isClearFlg());
        settle();
        checkScreen("boss rush, clear panel");

        quest = start<BattleQuest>(BattleQuest::scene());
        settle();
        ASSERT_TRUE(menutest::press(quest, BattleQuest::kTagFight));
        keepPlayerSafe(quest);
        for (int sec = 0; sec < 200 && !quest->getIsClear(); ++sec) {
            BattleDataManager& dm = quest->getDataManager();
            for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i)
                if (dm.charaData[i].charaId != CHARA_NONE) dm.charaData[i].setDeathState();
            if (enemyOf(quest).charaId != CHARA_NONE) enemyOf(quest).setDeathState();
            ASSERT_TRUE(nextSecond(quest));
        }
        ASSERT_TRUE(quest->getIsClear());
        settle();
        checkScreen("quest, clear panel");

        start<BattleFree>(BattleFree::scene());
        settle();
        checkScreen("free battle");

        BattleTutorial* tutorial = start<BattleTutorial>(BattleTutorial::scene());
        ASSERT_NE(tutorial, nullptr);
        for (int sec = 0; sec < 12; ++sec) {
            ASSERT_TRUE(nextSecond(tutorial));
            checkScreen("tutorial, second " + std::to_string(sec + 1));
        }
    }

    std::string language;
    int screens = 0;
    int labelsChecked = 0;
};

}  // namespace

TEST_F(LabelFitTest, everyLabelOfEveryScreenStaysOnItsBoardInEnglish) {
    language = "English";
    Global::instance()->englishFlg = true;
    walkEveryScreen();
    EXPECT_GT(screens, 20) << "the walk stopped early";
    EXPECT_GT(labelsChecked, 200);
}

TEST_F(LabelFitTest, everyLabelOfEveryScreenStaysOnItsBoardInJapanese) {
    language = "Japanese";
    Global::instance()->englishFlg = false;
    walkEveryScreen();
    EXPECT_GT(screens, 20) << "the walk stopped early";
    EXPECT_GT(labelsChecked, 200);
}
