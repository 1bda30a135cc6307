// The SDL renderer's ways of drawing agree: the game's busiest screens
// (battle, scrolling unlock list, title) with the generated assets, drawn
// from cut, scaled, mirrored and tinted cell copies, give the frame SDL's
// own scaled, tinted and mirrored blits give, within a stated tolerance;
// batched on one atlas they take a few calls for the same screen; steady
// frames upload no texture either way; the first opaque full-canvas
// rectangle is the frame's only clear; the atlas packs without overlaps and
// reuses what is given back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <vector>

#include "Data/BattleDataManager.h"
#include "Data/Global.h"
#include "app/Autoplay.h"
#include "engine/CanvasFit.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "platform/sdl/TextureAtlas.h"
#include "scenes/BattleBase.h"
#include "scenes/BattleFree.h"
#include "scenes/LockList.h"
#include "scenes/Title.h"
#include "sdl/SdlTestSupport.h"
#include "support/TestServices.h"
#include "util/MyUtil.h"

namespace {

using engine::Color4B;
using Path = sdl::SdlRenderer::Path;

std::string generatedAssets() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    if (dir == nullptr || !std::filesystem::exists(std::string(dir) + "/img/chara_knight.png")) {
        return "";
    }
    return dir;
}

struct Frame {
    std::vector<Color4B> pixels;
    sdl::SdlRenderer::FrameStats stats;
    int uploadsInSteadyFrames = -1;
};

// A finger pulling and letting go every 40 frames, as a player aims.
void pull(int frame, engine::Director* director) {
    const int t = frame % 40;
    if (t == 0) director->touchBegan({100, 200});
    if (t > 0 && t <= 12) director->touchMoved({100 - t * 1.5f, 200 - t * 4.0f});
    if (t == 13) director->touchEnded({82, 152});
}

// A finger dragging the list up, then letting it settle.
void drag(int frame, engine::Director* director) {
    const int t = frame % 64;
    if (t == 0) director->touchBegan({100, 90});
    if (t > 0 && t <= 30) director->touchMoved({100, 90 + 4.0f * t});
    if (t == 31) director->touchEnded({100, 210});
}

// Runs `frames` frames of a screen on a 400 x 600 software output drawn the
// given way, then `steady` more without input, and answers the last frame.
Frame run(Path path, engine::Scene* (*make)(), int frames,
          const std::function<void(int, engine::Director*)>& finger, int steady,
          bool cellCopies = true) {
    Frame out;
    TestServices env;
    sdltest::SoftwareOutput output(400, 600, generatedAssets(), false, path);
    output.renderer->setCellCopies(cellCopies);
    engine::Services services = engine::services();
    services.renderer = output.renderer.get();
    engine::installServices(services);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(400, 600);
    MyUtil::initRand(2026);
    env.global()->saveData.doLoad();
    director->runWithScene(make());
    for (int f = 0; f < frames; ++f) {
        if (finger) finger(f, director);
        director->mainLoop(1.0f / 60.0f);
    }
    if (steady > 0) {
        // The frames a still screen repeats: nothing new to load or write.
        // (A cell drawn for the first time in the last frame is copied in
        // the next, the first frame that shows it again.)
        director->mainLoop(0.0f);
        director->mainLoop(0.0f);
        const long long before = output.renderer->textureUploads();
        for (int f = 0; f < steady; ++f) director->mainLoop(0.0f);
        out.uploadsInSteadyFrames = static_cast<int>(output.renderer->textureUploads() - before);
    }
    out.stats = output.renderer->lastFrameStats();
    const SDL_Surface* last = output.renderer->lastFrame();
    for (int y = 0; last != nullptr && y < last->h; ++y) {
        for (int x = 0; x < last->w; ++x) out.pixels.push_back(sdltest::pixelAt(last, x, y));
    }
    director->reset();  // textures go before the renderer
    services.renderer = nullptr;
    engine::installServices(services);
    return out;
}

struct Difference {
    double share = 0;  // of the pixels, differing by more than the slack in a channel
    int largest = 0;
};

