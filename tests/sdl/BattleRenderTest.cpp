// One battle frame drawn by the SDL software renderer without a display:
// the player's and the rival's sprites stand on the ground line where the
// battle puts them, the shadow darkens the ground under the player, and the
// ground band shades the strip below the line. Pictures are plain colours
// written for the test, so the checks do not depend on the generated art.

#include <gtest/gtest.h>

#include "Data/Global.h"
#include "engine/CanvasFit.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "scenes/BattleBase.h"
#include "sdl/SdlTestSupport.h"
#include "support/TestServices.h"

namespace {

using engine::Color4B;
using sdltest::near;

const Color4B kBack{200, 220, 240, 255};
const Color4B kKnight{255, 0, 0, 255};
const Color4B kSamurai{0, 0, 255, 255};

class BattleRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir.path / "img");
        // Every picture the battle screen names, see-through unless a check needs it.
        const char* clear[] = {"font_score",      "btn_exit_on", "btn_exit_off", "deco_obj",
                               "effect_hole",     "chara_zako",  "chara_bullet", "deco_life",
                               "other_lock_list", "btn_left_on", "btn_left_off", "btn_right_on",
                               "btn_right_off"};
        for (const char* name : clear) picture(name, 256, 256, {0, 0, 0, 0});
        picture("chara_knight", 256, 256, kKnight);
        picture("chara_samurai", 256, 256, kSamurai);
        picture("chara_shadow", 14, 6, {0, 0, 0, 255});

        out = std::make_unique<sdltest::SoftwareOutput>(400, 600, dir.path.string());
        engine::Services services = engine::services();
        services.renderer = out->renderer.get();
        engine::installServices(services);
        engine::Director::getInstance()->reset();
        engine::Director::getInstance()->setFrameSize(400, 600);
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();  // textures go before the renderer
        engine::Services services = engine::services();
        services.renderer = nullptr;
        engine::installServices(services);
        out.reset();
    }
    void picture(const std::string& name, int w, int h, Color4B c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        IMG_SavePNG(s, dir.file("img/" + name + ".png").c_str());
        SDL_FreeSurface(s);
    }
    // The output pixel of a design point.
    Color4B at(float x, float y) const {
        const engine::Vec2 p =
            engine::CanvasFit::toOutput(engine::CanvasFit::showAll(400, 600, false), {x, y});
        return out->pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static int brightness(Color4B c) { return c.r + c.g + c.b; }

    sdltest::TempDir dir;
    TestServices env;
    std::unique_ptr<sdltest::SoftwareOutput> out;
};

}  // namespace

TEST_F(BattleRenderTest, entitiesStandOnTheGroundLineOverTheirShadows) {
    env.global()->saveData.setBackColor(kBack.r, kBack.g, kBack.b);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(BattleBase::scene());
    director->mainLoop(1.0f / 60.0f);
    auto* battle = dynamic_cast<BattleBase*>(director->getRunningScene()->getChildren().front());
    ASSERT_NE(battle, nullptr);

    // The rival at x = 40 on the ground, the battle frozen so nobody moves,
    // and running so that the pictures follow the entities.
    battle->changeEnemy(CHARA_SAMURAI, true);
    CharaData* rival = battle->getDataManager().getCharaData(BattleDataManager::ENEMY_INDEX);
    rival->setPostion(40, 0);
    battle->getDataManager().hitStopCnt = 100000;
    battle->switchStopGame();
    for (int i = 0; i < 40; ++i) director->mainLoop(1.0f / 60.0f);  // the band has faded in
    ASSERT_TRUE(out->renderer->writeLastFrame(dir.file("battle.png")));

    // Player: 64 x 64 points standing on (100, 146).
    EXPECT_TRUE(near(at(100, 178), kKnight)) << "player's middle";
    EXPECT_TRUE(near(at(69, 147), kKnight)) << "near its bottom-left corner";
    EXPECT_TRUE(near(at(131, 209), kKnight)) << "near its top-right corner";
    EXPECT_FALSE(near(at(100, 212), kKnight)) << "above its head";
    EXPECT_FALSE(near(at(134, 178), kKnight)) << "right of it";
    // Rival: the same size around x = 40.
    EXPECT_TRUE(near(at(40, 178), kSamurai)) << "rival's middle";
    EXPECT_TRUE(near(at(10, 150), kSamurai));
    EXPECT_FALSE(near(at(40, 140), kSamurai)) << "below the ground line";

    // Above the ground band and away from everyone: the background colour.
    EXPECT_TRUE(near(at(180, 250), kBack));
    EXPECT_TRUE(near(at(180, 100), kBack)) << "below the band";
    // The band shades most near its top edge, at the ground line.
    const Color4B band = at(180, 150);
    EXPECT_LT(brightness(band), brightness(kBack) - 60);
    EXPECT_GT(brightness(at(180, 110)), brightness(band)) << "it fades downwards";
    // The player's shadow (28 x 12 around (100, 148)) darkens the ground under the feet.
    EXPECT_LT(brightness(at(100, 144)), brightness(at(180, 144)) - 60);
    EXPECT_LT(brightness(at(40, 144)), brightness(at(180, 144)) - 60) << "the rival's too";
}
