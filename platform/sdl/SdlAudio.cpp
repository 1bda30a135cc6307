/*
 * Plays music and effects through SDL2_mixer while tracking the music's state in its own fields,
 * which is what lets the calls work without a device. The constructor brings up the audio
 * subsystem, the mixer and the device in that order, noting each in a flag, and the destructor
 * undoes just what was noted, in reverse. Files are loaded on first use and kept until
 * destruction.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace sdl {

namespace {

// MIX_MAX_VOLUME is 128, so 0.5 gives 64, and anything above 1 gives 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::string assetDir, bool openDevice) : assets(std::move(assetDir)) {
    if (!openDevice) return;
    if ((SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            engine::logWarning("No sound device (%s): the game runs silently.", SDL_GetError());
            return;
        }
        startedAudio = true;
    }
    Mix_Init(MIX_INIT_OGG);
    mixerStarted = true;
    // When this fails, `mixerStarted` and perhaps `startedAudio` are already set, so the
    // destructor still shuts those layers down.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        engine::logWarning("No sound device (%s): the game runs silently.", Mix_GetError());
        return;
    }
    open = true;
    Mix_AllocateChannels(16);
}

SdlAudio::~SdlAudio() {
    // Playback stops before the tracks and chunks are freed, and they are freed before the device
    // closes, since the mixer must not play from released memory.
    if (open) {
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
    }
    for (auto& [file, m] : tracks) {
        if (m != nullptr) Mix_FreeMusic(m);
    }
    for (auto& [file, c] : chunks) {
        if (c != nullptr) Mix_FreeChunk(c);
    }
    if (open) Mix_CloseAudio();
    if (mixerStarted) Mix_Quit();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::assetPath(const std::string& file) const {
    // A path starting with a slash, or an empty asset folder, leaves the name as it is.
    if (assets.empty() || (!file.empty() && file[0] == '/')) return file;
    return assets + "/" + file;
}

Mix_Music* SdlAudio::music(const std::string& file) {
    // A null entry counts as found, so an unreadable file is not tried or logged again.
    if (auto it = tracks.find(file); it != tracks.end()) return it->second;
    const std::string path = assetPath(file);
    Mix_Music* m = Mix_LoadMUS(path.c_str());
    if (m == nullptr) {
        engine::logError("Can not read the music %s (%s): it is not played.", path.c_str(),
                         Mix_GetError());
    }
    tracks[file] = m;
    return m;
}

Mix_Chunk* SdlAudio::chunk(std::string_view file) {
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    const std::string path = assetPath(std::string(file));
    Mix_Chunk* c = Mix_LoadWAV(path.c_str());
    if (c == nullptr) {
        engine::logError("Can not read the sound %s (%s): it is not played.", path.c_str(),
                         Mix_GetError());
    }
    chunks.emplace(std::string(file), c);
    return c;
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (file.empty()) return;  // no track: nothing is played
    // Set before the device check: without a device the music counts as playing until stopMusic or
    // pauseMusic. With one, a failed load or start takes it back below.
    playing = true;
    paused = false;
    if (!open) return;
    Mix_Music* m = music(file);
    if (m == nullptr) {
        playing = false;
        return;
    }
    Mix_VolumeMusic(mixVolume(musicVolume));
    // SDL2_mixer takes -1 as endless and 1 as a single play.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) {
        engine::logError("Can not play the music %s (%s).", file.c_str(), Mix_GetError());
        playing = false;
    }
}

void SdlAudio::stopMusic() {
    playing = false;
    paused = false;
    if (open) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (!playing) return;
    paused = true;
    if (open) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (!playing || !paused) return;
    paused = false;
    if (open) Mix_ResumeMusic();
}

bool SdlAudio::isMusicPlaying() const {
    if (!playing || paused) return false;
    // A track played once ends by itself; without a device nothing ends.
    return !open || Mix_PlayingMusic() != 0;
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (open) Mix_VolumeMusic(mixVolume(musicVolume));
}

void SdlAudio::playEffect(std::string_view file) {
    if (file.empty() || !open) return;
    Mix_Chunk* c = chunk(file);
    if (c == nullptr) return;
    // The -1 asks for the first free channel, and the 0 means no repeats after the first play.
    const int channel = Mix_PlayChannel(-1, c, 0);
    // All channels busy: this effect is dropped, as a phone's sound pool does.
    if (channel >= 0) Mix_Volume(channel, mixVolume(effectsVolume));
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // Channel -1 means all channels, so effects already sounding change too.
    if (open) Mix_Volume(-1, mixVolume(effectsVolume));
}

}  // namespace sdl
