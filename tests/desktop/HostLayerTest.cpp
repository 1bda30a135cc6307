// The desktop host's own layer: RANK opens a leaderboard panel with the
// board's name, its ten best local scores with their dates and the best
// marked, which only its close button or Escape closes and which takes every
// touch meanwhile; a battle stopped by its pause button gets the PAUSED veil,
// which lets touches through to the pause button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "platform/desktop/DesktopHostServices.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/PauseVeil.h"

namespace {

using desktop::DesktopHostServices;
using hostui::HostLayer;
using hostui::ScorePanel;

// Drives a HostLayer directly, through the host services or through the Director, and reads the
// result back from its node tree or from the headless renderer's quads. Tests feed it scores,
// touches or a pause probe; they call update() before reading what the probe changed, and step the
// platform before looking at drawn quads. The row checks find their nodes by the ScorePanel tags
// and compare the label texts below them.
std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

// Every label text under `n`, in drawing order.
void texts(const engine::Node* n, std::vector<std::string>& out) {
    // A node's own text goes in before its children's, which is why a row reads as rank, score,
    // date.
    if (const auto* l = dynamic_cast<const engine::Label*>(n)) out.push_back(l->getString());
    for (const engine::Node* c : n->getChildren()) texts(c, out);
}

class HostLayerTest : public ::testing::Test {
protected:
    HostLayerTest() : platform(assetDir()) {}
    // Runs before the members are destroyed, so the Director lets go of its state while the
    // platform and the layer still exist.
    ~HostLayerTest() override { engine::Director::getInstance()->reset(); }

    // The texts of row `i` of the first board: rank, score, date.
    std::vector<std::string> row(size_t i) {
        std::vector<std::string> out;
        // Takes the last child of the root as the panel, so this holds only while the panel is
        // open and nothing was added after it.
        const engine::Node* panel = layer->root()->getChildren().back();
        const engine::Node* board = panel->getChildByTag(ScorePanel::kTagBoard);
        if (board == nullptr) return out;
        // A missing row gives an empty vector just as a missing board does; the test uses that to
        // show that row 10 does not exist.
        if (const engine::Node* r = board->getChildByTag(ScorePanel::kTagRow + static_cast<int>(i)))
            texts(r, out);
        return out;
    }
    // Unlike row(), this needs the board to exist. The test calls it only after asserting that
    // row(i) has three texts.
    bool marked(size_t i) {
        const engine::Node* panel = layer->root()->getChildren().back();
        const engine::Node* r = panel->getChildByTag(ScorePanel::kTagBoard)
                                    ->getChildByTag(ScorePanel::kTagRow + static_cast<int>(i));
        return r != nullptr && r->getChildByTag(ScorePanel::kTagBestMark) != nullptr;
    }

    headless::HeadlessPlatform platform;
    std::unique_ptr<HostLayer> layer = std::make_unique<HostLayer>();
    // Declared after the layer and so destroyed before it: the raw pointer passed to setLayer()
    // stays valid for the host's whole life.
    DesktopHostServices host{""};
};

}  // namespace

