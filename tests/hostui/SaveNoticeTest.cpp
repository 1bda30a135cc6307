// The host layer's save parts: the notice that progress is not being kept,
// in the player's language, which goes once a save is written again, and
// the export/import buttons of the option screen, which take a finger only
// on themselves.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/PanelButton.h"
#include "platform/hostui/SaveButtons.h"
#include "platform/hostui/SaveNotice.h"

namespace {

using hostui::SaveButtons;
using hostui::SaveNotice;

std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    // getenv returns null for a variable that is not set, and a std::string must not be built from
    // null, so that case becomes an empty path.
    return dir != nullptr ? dir : "";
}

engine::Vec2 centreOf(const engine::Node* n) {
    const engine::Size s = n->getContentSize();
    // The middle is worked out in the node's own space and then converted, so a tap there hits the
    // node wherever its parents place it.
    return n->convertToWorldSpace({s.width / 2, s.height / 2});
}

// A screen that counts the fingers it gets.
class CountingLayer : public engine::Layer {
public:
    static CountingLayer* create() {
        auto* l = new CountingLayer();
        l->init();
        l->setTouchEnabled(true);
        // Gives up the reference held from new. From then on the layer lives through the scene it
        // is added to, and the fixture's screen pointer is just a way to look at it.
        l->autorelease();
        return l;
    }
    bool onTouchBegan(const engine::Vec2&) override {
        // Counts presses, not moves or lifts, so one tap adds exactly 1. Claiming the touch makes
        // this the receiver of whatever the overlay leaves alone.
        ++touches;
        return true;
    }
    int touches = 0;
};

class SaveNoticeTest : public ::testing::Test {
protected:
    SaveNoticeTest() : platform(assetDir()) {
        engine::Scene* scene = engine::Scene::create();
        screen = CountingLayer::create();
        scene->addChild(screen);
        director()->runWithScene(scene);
        director()->setHostOverlay(&layer);
    }
    ~SaveNoticeTest() override {
        // The director is a singleton that outlives the test, while the overlay is a member
        // destroyed right after this body. The pointer has to be taken back first.
        director()->setHostOverlay(nullptr);
        director()->reset();
    }
    engine::Director* director() { return engine::Director::getInstance(); }
    void tap(const engine::Vec2& p) {
        director()->touchBegan(p);
        director()->touchEnded(p);
    }

    headless::HeadlessPlatform platform;
    hostui::HostLayer layer;
    CountingLayer* screen = nullptr;
};

}  // namespace

TEST_F(SaveNoticeTest, theNoticeSaysWhyProgressIsNotKeptInTheLanguageAndGoesWhenASaveIsWritten) {
    for (bool japanese : {false, true}) {
        SaveNotice::Problem problem = SaveNotice::Problem::None;
        SaveNotice notice([&problem] { return problem; }, japanese);
        // Declared after the notice, so it is destroyed before the notice it points to. Each
        // language gets its own host layer, and the fixture's one is put back as overlay before
        // this one goes out of scope.
        hostui::HostLayer own;
        director()->setHostOverlay(&own);
        own.addPart(&notice);
        platform.step();
        EXPECT_FALSE(own.isShown());
        for (SaveNotice::Problem p :
             {SaveNotice::Problem::StorageFull, SaveNotice::Problem::NoStorage}) {
            // The notice reads the variable through its callback, so a change shows at the next
            // step with no call to the notice. The second round goes from one problem straight to
            // the other, and the text has to follow.
            problem = p;
            platform.step();
            EXPECT_TRUE(own.isShown());
            const std::string want = SaveNotice::textOf(p, japanese);
            EXPECT_EQ(notice.text(), want);
            EXPECT_FALSE(platform.renderer.quadsOf(want).empty())
                << platform.renderer.describeLastFrame();
        }
        // The notice takes no finger: the game under it plays on.
        tap({100, 295});
        // The screen's count runs on across both languages: 1 after the English round, 2 after the
        // Japanese one.
        EXPECT_EQ(screen->touches, 1 + (japanese ? 1 : 0));
        problem = SaveNotice::Problem::None;  // a save went through
        platform.step();
        EXPECT_FALSE(own.isShown());
        EXPECT_TRUE(notice.text().empty());
        director()->setHostOverlay(&layer);
    }
    // Each text in its own language: Japanese ones carry no Latin words.
    EXPECT_NE(SaveNotice::textOf(SaveNotice::Problem::StorageFull, false).find("room"),
              std::string::npos);
    EXPECT_EQ(SaveNotice::textOf(SaveNotice::Problem::StorageFull, true).find("room"),
              std::string::npos);
    // The two problems need different texts, or the player could not tell a full storage from a
    // missing one.
    EXPECT_NE(SaveNotice::textOf(SaveNotice::Problem::StorageFull, true),
              SaveNotice::textOf(SaveNotice::Problem::NoStorage, true));
}

