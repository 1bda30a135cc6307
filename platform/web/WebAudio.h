#pragma once
// The audio service on Web Audio: one looping music track and one-shot
// effects from the packed Ogg files, decoded by the browser
// (decodeAudioData) or, where a browser can not decode Ogg Vorbis, by
// stb_vorbis in the wasm. Sound stays off until the page's first touch (as
// phone browsers demand, and alike in every browser); until then, and with
// no Web Audio at all, the game's music state is kept and the track starts
// when sound is unlocked. Effects before that are lost.
//
// [x] music: play (loop or once), stop, pause, resume, is-playing, volume
// [x] effects: play, volume, decoded once and cached   [x] locked until the first touch
// [x] Ogg decoded by the browser, stb_vorbis where it can't   [ ] per-effect stop

#include <map>
#include <string>
#include <string_view>

#include "engine/AudioEngine.h"

namespace web {

class WebAudio : public engine::AudioEngine {
public:
    // `assetDir` holds snd_ogg/ in the page's file system.
    explicit WebAudio(std::string assetDir);

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing && !paused; }
    void setMusicVolume(float volume) override;

    void playEffect(std::string_view file) override;
    void setEffectsVolume(float volume) override;

    const std::string& musicFile() const { return track; }
    float musicVolume() const { return musicGain; }
    float effectsVolume() const { return effectsGain; }

private:
    std::string assets;
    std::string track;
    bool playing = false;
    bool paused = false;
    float musicGain = 1.0f;
    float effectsGain = 1.0f;
    struct Effect {
        int id;
        std::string path;  // in the page's file system
    };
    std::map<std::string, Effect, std::less<>> effectIds;  // found by view: no allocation
};

}  // namespace web
