// What the node kinds hand to the renderer: sprite quads with texture
// rectangles and flips, batches, labels and their text textures, gradient
// layers and drawing-node shapes.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/LayerGradient.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

namespace enginetest {
namespace {

using engine::Color4B;
using engine::Vec2;
using Cmd = headless::HeadlessRenderer::DrawCommand;

// Texture coordinates are in texels and count down from the top, so the quad's bottom-left corner
// takes (20, 40 + 20) and its top-right (40, 40). At scale 2 the cell covers 40 points: with the
// anchor at half its width it spans 80 to 120 across, and 146 to 186 upwards.
TEST_F(EngineTest, SpriteDrawsItsTextureRectangleWithTopLeftUvs) {
    ProbeScene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::create("img/sheet.png");
    sprite->setTextureRect({20, 40, 20, 20});  // cell 1 of row 2
    sprite->setAnchorPoint({0.5f, 0});
    sprite->setPosition(100, 146);
    sprite->setScale(2);
    scene->addChild(sprite);
    step();
    auto quads = platform->renderer.quadsOf("img/sheet.png");
    ASSERT_EQ(quads.size(), 1u);
    const auto& v = quads[0]->vertices;
    EXPECT_EQ(v[0].pos, Vec2(80, 146));   // bottom-left
    EXPECT_EQ(v[2].pos, Vec2(120, 186));  // top-right
    EXPECT_EQ(v[0].uv, Vec2(20, 60));
    EXPECT_EQ(v[2].uv, Vec2(40, 40));
    sprite->setFlipX(true);
    step();
    quads = platform->renderer.quadsOf("img/sheet.png");
    EXPECT_EQ(quads[0]->vertices[0].uv, Vec2(40, 60));
    EXPECT_EQ(quads[0]->vertices[0].pos, Vec2(80, 146));  // mirrored in place
}

// Texture id 0 stands for no texture. setColor gives only red, green and blue; the vertex alpha
// comes from the opacity.
TEST_F(EngineTest, SpriteWithoutATextureDrawsAPlainTintedRectangle) {
    ProbeScene* scene = runScene();
    engine::Sprite* plain = engine::Sprite::create();
    plain->setTextureRect({0, 0, 27, 3});
    plain->setColor({128, 0, 255});
    plain->setOpacity(76);
    scene->addChild(plain);
    step();
    ASSERT_EQ(platform->renderer.lastFrame().size(), 1u);
    const Cmd& quad = platform->renderer.lastFrame()[0];
    EXPECT_EQ(quad.texture, 0u);
    EXPECT_EQ(quad.vertices[0].color, (Color4B{128, 0, 255, 76}));
    EXPECT_NEAR(quad.vertices[2].pos.x - quad.vertices[0].pos.x, 27, 1e-4);
}

TEST_F(EngineTest, TexturesAreSharedThroughTheCache) {
    engine::Sprite* a = engine::Sprite::create("img/one.png");
    engine::Sprite* b = engine::Sprite::create("img/one.png");
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getContentSize(), engine::Size(64, 64));  // the placeholder
}

// Two children are turned away: a sprite with another texture, and a node that is no sprite at
// all. Neither is attached, so the count stays at 2 and tag 2 finds nothing.
TEST_F(EngineTest, BatchTakesOnlySpritesOfItsTexture) {
    ProbeScene* scene = runScene();
    engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create("img/chara_zako.png", 29);
    scene->addChild(batch);
    batch->addChild(engine::Sprite::createWithTexture(batch->getTexture(), {0, 0, 20, 20}), 0, 0);
    batch->addChild(engine::Sprite::createWithTexture(batch->getTexture(), {20, 0, 20, 20}), 0, 1);
    batch->addChild(engine::Sprite::create("img/other.png"), 0, 2);
    batch->addChild(ProbeNode::create(), 0, 3);
    EXPECT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_EQ(batch->getChildByTag(2), nullptr);
    EXPECT_TRUE(platform->log.contains(
        "SpriteBatchNode: sprite (tag 2) does not use the batch's texture; refused"));
    step();
    EXPECT_EQ(platform->renderer.quadsOf("img/chara_zako.png").size(), 2u);
}

// Setting the same string again costs no rendering. A new string makes a new texture and releases
// the old one, so the label holds one at a time; removing the label releases that too, without
// waiting for a frame.
TEST_F(EngineTest, LabelRendersAgainOnlyWhenItsTextChanges) {
    ProbeScene* scene = runScene();
    engine::Label* label = engine::Label::create("VER 1.4.2", "fonts/RE120v.ttf", 32);
    scene->addChild(label);
    EXPECT_EQ(label->getRenderCount(), 1);
    EXPECT_EQ(label->getContentSize(), engine::Size(173, 32));  // 9 ASCII chars x 0.6 x 32
    const engine::TextureId first = label->getTextureId();
    label->setString("VER 1.4.2");
    EXPECT_EQ(label->getRenderCount(), 1);
    label->setString("ＥＸＩＴ");
    EXPECT_EQ(label->getRenderCount(), 2);
    EXPECT_EQ(label->getContentSize(), engine::Size(128, 32));  // 4 wide chars
    EXPECT_TRUE(platform->renderer.texture(first)->released);
    EXPECT_EQ(platform->renderer.liveTextTextures(), 1);
    step();
    ASSERT_EQ(platform->renderer.quadsOf("ＥＸＩＴ").size(), 1u);
    label->removeFromParent();
    EXPECT_EQ(platform->renderer.liveTextTextures(), 0);
}

// With a box given, the label's size is the box and not the text: nine characters at 32 would
// measure only 173 wide.
TEST_F(EngineTest, LabelPassesItsBoxFontAndAlignment) {
    engine::Label* board = engine::Label::create("BEST TIME\nEASY", "fonts/RE120v.ttf", 32,
                                                 {384, 128}, engine::TextAlign::Center);
    ASSERT_NE(board, nullptr);
    const engine::TextRequest& r = platform->renderer.textRequests().back();
    EXPECT_EQ(r.fontFile, "fonts/RE120v.ttf");
    EXPECT_EQ(r.boxWidth, 384);
    EXPECT_EQ(r.boxHeight, 128);
    EXPECT_EQ(r.align, engine::TextAlign::Center);
    EXPECT_EQ(board->getContentSize(), engine::Size(384, 128));
}

struct MeasureCase {
    const char* text;
    float boxWidth;
    engine::Size size;
};

class MeasureTextTest : public ::testing::TestWithParam<MeasureCase> {};

// At size 10 a narrow character is 6 wide, a wide one 10, and a line is 10 high. A box width of 0
// means no wrapping.
TEST_P(MeasureTextTest, SizesTextDeterministically) {
    engine::TextRequest r;
    r.text = GetParam().text;
    r.fontSize = 10;
    r.boxWidth = GetParam().boxWidth;
    EXPECT_EQ(headless::HeadlessRenderer::measureText(r), GetParam().size) << r.text;
}

// An empty text still takes one line. The ten letters would be 60 wide, so a box of 30 breaks them
// after the fifth into two lines. In a box of 5 no wide character fits, yet each line takes one,
// giving four lines, and the width is reported as the box's.
INSTANTIATE_TEST_SUITE_P(
    Texts, MeasureTextTest,
    ::testing::Values(MeasureCase{"", 0, {0, 10}}, MeasureCase{"abcde", 0, {30, 10}},
                      MeasureCase{"ab\nabcd", 0, {24, 20}}, MeasureCase{"ゲーム", 0, {30, 10}},
                      MeasureCase{"abcdefghij", 30, {30, 20}}, MeasureCase{"ゲームを", 5, {5, 40}},
                      MeasureCase{"abcdefghijklmnopqrstuvwxy", 0, {150, 10}}));

// The vector (0, -1) points down, so the start colour lies along the top edge. A transparent end
// alone does not suppress the quad; opacity 0 hides both ends, and then no command is issued.
TEST_F(EngineTest, GradientRunsFromStartToEndAlongItsVector) {
    ProbeScene* scene = runScene();
    engine::LayerGradient* band =
        engine::LayerGradient::create({128, 128, 128, 128}, {255, 255, 255, 0}, {0, -1});
    band->setContentSize({200, 50});
    band->setPosition(0, 106);
    scene->addChild(band);
    step();
    const Cmd& quad = platform->renderer.lastFrame().at(0);
    EXPECT_EQ(quad.vertices[0].pos, Vec2(0, 106));
    EXPECT_EQ(quad.vertices[0].color, (Color4B{255, 255, 255, 0}));    // bottom: end
    EXPECT_EQ(quad.vertices[3].color, (Color4B{128, 128, 128, 128}));  // top: start
    band->setOpacity(0);
    step();
    EXPECT_TRUE(platform->renderer.lastFrame().empty());  // nothing of it could show
}

TEST_F(EngineTest, ColourLayerFillsTheCanvasInItsColour) {
    ProbeScene* scene = runScene();
    scene->addChild(engine::LayerColor::create({175, 195, 155, 255}));
    step();
    const Cmd& quad = platform->renderer.lastFrame().at(0);
    EXPECT_EQ(quad.vertices[0].color, (Color4B{175, 195, 155, 255}));
    EXPECT_EQ(quad.vertices[2].pos, Vec2(200, 300));
}

TEST_F(EngineTest, DrawNodeTurnsShapesIntoTriangles) {
    ProbeScene* scene = runScene();
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->setPosition(10, 0);
    scene->addChild(shapes);
    const Vec2 arrow[3] = {{0, 3}, {60, 0}, {0, -3}};
    shapes->drawPolygon(arrow, 3, {0.5f, 0.5f, 0.5f, 0.6f}, 0.25f, {1, 1, 1, 0.6f});
    // The fill is 3 - 2 = 1 triangle and each of the three edges becomes a quad of two, so there
    // are 3 x 7 = 21 vertices.
    EXPECT_EQ(shapes->getTriangles().size(), 3u * (1 + 3 * 2));  // fill + 3 border quads
    // Shapes accumulate until cleared, and the segment alone must account for the 6 vertices
    // counted next.
    shapes->clear();
    shapes->drawSegment({46, 0}, {50, 0}, 0.8f, {1, 0, 0, 0.6f});
    ASSERT_EQ(shapes->getTriangles().size(), 6u);
    float minY = 1e9f, maxY = -1e9f;
    for (const engine::Vertex& v : shapes->getTriangles()) {
        minY = std::min(minY, v.pos.y);
        maxY = std::max(maxY, v.pos.y);
    }
    EXPECT_NEAR(maxY - minY, 1.6f, 1e-5);  // the radius is the half-width
    // Opacity applies at drawing time to shapes already stored. The segment's alpha is 0.6 x 255 =
    // 153, and 153 x 128 / 255 = 76.8 rounds to 77. Stored vertices are local: the node's position
    // adds 10 to x = 46.
    shapes->setOpacity(128);
    step();
    const Cmd& tris = platform->renderer.lastFrame().at(0);
    EXPECT_EQ(tris.kind, Cmd::Kind::Triangles);
    EXPECT_EQ(tris.vertices[0].color, (Color4B{255, 0, 0, 77}));  // 153 x 128 / 255
    EXPECT_NEAR(tris.vertices[0].pos.x, 56, 1e-4);
}

TEST_F(EngineTest, DegeneratePolygonIsRefusedWithALogLine) {
    engine::DrawNode* shapes = engine::DrawNode::create();
    const Vec2 two[2] = {{0, 0}, {1, 1}};
    shapes->drawPolygon(two, 2, {}, 1, {});
    EXPECT_TRUE(shapes->getTriangles().empty());
    EXPECT_EQ(platform->log.entries().size(), 1u);
}

class PictureFilesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running side by side out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("yf-engine-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir / "img");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }
    void write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps the newline bytes of the PNG signature unchanged, and the temporary
        // stream closes at the end of the statement, so the file is complete before it is loaded.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::filesystem::path dir;
};

std::string pngHeader(uint32_t w, uint32_t h) {
    // The explicit length is needed because the literal holds zero bytes, at which a plain C
    // string would end. Width and height follow as big-endian 32-bit numbers: 500 goes out as 00
    // 00 01 f4.
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h}) {
        // shift must be signed, since the loop ends when it drops from 0 to -8.
        for (int shift = 24; shift >= 0; shift -= 8)
            s.push_back(static_cast<char>((v >> shift) & 0xff));
    }
    // Neither a checksum nor image data follows, so the size has to be readable from these leading
    // bytes alone.
    return s + std::string("\x08\x06\0\0\0", 5);
}