TEST_F(SaveNoticeTest, aMessageShowsForItsSecondsOverTheProblem) {
    SaveNotice::Problem problem = SaveNotice::Problem::StorageFull;
    SaveNotice notice([&problem] { return problem; }, false);
    layer.addPart(&notice);
    notice.show(SaveNotice::Message::ImportRefused);
    platform.step();
    EXPECT_EQ(notice.text(), SaveNotice::textOf(SaveNotice::Message::ImportRefused, false));
    // One step is a sixtieth of a second, and the 2 extra frames cover the cut to a whole number
    // and the frame on which the message ends. The problem is still there, so its text comes back
    // instead of an empty notice.
    const int frames = static_cast<int>(SaveNotice::kMessageSeconds * 60) + 2;
    platform.run(frames);
    EXPECT_EQ(notice.text(), SaveNotice::textOf(SaveNotice::Problem::StorageFull, false));
}

TEST_F(SaveNoticeTest, theSaveButtonsShowOnTheOptionScreenAndTakeOnlyTheirOwnFingers) {
    bool optionScreen = false;
    int exports = 0, imports = 0;
    SaveButtons buttons([&optionScreen] { return optionScreen; }, false, [&exports] { ++exports; },
                        [&imports] { ++imports; });
    layer.addPart(&buttons);
    // The buttons have their places from construction, so both centres can be taken before
    // anything is shown and stay valid for the whole test.
    const engine::Vec2 exportAt = centreOf(buttons.button(SaveButtons::kTagExport));
    const engine::Vec2 importAt = centreOf(buttons.button(SaveButtons::kTagImport));
    platform.step();
    // The callback still says false, so the hidden button must neither fire nor keep the finger
    // from the screen below.
    tap(exportAt);  // another screen: the finger is the game's
    EXPECT_EQ(exports, 0);
    EXPECT_EQ(screen->touches, 1);

    optionScreen = true;
    platform.step();
    EXPECT_TRUE(layer.isShown());
    EXPECT_FALSE(platform.renderer.quadsOf("EXPORT SAVE").empty())
        << platform.renderer.describeLastFrame();
    tap(exportAt);
    tap(importAt);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(imports, 1);
    EXPECT_EQ(screen->touches, 1) << "a finger on a button never reaches the screen";
    tap({100, 150});
    EXPECT_EQ(screen->touches, 2) << "the rest of the screen is the game's";
    // A finger that slides off lets go without a press.
    director()->touchBegan(exportAt);
    director()->touchMoved({100, 150});
    director()->touchEnded({100, 150});
    EXPECT_EQ(exports, 1);
    // The screen goes away under a finger: nothing fires.
    director()->touchBegan(importAt);
    // The callback turns false while the finger is down, and the step hides the buttons. The lift
    // comes at the very point that was pressed, so position alone would make it a press; the count
    // staying at 1 shows that hiding dropped it.
    optionScreen = false;
    platform.step();
    director()->touchEnded(importAt);
    EXPECT_EQ(imports, 1);
    EXPECT_FALSE(layer.isShown());
}

// The labels are set at construction, so no host layer, scene or frame is needed. The export and
// import callbacks are left empty because nothing is pressed here.
TEST(SaveButtonsTextTest, theButtonsSpeakThePlayersLanguage) {
    headless::HeadlessPlatform platform;
    SaveButtons en([] { return true; }, false, {}, {});
    SaveButtons ja([] { return true; }, true, {}, {});
    EXPECT_EQ(en.button(SaveButtons::kTagExport)->text(), "EXPORT SAVE");
    EXPECT_EQ(ja.button(SaveButtons::kTagExport)->text(), "書き出し");
    EXPECT_EQ(ja.button(SaveButtons::kTagImport)->text(), "読み込み");
}
