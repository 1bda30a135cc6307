#pragma once
// An audio service that plays nothing and only counts what it is asked,
// without touching the heap, so that allocation tests can keep the sound
// path of the battle step switched on.

#include <string_view>

#include "engine/AudioEngine.h"

class CountingAudio : public engine::AudioEngine {
public:
    void playMusic(const std::string&, bool) override { ++musicRequests; }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
    void setMusicVolume(float) override {}
    void playEffect(std::string_view file) override {
        if (!file.empty()) ++effects;
    }
    void setEffectsVolume(float) override {}

    long effects = 0;
    long musicRequests = 0;
};
