#include "platform/hostui/PauseVeil.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

namespace hostui {

engine::Node* PauseVeil::build() {
    engine::Node* veil = engine::Node::create();
    if (engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 110}, 200, 300))
        veil->addChild(dim);
    // Size 32 at scale 1: two output pixels a dot, 96 points wide, centred.
    if (engine::Label* word = engine::Label::create(kText, "fonts/RE120v.ttf", 32)) {
        word->setPosition(100, 150);
        word->setColor({255, 255, 255});
        veil->addChild(word, 1);
    }
    return veil;
}

}  // namespace hostui