TEST_F(HostLayerTest, rankOpensTheBoardWithItsTenBestScoresTheirDatesAndTheBestMarked) {
    host.setLayer(layer.get());
    const int64_t day = 86400;
    const int64_t start = 1798156800 + 43200;  // noon of a fixed day (UTC): that day in any zone
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(host.scores().post("yf.endless", std::to_string(100 + 37 * ((i * 5) % 12)),
                                       start + day * i));
    }
    host.postScoreCenter("yf.other", "99999");  // another board's score stays out
    EXPECT_FALSE(layer->isShown());
    host.showScoreCenter("yf.endless");
    ASSERT_TRUE(layer->isScorePanelOpen());
    ASSERT_TRUE(layer->isShown());

    std::vector<std::string> all;
    texts(layer->root(), all);
    EXPECT_NE(std::find(all.begin(), all.end(), "ENDLESS"), all.end()) << "the board's name";
    EXPECT_NE(std::find(all.begin(), all.end(),
                        std::string(hostui::HostWords::get(hostui::HostWords::Word::ThisComputer))),
              all.end());
    EXPECT_EQ(std::find(all.begin(), all.end(), "99999"), all.end());
    int64_t previous = INT64_MAX;
    for (size_t i = 0; i < 10; ++i) {
        const std::vector<std::string> r = row(i);
        ASSERT_EQ(r.size(), 3u) << "row " << i;
        EXPECT_EQ(r[0], std::to_string(i + 1));
        const int64_t score = std::stoll(r[1]);
        EXPECT_LE(score, previous) << "best first";
        previous = score;
        // Score 100 + 37 k was posted on day i with (i * 5) % 12 == k.
        int posted = 0;
        while ((posted * 5) % 12 != (score - 100) / 37) ++posted;
        EXPECT_EQ(r[2], ScorePanel::dateText(start + day * posted)) << "row " << i;
        EXPECT_EQ(marked(i), i == 0) << "only the best is marked, row " << i;
    }
    EXPECT_TRUE(row(10).empty()) << "ten rows, no more";
    EXPECT_EQ(ScorePanel::dateText(start), "2026-12-25");
    EXPECT_EQ(ScorePanel::dateText(0), "----------");
    EXPECT_EQ(ScorePanel::boardName("jp.app.yarrowfell_endless_novice"),
              "YARROWFELL ENDLESS NOVICE");
    EXPECT_EQ(ScorePanel::boardName("plain"), "PLAIN");
    EXPECT_EQ(ScorePanel::boardName("ends.with."), "ENDS.WITH.");
}

TEST_F(HostLayerTest, onlyTheCloseButtonOrEscapeClosesThePanelAndItTakesEveryTouch) {
    const engine::Vec2 close{ScorePanel::kCloseX + 5, ScorePanel::kCloseY + 5};
    const engine::Vec2 elsewhere{100, 200};
    layer->showScores("yf.board", {{"THIS COMPUTER", {{1, 50, 0, true}}}});

    EXPECT_TRUE(layer->touchBegan(elsewhere)) << "the game under it gets nothing";
    layer->touchEnded(elsewhere);
    EXPECT_TRUE(layer->isScorePanelOpen());
    // The press starts off the button and is let go on it; closing needs both ends of the touch on
    // the button.
    EXPECT_TRUE(layer->touchBegan(elsewhere));
    layer->touchEnded(close);
    EXPECT_TRUE(layer->isScorePanelOpen()) << "a press that began off the button";
    EXPECT_TRUE(layer->touchBegan(close));
    layer->touchEnded(close);
    EXPECT_FALSE(layer->isScorePanelOpen());
    EXPECT_FALSE(layer->touchBegan(close)) << "closed: touches are the game's again";

    // Even without any board to list, the panel opens and has to be closed.
    layer->showScores("yf.board", {});
    EXPECT_TRUE(layer->backPressed());
    EXPECT_FALSE(layer->isScorePanelOpen());
    EXPECT_FALSE(layer->backPressed()) << "the next Escape is the game's back button";
}

TEST_F(HostLayerTest, theVeilShowsWhileThePauseButtonHoldsTheBattleAndLetsTouchesThrough) {
    bool paused = false;
    layer->setPausedProbe([&paused] { return paused; });
    layer->update(0.016f);
    EXPECT_FALSE(layer->isShown());
    paused = true;
    layer->update(0.016f);
    EXPECT_TRUE(layer->isVeilShown());
    EXPECT_TRUE(layer->isShown());
    std::vector<std::string> all;
    texts(layer->root(), all);
    EXPECT_NE(std::find(all.begin(), all.end(),
                        std::string(hostui::HostWords::get(hostui::HostWords::Word::Paused))),
              all.end());
    EXPECT_FALSE(layer->touchBegan({68, 282})) << "the pause button under it resumes";

    layer->showScores("yf.board", {});
    layer->update(0.016f);
    EXPECT_FALSE(layer->isVeilShown()) << "the panel is over everything";
    layer->closeScores();
    layer->update(0.016f);
    EXPECT_TRUE(layer->isVeilShown());
    paused = false;
    layer->update(0.016f);
    EXPECT_FALSE(layer->isShown());
}

