#pragma once
// The process-wide state that outlives every screen: language, wall clock,
// play clock, background music and effects, the cached progress flag and the
// save data. Music, effects, language and time go through engine::services();
// a service that isn't installed makes the call a no-op, never a crash.

#include <cstdint>
#include <string>

#include "Data/SaveData.h"

class Global {
public:
    // The singleton, built (and init()ed) on first use, never destroyed.
    static Global* instance();
    // For tests only: drops the singleton so the next instance() starts from
    // the initial values again. The game never calls it.
    static void resetInstanceForTests();

    void init();

    void updateClock();
    int getClockHour() const { return clockHour; }
    int getClockMin() const { return clockMin; }
    void updateNowTime(float dt);

    // Music and effects are named by asset path; a null path plays nothing.
    void playBgm(const char* file);
    void delayPlayBgm(const char* file, float seconds);
    void stopBgm();
    void pauseBgm();
    void resumeBgm();
    void reflectBgmVolume();
    void reflectSoundVolume();
    void playSound(const char* file);

    void updateCacheProFlg();

    static constexpr int MSEC_COUNT_MAX = 999999999;

    bool englishFlg = true;
    int nowTime = 0;
    int clockHour = 0;
    int clockMin = 0;
    int msecCount = 0;
    bool bgmPlayingFlg = false;
    std::string nowBgm;    // empty: none
    std::string delayBgm;  // empty: none waiting
    float delayBgmTime = 0;
    bool bgmPauseFlg = false;
    bool proFlg = false;
    int soundVolumeCache = -1;
    SaveData saveData;

private:
    Global() = default;
};
