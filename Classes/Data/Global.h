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
    // A game session begins (AppDelegate::applicationDidFinishLaunching, in
    // every host): whatever the game keeps for the whole process goes back
    // to where a fresh process has it, so a second game or replay in one
    // process plays exactly as the first. That is this object's values (the
    // language read again from the device now installed, the clocks, the
    // music, the cached flags, an empty save data until doLoad) and the
    // battle's shared twin pose. The random generator is seeded right after
    // by the caller; the engine's director, scheduler and caches are reset
    // by the director's reset when a platform starts and ends.
    static void beginSession();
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