// Pixels of `a` that no pixel of `b` at most one pixel away matches within
// `slack` in every channel: a sprite drawn a pixel to the side (a copy cuts
// its position to whole pixels, triangles cover pixel centres) is not a
// difference, a wrong picture, tint or a missing sprite is.
Difference compare(const Frame& a, const Frame& b, int slack) {
    Difference d;
    if (a.pixels.size() != b.pixels.size() || a.pixels.size() != 400u * 600u) return {1.0, 255};
    const auto diff = [](Color4B p, Color4B q) {
        return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    };
    size_t off = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 400; ++x) {
            const Color4B p = a.pixels[static_cast<size_t>(y * 400 + x)];
            int best = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int qx = x + dx;
                    const int qy = y + dy;
                    if (qx < 0 || qy < 0 || qx >= 400 || qy >= 600) continue;
                    best = std::min(best, diff(p, b.pixels[static_cast<size_t>(qy * 400 + qx)]));
                }
            }
            d.largest = std::max(d.largest, best);
            off += best > slack;
        }
    }
    d.share = static_cast<double>(off) / static_cast<double>(a.pixels.size());
    return d;
}

struct ScreenCase {
    const char* name;
    engine::Scene* (*make)();
    int frames;
    std::function<void(int, engine::Director*)> finger;
};

const ScreenCase kScreens[] = {
    {"battle", &BattleFree::scene, 400, pull},
    {"unlock list scrolling", &LockList::scene, 100, drag},
    {"title", &Title::scene, 90, nullptr},
};

// Cell copies pick texels as SDL's scaled blits do, so they differ only
// where SDL cuts a blit at the clip edge: allowed are 0.5% of the pixels
// differing by more than 8 of 255 in some channel from every pixel next to
// them.
constexpr int kSlack = 8;
constexpr double kShare = 0.005;

TEST(DrawPathTest, BusyScreensFromCellCopiesLookAsSdlsOwnScaledTintedAndMirroredBlits) {
    if (generatedAssets().empty()) GTEST_SKIP() << "the generated assets are not built";
    for (const ScreenCase& screen : kScreens) {
        const Frame copies = run(Path::Copies, screen.make, screen.frames, screen.finger, 0);
        const Frame blits = run(Path::Copies, screen.make, screen.frames, screen.finger, 0, false);
        ASSERT_EQ(copies.pixels.size(), 400u * 600u) << screen.name;
        const Difference d = compare(copies, blits, kSlack);
        EXPECT_LE(d.share, kShare) << screen.name << ": largest difference " << d.largest;
        // A frame is more than the clear: the screen drew something.
        EXPECT_GT(copies.stats.pixelsBlended, 10000) << screen.name;
    }
}

TEST(DrawPathTest, BusyScreensDrawnAsBatchesTakeAFewCallsAndShowTheSameScreen) {
    if (generatedAssets().empty()) GTEST_SKIP() << "the generated assets are not built";
    for (const ScreenCase& screen : kScreens) {
        const Frame copies = run(Path::Copies, screen.make, screen.frames, screen.finger, 0);
        const Frame batches = run(Path::Batches, screen.make, screen.frames, screen.finger, 0);
        EXPECT_LT(batches.stats.drawCalls, copies.stats.drawCalls) << screen.name;
        EXPECT_LE(batches.stats.drawCalls, 12) << screen.name;
        // SDL's software triangles pick the texels of a cell in the atlas up
        // to a texel apart from its blits (SDL's opengl renderer does not:
        // its frame of the title differs from the software one in 0.12% of
        // the pixels beyond a pixel's shift), so only the coarse picture is
        // compared here: the mean difference over the frame.
        ASSERT_EQ(batches.pixels.size(), copies.pixels.size()) << screen.name;
        double sum = 0;
        for (size_t i = 0; i < copies.pixels.size(); ++i) {
            const Color4B p = copies.pixels[i];
            const Color4B q = batches.pixels[i];
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
        // (A wrong atlas place or a lost layer is tens of levels off.)
        EXPECT_LT(sum / (3.0 * static_cast<double>(copies.pixels.size())), 12.0) << screen.name;
    }
}

TEST(DrawPathTest, SteadyFramesUploadNoTextureEitherWay) {
    if (generatedAssets().empty()) GTEST_SKIP() << "the generated assets are not built";
    // The battle steps every frame, so its sprites keep changing; the title
    // and the list stand still once the finger has let go.
    for (const ScreenCase& screen : kScreens) {
        if (std::string(screen.name) == "battle") continue;
        for (Path path : {Path::Copies, Path::Batches}) {
            const Frame f = run(path, screen.make, screen.frames, screen.finger, 20);
            EXPECT_EQ(f.uploadsInSteadyFrames, 0)
                << screen.name << (path == Path::Copies ? " as copies" : " as batches");
            EXPECT_EQ(f.stats.textureUploads, 0) << screen.name;
        }
    }
}

// The battle's data on the running screen, null on another screen.
BattleDataManager* battleData(engine::Director* director) {
    engine::Scene* scene = director->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* battle = dynamic_cast<BattleBase*>(child)) return &battle->getDataManager();
    }
    return nullptr;
}