// RESUME and QUIT on the veil, by finger, by the pause key and by back: each
// calls the action the program gave (which taps the game's own pause or
// back button), a finger's only once it has lifted, at the next update.
TEST_F(HostLayerTest, theVeilsButtonsResumeOrQuitByFingerPauseKeyAndBack) {
    bool paused = true;
    std::vector<std::string> acted;
    layer->setPausedProbe([&paused] { return paused; });
    layer->setVeilActions([&acted] { acted.push_back("resume"); },
                          [&acted] { acted.push_back("quit"); });
    EXPECT_FALSE(layer->backPressed()) << "no veil yet: back is the game's";
    EXPECT_FALSE(layer->pausePressed());
    layer->update(0.016f);
    ASSERT_TRUE(layer->isVeilShown());
    EXPECT_TRUE(layer->takesControls()) << "the focus moves among RESUME and QUIT";

    auto centreOf = [this](int tag) {
        const engine::Node* menu =
            layer->root()->getChildren().front()->getChildByTag(hostui::PauseVeil::kTagMenu);
        const engine::Node* b = menu->getChildByTag(tag);
        return b->getPosition() +
               engine::Vec2(b->getContentSize().width / 2, b->getContentSize().height / 2);
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* expect;
        bool waitsForUpdate;
    };
    const Case cases[] = {
        {"a finger on RESUME",
         [&] {
             ASSERT_TRUE(layer->touchBegan(centreOf(hostui::PauseVeil::kTagResume)));
             layer->touchEnded(centreOf(hostui::PauseVeil::kTagResume));
         },
         "resume", true},
        {"a finger on QUIT",
         [&] {
             ASSERT_TRUE(layer->touchBegan(centreOf(hostui::PauseVeil::kTagQuit)));
             layer->touchEnded(centreOf(hostui::PauseVeil::kTagQuit));
         },
         "quit", true},
        {"a finger slid off QUIT before the lift",
         [&] {
             ASSERT_TRUE(layer->touchBegan(centreOf(hostui::PauseVeil::kTagQuit)));
             layer->touchMoved({100, 200});
             layer->touchEnded({100, 200});
         },
         "", true},
        {"the pause key", [&] { EXPECT_TRUE(layer->pausePressed()); }, "resume", false},
        {"back", [&] { EXPECT_TRUE(layer->backPressed()); }, "quit", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        acted.clear();
        c.act();
        if (c.waitsForUpdate) {
            EXPECT_TRUE(acted.empty()) << "acted under the finger";
        }
        layer->update(0.016f);
        EXPECT_EQ(acted, std::string(c.expect).empty() ? std::vector<std::string>{}
                                                       : std::vector<std::string>{c.expect});
    }
    // Beside its buttons the veil lets fingers through to the game's pause
    // and back buttons.
    EXPECT_FALSE(layer->touchBegan({68, 282}));
    EXPECT_FALSE(layer->touchBegan({18, 282}));
    paused = false;
    layer->update(0.016f);
    EXPECT_FALSE(layer->takesControls());
    EXPECT_FALSE(layer->backPressed());
}

// The layer in the player's language: the veil's word and buttons and the
// panel's button, tab and notes in Japanese (in the game's dot font) when the
// game runs in Japanese; an empty board whose game ranks runs from a score on
// says so instead of having no scores yet.
TEST_F(HostLayerTest, theLayerSpeaksTheGamesLanguageAndExplainsABoardsThreshold) {
    struct Case {
        bool japanese;
        std::vector<std::string> veil;   // the word, RESUME, QUIT
        std::vector<std::string> panel;  // the tab title, CLOSE
        std::string thresholdNote, emptyNote;
    };
    const Case cases[] = {
        {false,
         {"PAUSED", "RESUME", "QUIT"},
         {"THIS COMPUTER", "CLOSE"},
         "SCORES FROM 5 ARE RANKED",
         "NO SCORES YET"},
        {true,
         {"ポーズ中", "つづける", "やめる"},
         {"このパソコン", "とじる"},
         "5てん から ランクに のります",
         "まだ スコアが ありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.japanese ? "ja" : "en");
        hostui::HostWords::setJapanese(c.japanese);
        layer = std::make_unique<HostLayer>();
        host.setLayer(layer.get());
        bool paused = true;
        layer->setPausedProbe([&paused] { return paused; });
        hostui::HostWords::setJapanese(!c.japanese);  // set after the layer was made, as hosts do
        layer->update(0.016f);
        hostui::HostWords::setJapanese(c.japanese);
        layer->update(0.016f);
        std::vector<std::string> all;
        texts(layer->root(), all);
        EXPECT_EQ(all, c.veil);
        for (const engine::Node* n : layer->root()->getChildren().front()->getChildren()) {
            if (const auto* l = dynamic_cast<const engine::Label*>(n)) {
                EXPECT_EQ(l->getFontFile(), ScorePanel::kFont) << "the game's dot font";
            }
        }
        paused = false;

        // A board of its own for each language: the first keeps a score.
        const std::string endless = c.japanese ? "yf.endless.ja" : "yf.endless.en";
        host.setRankedFrom([endless](const std::string& id) { return id == endless ? 5 : 0; });
        const struct {
            std::string board;
            const std::string& note;
        } boards[] = {{endless, c.thresholdNote}, {"yf.other", c.emptyNote}};
        for (const auto& b : boards) {
            SCOPED_TRACE(b.board);
            host.showScoreCenter(b.board);
            ASSERT_TRUE(layer->isScorePanelOpen());
            all.clear();
            texts(layer->root()->getChildren().back(), all);
            for (const std::string& word : c.panel) {
                EXPECT_NE(std::find(all.begin(), all.end(), word), all.end()) << word;
            }
            EXPECT_NE(std::find(all.begin(), all.end(), b.note), all.end()) << b.note;
            layer->closeScores();
        }
        // A board with a score shows it, not the threshold.
        ASSERT_TRUE(host.scores().post(endless, "7", 1798156800));
        host.showScoreCenter(endless);
        all.clear();
        texts(layer->root()->getChildren().back(), all);
        EXPECT_EQ(std::find(all.begin(), all.end(), c.thresholdNote), all.end());
        layer->closeScores();
        host.setLayer(nullptr);
    }
    hostui::HostWords::setJapanese(false);
}

TEST_F(HostLayerTest, thePanelIsDrawnOverTheGameByTheDirector) {
    engine::Director* director = engine::Director::getInstance();
    // A scene has to be running before the step, so that there is a game for the overlay to be
    // drawn over.
    director->runWithScene(engine::Scene::create());
    director->setHostOverlay(layer.get());
    layer->showScores("yf.board", {{"THIS COMPUTER", {{1, 4321, 0, true}}}});
    platform.step();
    EXPECT_FALSE(platform.renderer.quadsOf("4321").empty())
        << platform.renderer.describeLastFrame();
    EXPECT_FALSE(platform.renderer.quadsOf("yf.board").empty());
    layer->closeScores();
    // Closing changes only the layer; another frame has to be drawn before the renderer can show
    // the text gone.
    platform.step();
    EXPECT_TRUE(platform.renderer.quadsOf("4321").empty());
    // Takes the layer off the Director while it is still alive, as the fixture owns it and
    // destroys it after the test.
    director->setHostOverlay(nullptr);
}
