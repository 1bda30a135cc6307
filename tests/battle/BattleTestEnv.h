#pragma once
// Test fixture for the battle simulation: fresh headless services (recording
// audio and log, a temporary store) and a fresh Global for every test, with
// the save data the battle reads at its defaults and a fixed random seed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/Global.h"
#include "support/TestServices.h"
#include "util/MyUtil.h"

class BattleTestEnv : public ::testing::Test {
protected:
    void SetUp() override {
        SaveData& save = Global::instance()->saveData;
        save.slingReverseFlg = false;
        save.nowCharaId = CHARA_KNIGHT;
        MyUtil::initRand(20261223);
        audio.clear();
        log.clear();
    }

    std::vector<std::string> effects() const { return audio.effectsPlayed(); }
    int totalKills() const { return Global::instance()->saveData.totalKillNum; }

    TestServices env;
    headless::HeadlessAudio& audio = env.audio;
    headless::HeadlessLog& log = env.log;
};
