// The headless audio's record of requests: what each call did to the music
// state, and a bounded list of the calls. It never plays a sound.

#include "platform/headless/HeadlessAudio.h"

#include <cstddef>
#include <utility>

namespace headless {

// Trims by half at once, so that recording stays constant time on average.
void HeadlessAudio::record(Request r) {
    if (log.size() >= 2 * kKept) {
        const size_t drop = log.size() - kKept;
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
        droppedCount += drop;
    }
    log.push_back(std::move(r));
}

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    currentMusic = file;
    playing = true;
    paused = false;
    record({"playMusic", file, loop ? 1.0f : 0.0f});
}

void HeadlessAudio::stopMusic() {
    currentMusic.clear();
    playing = false;
    paused = false;
    record({"stopMusic", "", 0});
}

void HeadlessAudio::pauseMusic() {
    if (playing) paused = true;
    record({"pauseMusic", "", 0});
}

void HeadlessAudio::resumeMusic() {
    paused = false;
    record({"resumeMusic", "", 0});
}

void HeadlessAudio::setMusicVolume(float volume) {
    musicVolume = volume;
    record({"setMusicVolume", "", volume});
}

void HeadlessAudio::playEffect(std::string_view file) {
    record({"playEffect", std::string(file), 0});
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume = volume;
    record({"setEffectsVolume", "", volume});
}

std::vector<std::string> HeadlessAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Request& r : log) {
        if (r.what == "playEffect") files.push_back(r.file);
    }
    return files;
}

}  // namespace headless
