#pragma once
// The audio service on SDL2_mixer: one looping music track and one-shot
// effects, files named by asset path. With no sound device (a server, CI) it
// says so once and carries on silently, still keeping the music's state, so
// the game behaves the same with or without a speaker.
//
// [x] music: play (loop or once), stop, pause, resume, is-playing, volume
// [x] effects: play, volume, loaded once and cached   [x] no device: silent
// [ ] effect-by-effect volume or stopping (the game asks for neither)

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "engine/AudioEngine.h"

namespace sdl {

class SdlAudio : public engine::AudioEngine {
public:
    // Opens the sound device (SDL's audio subsystem is started if needed);
    // with `openDevice` false it stays silent without trying.
    explicit SdlAudio(std::string assetDir, bool openDevice = true);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float volume) override;

    void playEffect(std::string_view file) override;
    void setEffectsVolume(float volume) override;

    bool hasDevice() const { return open; }
    size_t cachedEffects() const { return chunks.size(); }

private:
    std::string assetPath(const std::string& file) const;
    Mix_Music* music(const std::string& file);
    Mix_Chunk* chunk(std::string_view file);

    std::string assets;
    bool open = false;
    bool startedAudio = false;  // we started SDL's audio subsystem and stop it again
    bool mixerStarted = false;

    // The state the game sees, kept even without a device.
    bool playing = false;
    bool paused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

    std::map<std::string, Mix_Music*> tracks;               // null: could not be read (logged once)
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;  // found by view: no allocation
};

}  // namespace sdl
