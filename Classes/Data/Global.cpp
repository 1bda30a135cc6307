#include "Data/Global.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Data/CharaData.h"
#include "engine/Log.h"
#include "engine/Services.h"

namespace {

Global* g_instance = nullptr;

engine::AudioEngine* audio() {
    return engine::services().audio;
}

}  // namespace

Global* Global::instance() {
    if (g_instance == nullptr) {
        g_instance = new Global();
        g_instance->init();
    }
    return g_instance;
}

void Global::beginSession() {
    // In place: a pointer to the singleton kept anywhere stays valid.
    Global* global = instance();
    *global = Global();
    global->init();
    CharaData::clearTwinPose();
}

void Global::resetInstanceForTests() {
    delete g_instance;
    g_instance = nullptr;
}

void Global::init() {
    const engine::Device* device = engine::services().device;
    englishFlg = device == nullptr || device->languageCode() != "ja";
}

void Global::updateClock() {
    const engine::SystemClock* clock = engine::services().clock;
    if (clock == nullptr) return;
    const engine::LocalTime t = clock->localTime();
    clockHour = t.hour;
    clockMin = t.minute;
}

void Global::updateNowTime(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        engine::logWarning("Global updateNowTime: frame time (%f) is not usable, using 0.",
                           static_cast<double>(dt));
        dt = 0;
    }
    if (const engine::SystemClock* clock = engine::services().clock) {
        nowTime = static_cast<int>(clock->wallSeconds());
    }
    // Milliseconds in float as the frame time comes (0.01 s gives 10), summed
    // wide so that a huge frame time can't overflow before the wrap.
    const int64_t add = static_cast<int64_t>(std::fmin(dt * 1000.0f, 2e9f));
    int64_t sum = static_cast<int64_t>(msecCount) + std::min<int64_t>(add, MSEC_COUNT_MAX);
    if (sum > MSEC_COUNT_MAX) sum %= MSEC_COUNT_MAX;
    msecCount = static_cast<int>(sum);

    if (delayBgmTime > 0) {
        delayBgmTime -= dt;
        if (delayBgmTime <= 0) {
            delayBgmTime = 0;
            if (!delayBgm.empty()) {
                const std::string file = delayBgm;
                delayBgm.clear();
                playBgm(file.c_str());
            }
        }
    }
}

void Global::playBgm(const char* file) {
    if (file == nullptr || *file == '\0') return;
    if (bgmPlayingFlg && nowBgm == file) return;  // the same track goes on
    if (bgmPlayingFlg) stopBgm();
    // A pause belongs to the track it paused: left set, it would turn the
    // next pause (the app going to the background) into a no-op and keep
    // the new track playing there.
    bgmPauseFlg = false;
    reflectBgmVolume();
    nowBgm = file;
    if (engine::AudioEngine* a = audio()) a->playMusic(nowBgm, true);
    bgmPlayingFlg = true;
}

void Global::delayPlayBgm(const char* file, float seconds) {
    delayBgm = file == nullptr ? "" : file;
    delayBgmTime = seconds;
}

void Global::stopBgm() {
    if (engine::AudioEngine* a = audio()) a->stopMusic();
    bgmPlayingFlg = false;
    nowBgm.clear();
}

void Global::pauseBgm() {
    if (bgmPauseFlg) return;
    engine::AudioEngine* a = audio();
    bgmPauseFlg = a != nullptr && a->isMusicPlaying();
    if (a != nullptr) a->pauseMusic();
}

void Global::resumeBgm() {
    if (bgmPauseFlg) {
        if (engine::AudioEngine* a = audio()) a->resumeMusic();
    }
    bgmPauseFlg = false;
}

void Global::reflectBgmVolume() {
    if (engine::AudioEngine* a = audio()) a->setMusicVolume(saveData.bgmVolume / 10.0f);
}

void Global::reflectSoundVolume() {
    if (saveData.soundVolume == soundVolumeCache) return;
    engine::AudioEngine* a = audio();
    if (a == nullptr) return;  // nothing handed over yet: the first real one still sets it
    soundVolumeCache = saveData.soundVolume;
    a->setEffectsVolume(soundVolumeCache / 10.0f);
}

void Global::playSound(const char* file) {
    if (file == nullptr) return;
    reflectSoundVolume();
    if (engine::AudioEngine* a = audio()) a->playEffect(file);
}

void Global::updateCacheProFlg() {
    proFlg = saveData.getRecord(SaveData::RECORD_STAGE1_HARD) > 0 &&
             saveData.getRecord(SaveData::RECORD_STAGE2_HARD) > 0 &&
             saveData.getRecord(SaveData::RECORD_STAGE3_HARD) > 0;
}