// Every slot busy: six minor enemies of every kind in turn, and every free
// projectile slot filled by both sides.
void fillBattle(engine::Director* director, int frame) {
    BattleDataManager* mgr = battleData(director);
    if (mgr == nullptr) return;
    static constexpr CHARA_ID kZako[] = {CHARA_SLIME,    CHARA_BAT,     CHARA_EYE,
                                         CHARA_SKELETON, CHARA_GRIFFON, CHARA_STONE_MAN,
                                         CHARA_BALLER,   CHARA_MERMAID, CHARA_GHOST};
    for (int i = 0; i < 12 && mgr->countZakoNum() < 6; ++i) {
        mgr->createZako(kZako[(frame + i) % 9],
                        static_cast<float>(20 + (frame * 37 + i * 53) % 160),
                        static_cast<float>((frame * 11 + i * 17) % 60));
    }
    CharaData& player = mgr->charaData[BattleDataManager::PLAYER_INDEX];
    CharaData& rival = mgr->charaData[BattleDataManager::ENEMY_INDEX];
    for (int i = 0; i < 64 && mgr->getFreeBullet() != nullptr; ++i) {
        CharaData& owner = (frame + i) % 2 == 0 ? player : rival;
        if (owner.charaId == CHARA_NONE || owner.isDeath()) break;
        const int kind = (frame * 7 + i) % BULLET_ID_LAST + 1;
        mgr->creator.createBullet(static_cast<BULLET_ID>(kind), &owner,
                                  static_cast<float>((frame * 29 + i * 41) % 360 - 180),
                                  static_cast<float>((frame * 13 + i * 7) % 81));
    }
}

struct Uploads {
    long long warmUp = 0;  // while every picture, size and tint is first drawn
    long long steady = 0;  // after that
    long long framesDrawn = 0;
};

// A battle with every slot busy played by the autoplayer on `renderer`:
// `warmUp` frames, then `frames` more whose uploads are counted apart.
Uploads busyBattle(sdl::SdlRenderer& renderer, int width, int height, int warmUp, int frames) {
    Uploads out;
    TestServices env;
    engine::Services services = engine::services();
    services.renderer = &renderer;
    engine::installServices(services);
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setFrameSize(width, height);
    MyUtil::initRand(2026);
    env.global()->saveData.doLoad();
    director->runWithScene(BattleFree::scene());
    Autoplay autoplay(
        [director](ScriptedTouch::Phase phase, const engine::Vec2& at) {
            switch (phase) {
                case ScriptedTouch::Phase::Began:
                    director->touchBegan(at);
                    break;
                case ScriptedTouch::Phase::Moved:
                    director->touchMoved(at);
                    break;
                case ScriptedTouch::Phase::Ended:
                    director->touchEnded(at);
                    break;
                case ScriptedTouch::Phase::Cancelled:
                    director->touchCancelled(at);
                    break;
            }
        },
        2026);
    const long long start = renderer.textureUploads();
    long long atSteady = start;
    for (int f = 0; f < warmUp + frames; ++f) {
        if (f == warmUp) atSteady = renderer.textureUploads();
        fillBattle(director, f);
        autoplay.update();
        director->mainLoop(1.0f / 60.0f);
        out.framesDrawn += renderer.lastFrameStats().pixelsBlended > 10000;
    }
    out.warmUp = atSteady - start;
    out.steady = renderer.textureUploads() - atSteady;
    director->reset();  // textures go before the renderer
    services.renderer = nullptr;
    engine::installServices(services);
    return out;
}

