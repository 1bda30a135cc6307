// --dump-tree output read back by a real JSON parser: a node holding NaN or an
// infinity shows null there, texts keep their quotes, control characters and
// Japanese, broken UTF-8 becomes U+FFFD, and the tree of every screen the
// program can start in parses, with the kinds and tags of its nodes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/SceneRegistry.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/SceneTest.h"

namespace {

using nlohmann::json;

class TreeDumpTest : public SceneTest {};

json parsed(const engine::Node* root) {
    const std::string text = dumpTree(root);
    json tree;
    EXPECT_NO_THROW(tree = json::parse(text)) << text;
    return tree;
}

TEST_F(TreeDumpTest, nonFiniteNumbersAreNull) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(nan, 12.5f);
    layer->setScaleX(inf);
    layer->setScaleY(-inf);
    layer->setRotation(nan);
    scene->addChild(layer, 3, 7);

    const json tree = parsed(scene);
    const json& node = tree.at("children").at(0);
    EXPECT_EQ(node.at("kind"), "Layer");
    EXPECT_EQ(node.at("tag"), 7);
    EXPECT_EQ(node.at("order"), 3);
    EXPECT_TRUE(node.at("position").at(0).is_null());
    EXPECT_EQ(node.at("position").at(1), 12.5);
    EXPECT_TRUE(node.at("scale").at(0).is_null());
    EXPECT_TRUE(node.at("scale").at(1).is_null());
    EXPECT_TRUE(node.at("rotation").is_null());
    EXPECT_EQ(node.at("size"), json::array({200, 300}));  // finite numbers stay numbers
}

TEST_F(TreeDumpTest, textsSurviveAsWrittenAndBrokenUtf8BecomesTheReplacementCharacter) {
    const struct {
        std::string text;
        std::string read;  // what a JSON reader gets back
    } cases[] = {
        {"plain", "plain"},
        {"say \"hi\" \\ back", "say \"hi\" \\ back"},
        {"line\nnext\ttab\x01", "line\nnext\ttab\x01"},
        {"\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \xF0\x9F\x8F\x86",
         "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \xF0\x9F\x8F\x86"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE3\x83", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        engine::Label* label = engine::Label::create(c.text, "fonts/arial.ttf", 10);
        ASSERT_NE(label, nullptr);
        const json tree = parsed(label);
        EXPECT_EQ(tree.at("kind"), "Label");
        EXPECT_EQ(tree.at("text").get<std::string>(), c.read) << c.text;
        EXPECT_EQ(tree.at("font"), "fonts/arial.ttf");
    }
}

TEST_F(TreeDumpTest, everyScreenTheProgramStartsInDumpsAsJson) {
    for (const SceneEntry& entry : SceneRegistry::entries()) {
        start<engine::Node>(entry.make());
        platform.run(30);  // past the first animations
        const engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr) << entry.name;
        const json tree = parsed(running);
        EXPECT_EQ(tree.at("kind"), "Scene") << entry.name;
        ASSERT_FALSE(tree.at("children").empty()) << entry.name;
        EXPECT_EQ(tree.at("children").at(0).at("class"),
                  nodeClassName(running->getChildren().front()))
            << entry.name;
    }
}

}  // namespace
