#pragma once
// Headless audio: plays nothing and records the requests, so tests can
// check which music and effects the game asked for and at what volume. The
// record is bounded: it keeps at least the newest kKept requests, so a long
// autoplay run does not grow without end.
//
// [x] music play/stop/pause/resume/is-playing/volume   [x] effects, volume
// [ ] real sound output (by design)

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioEngine.h"

namespace headless {

class HeadlessAudio : public engine::AudioEngine {
public:
    // Views into the audio's own storage, valid while it lives and until
    // clear(): the request names are literals, the files are kept once each
    // (the game plays a fixed set of them), so that recording a sound does
    // not touch the heap.
    struct Request {
        std::string_view what;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic",
                                // "setMusicVolume", "playEffect", "setEffectsVolume"
        std::string_view file;  // the track or effect, when there is one
        float value = 0;        // the volume, or 1 for a looping track
    };

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing && !paused; }
    void setMusicVolume(float volume) override;
    void playEffect(std::string_view file) override;
    void setEffectsVolume(float volume) override;

    // The newest requests kept, oldest first: at least the last kKept of them
    // (or all, when fewer were made), at most twice that.
    static constexpr size_t kKept = 4096;
    const std::vector<Request>& requests() const { return log; }
    std::vector<std::string> effectsPlayed() const;
    // How many old requests were let go to keep the record bounded.
    size_t dropped() const { return droppedCount; }
    void clear() {
        log.clear();
        files.clear();
        droppedCount = 0;
    }

    std::string currentMusic;  // last track started, empty when stopped
    bool playing = false;
    bool paused = false;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;

private:
    void record(std::string_view what, std::string_view file, float value);
    // The kept copy of `file`; when more names are kept than the record can
    // hold, the ones it no longer mentions are let go first.
    std::string_view keep(std::string_view file);

    std::vector<Request> log;
    std::set<std::string, std::less<>> files;
    size_t droppedCount = 0;
};

}  // namespace headless