// Whatever the battle does (sprites scaled in motion, fading, turning to
// face the other way, new animation cells, shadows stretched by a jump),
// once its pictures were first drawn no frame uploads a texture, on either
// path. The accelerated renderer is tried too where a display gives one.
TEST(DrawPathTest, ABusyAutoplayedBattleUploadsNoTextureAfterItsFirstFrames) {
    if (generatedAssets().empty()) GTEST_SKIP() << "the generated assets are not built";
    constexpr int kWarmUp = 180;
    constexpr int kSteady = 900;
    for (Path path : {Path::Copies, Path::Batches}) {
        const char* how = path == Path::Copies ? "copies" : "batches";
        sdltest::SoftwareOutput output(400, 600, generatedAssets(), false, path);
        const Uploads u = busyBattle(*output.renderer, 400, 600, kWarmUp, kSteady);
        EXPECT_GT(u.warmUp, 0) << how << ": the first frames load the battle's pictures";
        EXPECT_EQ(u.steady, 0) << how;
        EXPECT_EQ(u.framesDrawn, kWarmUp + kSteady) << how << ": every frame drew the battle";
    }
    if (std::getenv("DISPLAY") == nullptr || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("No display: the accelerated renderer's case is left out.\n");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("uploads", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 400, 600, SDL_WINDOW_HIDDEN);
    SDL_Renderer* accelerated =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (accelerated != nullptr) {
        TTF_Init();
        {
            sdl::SdlRenderer renderer(accelerated, generatedAssets());
            EXPECT_TRUE(renderer.batching());
            const Uploads u = busyBattle(renderer, 400, 600, kWarmUp, kSteady / 3);
            EXPECT_EQ(u.steady, 0) << "accelerated";
        }
        TTF_Quit();
        SDL_DestroyRenderer(accelerated);
    } else {
        std::printf("No accelerated renderer (%s): its case is left out.\n", SDL_GetError());
    }
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DrawPathTest, AnOpaqueFullCanvasLayerIsTheFramesOneClear) {
    const Color4B back{30, 120, 60, 255};
    for (Path path : {Path::Copies, Path::Batches}) {
        // Wide: bars left and right of a 400 x 600 canvas.
        sdltest::TempDir dir;
        sdltest::SoftwareOutput out(800, 600, dir.path.string(), false, path);
        engine::Services saved = engine::services();
        engine::Services services = saved;
        services.renderer = out.renderer.get();
        engine::installServices(services);
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        director->setFrameSize(800, 600);
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(back));
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60.0f);
        const auto& s = out.renderer->lastFrameStats();
        EXPECT_EQ(s.pixelsFilled, 800 * 600) << "every pixel written once";
        EXPECT_EQ(s.pixelsBlended, 0);
        EXPECT_LE(s.drawCalls, 3) << "two bars and the canvas";
        EXPECT_TRUE(sdltest::near(out.pixel(100, 300), {0, 0, 0, 255})) << "left bar";
        EXPECT_TRUE(sdltest::near(out.pixel(400, 300), back)) << "canvas";
        EXPECT_TRUE(sdltest::near(out.pixel(700, 300), {0, 0, 0, 255})) << "right bar";
        director->reset();
        engine::installServices(saved);
    }
}

