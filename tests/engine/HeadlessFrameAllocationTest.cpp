// A steady headless frame must not touch the heap: the server replays every
// posted run through this backend, frame after frame. This suite replaces the
// global allocation functions with counting ones (so it is the only file of
// the engine tests that does) and plays frames of a screen with what a game
// screen has: sprites, text, shapes, running actions, a scroll view with
// content outside its window, a finger dragging it and sounds; and frames of
// a menu screen under the keyboard focus.

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/PlayerControls.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "support/CountingAllocator.h"

namespace enginetest {
namespace {

using countingAllocator::allocations;
using countingAllocator::counting;

TEST(CountingAllocatorTest, SeesAnAllocation) {
    // A zero below proves nothing unless the counter counts.
    allocations = 0;
    counting = true;
    auto* p = new std::string(100, 'x');
    counting = false;
    delete p;
    EXPECT_GE(allocations.load(), 1);
}

TEST_F(EngineTest, SteadyHeadlessFramesAllocateNothing) {
    ProbeScene* scene = runScene();
    for (int i = 0; i < 12; ++i) {
        // Long paths, past any string's inline buffer.
        engine::Sprite* s = engine::Sprite::create("img/a-picture-with-a-long-name-" +
                                                   std::to_string(i % 3) + ".png");
        s->setPosition(20.0f + 14.0f * static_cast<float>(i), 40.0f);
        s->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 90.0f)));
        scene->addChild(s);
    }
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->drawSegment({10, 10}, {190, 20}, 2.0f, {1, 0, 0, 1});
    scene->addChild(shapes);

    engine::Layer* list = engine::Layer::create();
    list->setContentSize({200, 1200});
    for (int i = 0; i < 20; ++i) {
        engine::Label* text = engine::Label::create(
            "entry number " + std::to_string(i) + " with a caption long enough", "fonts/arial.ttf",
            12);
        text->setPosition(100, 30.0f + 60.0f * static_cast<float>(i));
        list->addChild(text);
    }
    engine::ScrollView* view = engine::ScrollView::create({200, 200}, list);
    view->setPosition(0, 80);
    scene->addChild(view);

    // Drags the list up and down and asks for sounds, as a game screen does.
    auto frame = [&](int n) {
        const int t = n % 40;
        const float dir = (n / 40) % 2 == 0 ? 1.0f : -1.0f;
        if (t == 0) platform->touchBegan(100, 180);
        if (t > 0 && t < 20) platform->touchMoved(100, 180 + dir * 6.0f * static_cast<float>(t));
        if (t == 20) platform->touchEnded(100, 180 + dir * 120);
        if (t % 7 == 0) platform->audio.playEffect("snd_ogg/a-sound-with-a-long-name.ogg");
        if (t % 11 == 0) platform->audio.playEffect("snd_ogg/another-long-sound-name.ogg");
        step();
    };
    int n = 0;
    for (; n < 200; ++n) frame(n);
    const size_t drawn = platform->renderer.lastFrame().size();

    allocations = 0;
    counting = true;
    for (; n < 600; ++n) frame(n);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The frames did draw: the sprites, the shape and the labels in the window.
    EXPECT_GE(drawn, 12u + 1u + 2u);
    EXPECT_LT(drawn, 12u + 1u + 20u) << "the labels outside the window were drawn";
}

TEST_F(EngineTest, SteadyFramesUnderTheKeyboardFocusAllocateNothing) {
    // A menu screen as the game has them: rows of buttons in menus nested in
    // layers among plenty of other nodes, a panel's menu over part of it
    // (its button covers one of the screen's), one menu disabled and one
    // hidden; the focus shown by a key and looked after once a frame.
    ProbeScene* scene = runScene();
    std::vector<std::string> pressed;
    auto menuAt = [&](engine::Node* parent, std::initializer_list<engine::Vec2> places, int z) {
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(engine::Vec2(0, 0));
        for (const engine::Vec2& at : places) {
            auto* item = engine::MenuItemImage::create(
                "img/btn_on.png", "img/btn_off.png",
                [&pressed](engine::Ref*) { pressed.push_back("pressed"); });
            item->setPosition(at);
            menu->addChild(item);
        }
        parent->addChild(menu, z);
        return menu;
    };
    for (int row = 0; row < 4; ++row) {
        engine::Layer* layer = engine::Layer::create();
        for (int i = 0; i < 10; ++i) {
            engine::Sprite* s = engine::Sprite::create("img/a-picture-with-a-long-name.png");
            s->setPosition(10.0f + 18.0f * static_cast<float>(i), 30.0f + 70.0f * row);
            layer->addChild(s);
        }
        const float y = 40.0f + 70.0f * static_cast<float>(row);
        menuAt(layer, {engine::Vec2(50, y), engine::Vec2(150, y)}, 1);
        scene->addChild(layer);
    }
    engine::Layer* panel = engine::Layer::create();
    menuAt(panel, {engine::Vec2(150, 40)}, 1);  // over the screen's button there
    menuAt(panel, {engine::Vec2(100, 300)}, 1)->setEnabled(false);
    menuAt(panel, {engine::Vec2(100, 260)}, 1)->setVisible(false);
    scene->addChild(panel, 5);

    engine::PlayerControls::Setup setup;
    setup.touch = [this](engine::SlingControl::Phase p, const engine::Vec2& at) {
        using P = engine::SlingControl::Phase;
        if (p == P::Began)
            director()->touchBegan(at);
        else if (p == P::Moved)
            director()->touchMoved(at);
        else
            director()->touchEnded(at);
    };
    setup.slingAnchor = [] { return std::optional<engine::Vec2>(); };
    engine::PlayerControls controls(setup);
    auto frame = [&] {
        controls.update();
        step();
    };
    frame();
    controls.key(engine::Key::Down, true);
    controls.key(engine::Key::Down, false);
    for (int i = 0; i < 30; ++i) frame();
    ASSERT_TRUE(controls.focus().isShown());
    controls.key(engine::Key::Down, true);  // moves it once, then steady frames
    controls.key(engine::Key::Down, false);
    for (int i = 0; i < 30; ++i) frame();
    const engine::MenuItem* focused = controls.focus().focused();
    ASSERT_NE(focused, nullptr);

    allocations = 0;
    counting = true;
    for (int i = 0; i < 300; ++i) frame();
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    // The focus was looked after all along and still stands where it stood.
    EXPECT_TRUE(controls.focus().isShown());
    EXPECT_EQ(controls.focus().focused(), focused);
    EXPECT_TRUE(pressed.empty());
}

}  // namespace
}  // namespace enginetest