// A second renderer is rooted at the test's directory, since the platform's own has no assets. The
// two log lines are one for each bad file: loading the good one, even twice, adds none.
TEST_F(PictureFilesTest, ReadsTheSizeFromAPngHeaderElseAnswersAPlaceholder) {
    write("img/real.png", pngHeader(500, 60));
    write("img/broken.png", "not a picture at all, just text");
    headless::HeadlessRenderer renderer(dir.string());
    const engine::TextureInfo real = renderer.loadTexture("img/real.png");
    EXPECT_EQ(real.width, 500);
    EXPECT_EQ(real.height, 60);
    EXPECT_FALSE(renderer.texture(real.id)->placeholder);
    for (const char* bad : {"img/broken.png", "img/missing.png"}) {
        const engine::TextureInfo info = renderer.loadTexture(bad);
        EXPECT_NE(info.id, 0u) << bad;
        EXPECT_EQ(info.width, headless::HeadlessRenderer::kPlaceholderSize) << bad;
        EXPECT_TRUE(renderer.texture(info.id)->placeholder) << bad;
    }
    EXPECT_EQ(renderer.loadTexture("img/real.png").id, real.id);  // cached
    EXPECT_EQ(platform->log.entries().size(), 2u);
}

}  // namespace
}  // namespace enginetest