// The 8 x 4 test picture (green top row, red left, blue right below) as
// sprites on a 400 x 600 output at 4 output pixels a texel: upright,
// mirrored, upside down, turned a quarter and half round, tinted and see
// through. Both ways must put each colour where it belongs.
TEST(DrawPathTest, SpritesMirroredTurnedAndTintedLandAlikeEitherWay) {
    const Color4B kRed{255, 0, 0, 255};
    const Color4B kBlue{0, 0, 255, 255};
    const Color4B kGreen{0, 255, 0, 255};
    const Color4B kBack{40, 40, 40, 255};
    const Color4B white{255, 255, 255, 255};
    using engine::Vertex;
    const auto sprite = [](Vertex out[4], float x, float y, bool flipX, bool flipY, Color4B c) {
        const float u0 = flipX ? 8.0f : 0.0f, u1 = flipX ? 0.0f : 8.0f;
        const float vt = flipY ? 4.0f : 0.0f, vb = flipY ? 0.0f : 4.0f;
        out[0] = {{x, y}, c, {u0, vb}};
        out[1] = {{x + 16, y}, c, {u1, vb}};
        out[2] = {{x + 16, y + 8}, c, {u1, vt}};
        out[3] = {{x, y + 8}, c, {u0, vt}};
    };
    for (Path path : {Path::Copies, Path::Batches}) {
        const char* how = path == Path::Copies ? "copies" : "batches";
        sdltest::TempDir dir;
        sdltest::writeTestPicture(dir.file("img/twotone.png"));
        sdltest::SoftwareOutput out(400, 600, dir.path.string(), false, path);
        sdl::SdlRenderer& r = *out.renderer;
        const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
        ASSERT_NE(tex.id, 0u) << how;
        const engine::Viewport vp = engine::CanvasFit::showAll(400, 600, false);
        for (int frame = 0; frame < 3; ++frame) {  // cell copies come from the second
            r.beginFrame(vp, kBack);
            Vertex v[4];
            sprite(v, 20, 250, false, false, white);
            r.drawQuad(tex.id, v);
            sprite(v, 60, 250, true, false, white);
            r.drawQuad(tex.id, v);
            sprite(v, 100, 250, false, true, white);
            r.drawQuad(tex.id, v);
            sprite(v, 20, 200, false, false, {0, 255, 0, 255});  // red and blue tinted away
            r.drawQuad(tex.id, v);
            sprite(v, 60, 200, false, false, {255, 255, 255, 128});
            r.drawQuad(tex.id, v);
            // A quarter turn anticlockwise about (150, 200): red end down.
            const Vertex turned[4] = {{{154, 192}, white, {0, 4}},
                                      {{154, 208}, white, {8, 4}},
                                      {{146, 208}, white, {8, 0}},
                                      {{146, 192}, white, {0, 0}}};
            r.drawQuad(tex.id, turned);
            // Half round about (120, 150): the picture upside down and mirrored.
            const Vertex half[4] = {{{128, 154}, white, {0, 4}},
                                    {{112, 154}, white, {8, 4}},
                                    {{112, 146}, white, {8, 0}},
                                    {{128, 146}, white, {0, 0}}};
            r.drawQuad(tex.id, half);
            r.endFrame();
        }
        const auto at = [&](float x, float y) {
            const engine::Vec2 o = engine::CanvasFit::toOutput(vp, {x, y});
            return out.pixel(static_cast<int>(o.x), static_cast<int>(o.y));
        };
        const struct {
            float x, y;
            Color4B want;
            const char* what;
        } probes[] = {
            {22, 252, kRed, "upright: red on the left"},
            {34, 252, kBlue, "upright: blue on the right"},
            {28, 257.5f, kGreen, "upright: green on top"},
            {18, 252, kBack, "upright: nothing beside it"},
            {62, 252, kBlue, "mirrored: blue on the left"},
            {74, 252, kRed, "mirrored: red on the right"},
            {108, 250.5f, kGreen, "upside down: green at the bottom"},
            {102, 256, kRed, "upside down: red still on the left"},
            {22, 202, {0, 0, 0, 255}, "tinted green: red goes black"},
            {28, 207.5f, kGreen, "tinted green: green stays"},
            {62, 202, {147, 20, 20, 255}, "half see-through red over the back"},
            {150, 194, kRed, "quarter turn: red end below"},
            {150, 206, kBlue, "quarter turn: blue end above"},
            {158, 200, kBack, "quarter turn: 8 points wide"},
            {126, 152, kRed, "half turn: red on the right"},
            {114, 152, kBlue, "half turn: blue on the left"},
            {120, 146.5f, kGreen, "half turn: green at the bottom"},
        };
        for (const auto& p : probes) {
            EXPECT_TRUE(sdltest::near(at(p.x, p.y), p.want, 12)) << how << ": " << p.what;
        }
    }
}

