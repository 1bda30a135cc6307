#pragma once
// The audio service: one looping background music track and one-shot sound
// effects, both named by asset path ("snd_ogg/off_shoto.ogg"). Volumes run
// from 0 to 1.

#include <string>
#include <string_view>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;  // the track's data may stay loaded
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // A view, so that playing a constant asset path during the battle step
    // allocates nothing on the way in.
    virtual void playEffect(std::string_view file) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace engine
