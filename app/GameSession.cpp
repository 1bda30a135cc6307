#include "app/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/SceneRegistry.h"
#include "app/TreeDump.h"
#include "engine/Director.h"
#include "engine/Scene.h"

namespace {

engine::Scene* (*sceneMaker(const std::string& name))() {
    for (const SceneEntry& e : SceneRegistry::entries()) {
        if (name == e.name) return e.make;
    }
    return nullptr;
}

}  // namespace

GameSession::GameSession(const AppOptions& options_) : options(options_) {}

bool GameSession::start() {
    if (!options.inputFile.empty()) {
        script = InputScript::load(options.inputFile);
        if (!script.error.empty()) {
            errorText = script.error;
            return false;
        }
    }
    if (!options.scene.empty()) {
        auto make = sceneMaker(options.scene);
        if (make == nullptr) {
            errorText = "unknown or not yet built screen \"" + options.scene +
                        "\"; screens: " + SceneRegistry::names();
            return false;
        }
        appDelegate.setFirstScene(make);
    }
    appDelegate.setSeed(options.seed);
    return appDelegate.run();
}

void GameSession::applyTouches(int frame) {
    engine::Director* director = engine::Director::getInstance();
    while (nextTouch < script.touches.size() && script.touches[nextTouch].frame <= frame) {
        const ScriptedTouch& t = script.touches[nextTouch++];
        const engine::Vec2 p(t.x, t.y);
        switch (t.phase) {
            case ScriptedTouch::Phase::Began: director->touchBegan(p); break;
            case ScriptedTouch::Phase::Moved: director->touchMoved(p); break;
            case ScriptedTouch::Phase::Ended: director->touchEnded(p); break;
        }
    }
}

bool GameSession::finish() {
    if (options.dumpTreeFile.empty()) return true;
    std::ofstream out(options.dumpTreeFile);
    if (!out) {
        errorText = "can not write the tree dump " + options.dumpTreeFile;
        return false;
    }
    out << dumpTree(engine::Director::getInstance()->getRunningScene());
    return static_cast<bool>(out);
}

std::string GameSession::runningSceneLine() {
    const engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    const engine::Node* screen =
        scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : scene;
    return "scene: " + nodeClassName(screen);
}

std::string GameSession::resolveAssetDir(const std::string& flag) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("YF_ASSET_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // build/app/yarrowfell -> build/assets
        const std::filesystem::path beside = exe.parent_path().parent_path() / "assets";
        if (std::filesystem::is_directory(beside / "img", ec)) return beside.string();
    }
    return "assets";
}