// The copies path copies a cell alone at the size it is drawn, the first
// time it is drawn so while its picture is new, never the whole picture; a
// cell first drawn later is SDL's scaled copy (right, and no upload) until a
// new sprite of the picture is made.
TEST(DrawPathTest, CellCopiesAreMadePerDrawnCellWhileItsPictureIsNew) {
    const Color4B kRed{255, 0, 0, 255};
    const Color4B kBlue{0, 0, 255, 255};
    const Color4B white{255, 255, 255, 255};
    sdltest::TempDir dir;
    sdltest::writeTestPicture(dir.file("img/twotone.png"));  // 8 x 4: red left, blue right
    sdltest::SoftwareOutput out(400, 600, dir.path.string(), false, Path::Copies);
    sdl::SdlRenderer& r = *out.renderer;
    const engine::TextureInfo tex = r.loadTexture("img/twotone.png");
    ASSERT_NE(tex.id, 0u);
    const engine::Viewport vp = engine::CanvasFit::showAll(400, 600, false);  // 2 pixels a point
    // A 4 x 4 texel cell drawn over 4 x 4 points: twice its size.
    const auto cell = [&](float x, float u0, bool mirrored) {
        const float a = mirrored ? u0 + 4 : u0, b = mirrored ? u0 : u0 + 4;
        const engine::Vertex v[4] = {{{x, 100}, white, {a, 4}},
                                     {{x + 4, 100}, white, {b, 4}},
                                     {{x + 4, 104}, white, {b, 0}},
                                     {{x, 104}, white, {a, 0}}};
        r.drawQuad(tex.id, v);
    };
    const auto frame = [&](const std::function<void()>& draws) {
        r.beginFrame(vp, {0, 0, 0, 255});
        draws();
        r.endFrame();
    };
    const auto at = [&](float x, float y) {
        const engine::Vec2 o = engine::CanvasFit::toOutput(vp, {x, y});
        return out.pixel(static_cast<int>(o.x), static_cast<int>(o.y));
    };
    constexpr long long kCell = 8 * 8;  // the red cell at twice its size
    frame([&] { cell(20, 0, false); });
    EXPECT_EQ(r.cellCopyTexels(), kCell) << "one cell, not the 16 x 8 picture";
    frame([&] { cell(20, 0, false); });
    EXPECT_EQ(r.cellCopyTexels(), kCell) << "made once";
    frame([&] { cell(20, 0, true); });
    EXPECT_EQ(r.cellCopyTexels(), 2 * kCell) << "mirrored only once drawn mirrored";
    for (int i = 0; i < 130; ++i) frame([&] { cell(20, 0, false); });
    const long long uploads = r.textureUploads();
    frame([&] {
        cell(20, 0, false);
        cell(40, 4, false);  // the blue cell, first drawn now
    });
    EXPECT_EQ(r.textureUploads(), uploads) << "a settled picture makes no copy";
    EXPECT_EQ(r.cellCopyTexels(), 2 * kCell);
    EXPECT_TRUE(sdltest::near(at(41, 102), kBlue, 12)) << "SDL's scaled copy draws it";
    EXPECT_TRUE(sdltest::near(at(21, 102), kRed, 12));
    r.loadTexture("img/twotone.png");  // a new sprite of the picture
    frame([&] { cell(40, 4, false); });
    EXPECT_EQ(r.cellCopyTexels(), 3 * kCell);
    EXPECT_TRUE(sdltest::near(at(41, 102), kBlue, 12));
}

