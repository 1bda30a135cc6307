#include "jni/AppDelegate.h"

#include "Data/Global.h"
#include "engine/DesignCanvas.h"
#include "engine/Director.h"
#include "scenes/BattleTutorial.h"
#include "scenes/Title.h"
#include "util/MyUtil.h"

bool AppDelegate::run() {
    return applicationDidFinishLaunching();
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Nothing of an earlier game in this process (a replay run before this
    // one, a test) carries into this one.
    Global::beginSession();
    engine::Director* director = engine::Director::getInstance();
    director->attachView();
    director->setProjection2D();
    director->setDesignResolutionSize(engine::DesignCanvas::kWidth, engine::DesignCanvas::kHeight,
                                      engine::ResolutionPolicy::SHOW_ALL);
    director->setDepthTest(false);
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);

    if (fixedSeed) {
        MyUtil::initRand(*fixedSeed);
    } else {
        MyUtil::initRand();
    }
    Global::instance()->saveData.doLoad();

    // A player who has never defeated an enemy starts with the tutorial.
    engine::Scene* first = nullptr;
    if (firstScene != nullptr) {
        // A screen entered directly, not through the title, still needs the
        // progress flag that the title would have worked out on entry.
        Global::instance()->updateCacheProFlg();
        first = firstScene();
    }
    if (first == nullptr) {  // none asked for, or the one asked for is not open
        first = Global::instance()->saveData.totalKillNum > 0 ? Title::scene()
                                                              : BattleTutorial::scene();
    }
    director->runWithScene(first);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    Global::instance()->pauseBgm();
    Global::instance()->saveData.doSave();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    Global::instance()->resumeBgm();
}
