// A small scene of engine nodes drawn by the director through the SDL
// renderer (software, no display) in a wide output: a colour layer, a sprite
// and its mirror, a drawing-free corner, a kana label. Checks the frame where
// it matters, so that node geometry and the renderer agree end to end.

#include <gtest/gtest.h>

#include "engine/CanvasFit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "sdl/SdlTestSupport.h"

namespace {

using engine::Color4B;
using sdltest::near;

const Color4B kBack{30, 120, 60, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kGreen{0, 255, 0, 255};

class SceneFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdltest::writeTestPicture(dir.file("img/twotone.png"));

        out = std::make_unique<sdltest::SoftwareOutput>(800, 600, dir.path.string());
        saved = engine::services();
        engine::Services services = saved;
        services.renderer = out->renderer.get();
        services.log = &logs.log;
        engine::installServices(services);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setFrameSize(800, 600);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();  // textures go before the renderer
        engine::installServices(saved);
        out.reset();
    }
    // The output pixel of a design point in the 800 x 600 frame.
    engine::Color4B at(float x, float y) const {
        const engine::Vec2 p =
            engine::CanvasFit::toOutput(engine::CanvasFit::showAll(800, 600, false), {x, y});
        return out->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    sdltest::TempDir dir;
    sdltest::LogCapture logs;
    engine::Services saved;
    std::unique_ptr<sdltest::SoftwareOutput> out;
};

TEST_F(SceneFrameTest, directorFrameShowsBarsSpritesWhereTheyStandAndKana) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBack), 0);

    // Pixel art at scale 2, anchored at its centre: 16 x 8 points around the position.
    engine::Sprite* plain = engine::Sprite::create("img/twotone.png");
    ASSERT_NE(plain, nullptr);
    plain->setScale(2.0f);
    plain->setPosition(60, 200);
    scene->addChild(plain, 1);
    engine::Sprite* mirrored = engine::Sprite::create("img/twotone.png");
    mirrored->setScale(2.0f);
    mirrored->setPosition(60, 100);
    mirrored->setFlipX(true);
    scene->addChild(mirrored, 1);

    // Turned a quarter clockwise (the engine's sense), and mirrored by a
    // negative scale instead of the flip flag.
    engine::Sprite* turned = engine::Sprite::create("img/twotone.png");
    turned->setScale(2.0f);
    turned->setRotation(90.0f);
    turned->setPosition(140, 200);
    scene->addChild(turned, 1);
    engine::Sprite* slanted = engine::Sprite::create("img/twotone.png");
    slanted->setScale(2.0f);
    slanted->setRotation(45.0f);
    slanted->setPosition(60, 50);
    scene->addChild(slanted, 1);
    engine::Sprite* negative = engine::Sprite::create("img/twotone.png");
    negative->setScale(-2.0f, 2.0f);
    negative->setPosition(140, 100);
    scene->addChild(negative, 1);

    const std::string font = sdltest::japaneseFont();
    engine::Label* label = nullptr;
    if (!font.empty()) {
        label = engine::Label::create("ゲームスタート", font, 16);
        label->setPosition(100, 260);
        scene->addChild(label, 2);
    }

    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(1.0f / 60.0f);
    ASSERT_TRUE(out->renderer->writeLastFrame(dir.file("scene.png")));

    EXPECT_TRUE(near(out->pixel(100, 300), {0, 0, 0, 255})) << "left bar";
    EXPECT_TRUE(near(out->pixel(700, 300), {0, 0, 0, 255})) << "right bar";
    EXPECT_TRUE(near(at(10, 10), kBack)) << "the colour layer fills the canvas";
    EXPECT_TRUE(near(at(190, 290), kBack));

    EXPECT_TRUE(near(at(54, 200), kRed)) << "left half of the sprite";
    EXPECT_TRUE(near(at(66, 200), kBlue)) << "right half";
    EXPECT_TRUE(near(at(50, 200), kBack)) << "just left of the sprite";
    EXPECT_TRUE(near(at(70, 200), kBack)) << "just right of it";
    EXPECT_TRUE(near(at(60, 206), kBack)) << "just above it";
    // Each texel is 2 points wide: the halves meet exactly at the centre.
    EXPECT_TRUE(near(at(59.75f, 200), kRed)) << "last red column";
    EXPECT_TRUE(near(at(60.25f, 200), kBlue)) << "first blue column";
    EXPECT_TRUE(near(at(52.25f, 200), kRed)) << "first column of the sprite";
    EXPECT_TRUE(near(at(67.75f, 200), kBlue)) << "last column of the sprite";
    EXPECT_TRUE(near(at(54, 100), kBlue)) << "mirrored: blue on the left";
    EXPECT_TRUE(near(at(59.75f, 100), kBlue));
    EXPECT_TRUE(near(at(60.25f, 100), kRed));
    EXPECT_TRUE(near(at(66, 100), kRed)) << "mirrored: red on the right";

    EXPECT_TRUE(near(at(140, 205), kRed)) << "turned clockwise: the red end on top";
    EXPECT_TRUE(near(at(140, 195), kBlue)) << "and the blue end below";
    EXPECT_TRUE(near(at(146, 200), kBack)) << "the turned sprite is 8 points wide";
    EXPECT_TRUE(near(at(143, 200), kGreen)) << "turned: the picture's top row faces right";
    EXPECT_TRUE(near(at(54, 203), kGreen)) << "upright: the top row on top";
    // At 45 degrees the red half lies up-left of the centre, the blue half
    // down-right, and a point 6 points off the long axis is outside.
    EXPECT_TRUE(near(at(57.2f, 52.8f), kRed)) << "slanted: red half";
    EXPECT_TRUE(near(at(62.8f, 47.2f), kBlue)) << "slanted: blue half";
    EXPECT_TRUE(near(at(64.2f, 54.2f), kBack)) << "slanted: beside it";
    EXPECT_TRUE(near(at(134, 100), kBlue)) << "negative scale mirrors: blue on the left";
    EXPECT_TRUE(near(at(146, 100), kRed));
    EXPECT_TRUE(near(at(134, 103), kGreen)) << "mirrored, not upside down";
    EXPECT_TRUE(near(at(134, 97), kBlue));

    if (label == nullptr) GTEST_SKIP() << "no Japanese font installed (scripts/install-deps.sh)";
    ASSERT_NE(label->getTextureId(), 0u);
    const engine::Size size = label->getContentSize();
    EXPECT_GT(size.width, 50.0f) << "seven kana at 16 points, half an em or more each";
    int white = 0;
    for (float y = 260 - size.height / 2; y < 260 + size.height / 2; y += 0.5f) {
        for (float x = 100 - size.width / 2; x < 100 + size.width / 2; x += 0.5f) {
            const Color4B c = at(x, y);
            white += c.r > 200 && c.g > 200 && c.b > 200;
        }
    }
    EXPECT_GT(white, 100) << "the label's kana are drawn in white";
}

}  // namespace