// Turned sprites on the software renderer are textured triangles instead of
// SDL's turned copy (which makes and frees surfaces for every sprite): at
// any angle they cover the pixels SDL's turned copy covers, in the same
// colours, but along the edges and the picture's own colour borders, which
// SDL's triangles place up to half a texel from where its turned copy puts
// them (4 pixels at 8 a texel here; 2 at the game's usual 4). Stated
// tolerance: at most 6% of the sprite's area differs by more than 8 of 255
// from every pixel next to it (a wrong turn, mirror or tint is over 30%).
TEST(DrawPathTest, TurnedSpritesAsTrianglesLookAsSdlsTurnedCopies) {
    sdltest::TempDir dir;
    {
        // 16 x 16: four quadrants in four colours, so a wrong turn shows.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        const struct {
            SDL_Rect r;
            Uint8 red, green, blue;
        } quads[] = {{{0, 0, 8, 8}, 255, 0, 0},
                     {{8, 0, 8, 8}, 0, 255, 0},
                     {{0, 8, 8, 8}, 0, 0, 255},
                     {{8, 8, 8, 8}, 255, 255, 0}};
        for (const auto& q : quads) {
            SDL_FillRect(s, &q.r, SDL_MapRGBA(s->format, q.red, q.green, q.blue, 255));
        }
        std::filesystem::create_directories(dir.path / "img");
        IMG_SavePNG(s, dir.file("img/quarters.png").c_str());
        SDL_FreeSurface(s);
    }
    const auto draw = [&](double degrees, bool cellCopies, Color4B tint) {
        sdltest::SoftwareOutput out(400, 600, dir.path.string(), false, Path::Copies);
        out.renderer->setCellCopies(cellCopies);
        const engine::TextureInfo tex = out.renderer->loadTexture("img/quarters.png");
        EXPECT_NE(tex.id, 0u);
        const engine::Viewport vp = engine::CanvasFit::showAll(400, 600, false);
        const double a = degrees * M_PI / 180.0;
        const float c = static_cast<float>(std::cos(a)) * 32.0f;
        const float s = static_cast<float>(std::sin(a)) * 32.0f;
        // A 64-point square about (100, 150), turned anticlockwise.
        const auto at = [&](float x, float y) {
            return engine::Vec2{100 + x * c - y * s, 150 + x * s + y * c};
        };
        const engine::Vertex v[4] = {{at(-1, -1), tint, {0, 16}},
                                     {at(1, -1), tint, {16, 16}},
                                     {at(1, 1), tint, {16, 0}},
                                     {at(-1, 1), tint, {0, 0}}};
        Frame f;
        out.renderer->beginFrame(vp, {40, 40, 40, 255});
        out.renderer->drawQuad(tex.id, v);
        out.renderer->endFrame();
        f.stats = out.renderer->lastFrameStats();
        const SDL_Surface* last = out.renderer->lastFrame();
        for (int y = 0; last != nullptr && y < last->h; ++y) {
            for (int x = 0; x < last->w; ++x) f.pixels.push_back(sdltest::pixelAt(last, x, y));
        }
        return f;
    };
    const struct {
        double degrees;
        Color4B tint;
    } cases[] = {{15, {255, 255, 255, 255}},  {30, {255, 255, 255, 255}},
                 {45, {255, 255, 255, 128}},  {90, {255, 255, 255, 255}},
                 {133, {255, 128, 255, 255}}, {200, {255, 255, 255, 255}},
                 {301, {255, 255, 255, 200}}};
    const double spriteArea = 128.0 * 128.0;  // output pixels
    for (const auto& k : cases) {
        const Frame triangles = draw(k.degrees, true, k.tint);
        const Frame sdlTurned = draw(k.degrees, false, k.tint);
        ASSERT_EQ(triangles.pixels.size(), 400u * 600u) << k.degrees;
        const Difference d = compare(triangles, sdlTurned, kSlack);
        EXPECT_LE(d.share * 400.0 * 600.0 / spriteArea, 0.06)
            << k.degrees << " degrees: largest difference " << d.largest;
        const Difference back = compare(sdlTurned, triangles, kSlack);
        EXPECT_LE(back.share * 400.0 * 600.0 / spriteArea, 0.06)
            << k.degrees << " degrees, the other way round";
        // Something was drawn: the sprite's middle is one of its colours, not the back.
        const Color4B mid = triangles.pixels[static_cast<size_t>(300 * 400 + 200)];
        EXPECT_FALSE(sdltest::near(mid, {40, 40, 40, 255})) << k.degrees;
    }
}

TEST(TextureAtlasTest, PlacesDoNotOverlapStayInsideAndAreReusedWhenGivenBack) {
    sdl::TextureAtlas atlas(256);
    std::mt19937 random(7);
    std::vector<sdl::TextureAtlas::Place> placed;
    for (int i = 0; i < 200; ++i) {
        const int w = 1 + static_cast<int>(random() % 40);
        const int h = 1 + static_cast<int>(random() % 30);
        if (auto p = atlas.place(w, h)) {
            EXPECT_EQ(p->width, w);
            EXPECT_EQ(p->height, h);
            placed.push_back(*p);
        }
    }
    ASSERT_GT(placed.size(), 30u);
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& a = placed[i];
        // Inside, with the free border texel all round.
        EXPECT_GE(a.x, 1);
        EXPECT_GE(a.y, 1);
        EXPECT_LE(a.x + a.width + 1, 256);
        EXPECT_LE(a.y + a.height + 1, 256);
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const auto& b = placed[j];
            const bool apart = a.x + a.width + 1 < b.x || b.x + b.width + 1 < a.x ||
                               a.y + a.height + 1 < b.y || b.y + b.height + 1 < a.y;
            EXPECT_TRUE(apart) << "places " << i << " and " << j << " touch";
        }
    }
    EXPECT_FALSE(atlas.place(300, 10)) << "larger than the atlas";
    // Full: given back, the same size fits again where it was.
    while (atlas.place(40, 30)) {
    }
    const sdl::TextureAtlas::Place back = placed[placed.size() / 2];
    atlas.release(back);
    const auto again = atlas.place(back.width, back.height);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->x, back.x);
    EXPECT_EQ(again->y, back.y);
    EXPECT_FALSE(atlas.place(0, 5)) << "nothing to place";
}

}  // namespace
