#include "platform/hostui/PauseVeil.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/PanelButton.h"
#include "platform/hostui/ScorePanel.h"

namespace hostui {

namespace {

// Under the word, in the middle of the canvas and clear of the game's back
// and pause buttons at the top, so a tap there still reaches them.
constexpr float kButtonW = 80, kButtonH = 22;
constexpr float kButtonX = 100 - kButtonW / 2;
constexpr float kResumeY = 104, kQuitY = 72;

}  // namespace

engine::Node* PauseVeil::build(std::function<void(Press)> onPress) {
    engine::Node* veil = engine::Node::create();
    if (engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 110}, 200, 300))
        veil->addChild(dim);
    // Size 32 at scale 1: two output pixels a dot, 96 points wide, centred.
    if (engine::Label* word = engine::Label::create(HostWords::get(HostWords::Word::Paused),
                                                    "fonts/RE120v.ttf", 32)) {
        word->setPosition(100, 150);
        word->setColor({255, 255, 255});
        veil->addChild(word, 1, kTagWord);
    }
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(0, 0);
    const struct {
        const char* text;
        float y;
        int tag;
        Press press;
    } buttons[] = {{HostWords::get(HostWords::Word::Resume), kResumeY, kTagResume, Press::Resume},
                   {HostWords::get(HostWords::Word::Quit), kQuitY, kTagQuit, Press::Quit}};
    for (const auto& b : buttons) {
        const Press press = b.press;
        PanelButton* button = PanelButton::create(
            b.text, ScorePanel::kFont, ScorePanel::kFontSize, engine::Size(kButtonW, kButtonH),
            PanelButton::Look{}, [onPress, press](engine::Ref*) {
                if (onPress) onPress(press);
            });
        if (button == nullptr) continue;
        button->setPosition(kButtonX, b.y);
        menu->addChild(button, 0, b.tag);
    }
    veil->addChild(menu, 2, kTagMenu);
    return veil;
}

}  // namespace hostui
