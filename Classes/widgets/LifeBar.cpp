/*
 * Draws a translucent frame with a coloured fill inside it and shows a ratio by scaling the fill
 * horizontally. Both hang under one inner node, which shifts them together so that the bar is
 * centred on the widget. The last ratio is remembered, so repeating it costs nothing.
 */
#include "widgets/LifeBar.h"

#include <cmath>

#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

LifeBar* LifeBar::create() {
    return engine::createWithInit<LifeBar>();
}

bool LifeBar::init() {
    if (!Node::init()) return false;
    barNode = engine::Node::create();
    if (barNode == nullptr) return false;
    barNode->setPosition(-15, 0);
    addChild(barNode, kTagBar, kTagBar);

    engine::DrawNode* frame = engine::DrawNode::create();
    if (frame == nullptr) return false;
    const engine::Vec2 corners[4] = {{0, 0}, {30, 0}, {30, 6}, {0, 6}};
    frame->drawPolygon(corners, 4, engine::Color4F(1, 1, 1, 0.3f), 0.4f,
                       engine::Color4F(0, 0, 0, 0.3f));
    barNode->addChild(frame, kTagFrame, kTagFrame);

    fillSprite = engine::Sprite::create();
    if (fillSprite == nullptr) return false;
    fillSprite->setTextureRect(engine::Rect(0, 0, 27, 3));
    fillSprite->setColor({128, 0, 255});
    fillSprite->setOpacity(76);
    // The anchor is the lower left corner, so scaling shortens the fill from the right: a ratio of
    // 0.5 leaves 13.5 of its 27 points.
    fillSprite->setAnchorPoint({0, 0});
    fillSprite->setPosition(1.5f, 1.5f);
    barNode->addChild(fillSprite, kTagFill, kTagFill);
    return true;
}

void LifeBar::setLifeRatio(float r) {
    // A ratio outside 0..1 would draw the fill past the frame or mirrored.
    if (!(r >= 0.0f && r <= 1.0f)) {
        const float held = (r > 1.0f) ? 1.0f : 0.0f;
        // A bad ratio that repeats is logged once, since ratio already equals held the next time.
        if (ratio != held) {
            engine::logLine("LifeBar: life ratio %f is outside 0..1; showing %.0f.",
                            static_cast<double>(r), static_cast<double>(held));
        }
        r = held;
    }
    if (r == ratio) return;
    ratio = r;
    fillSprite->setScaleX(r);
}
