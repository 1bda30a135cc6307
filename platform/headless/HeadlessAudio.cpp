// The headless audio's record of requests: what each call did to the music
// state, and a bounded list of the calls. It never plays a sound.

#include "platform/headless/HeadlessAudio.h"

#include <cstddef>
#include <utility>

namespace headless {

std::string_view HeadlessAudio::keep(std::string_view file) {
    if (file.empty()) return {};
    if (auto it = files.find(file); it != files.end()) return *it;
    if (files.size() >= 4 * kKept) {
        // Far more names than the record can mention (it holds at most
        // 2 x kKept): keep only those it does.
        std::set<std::string, std::less<>> mentioned;
        for (Request& r : log) {
            if (!r.file.empty()) r.file = *mentioned.emplace(r.file).first;
        }
        files.swap(mentioned);
    }
    return *files.emplace(file).first;
}

// Trims by half at once, so that recording stays constant time on average;
// the log's memory is kept, so a steady run records without allocating.
void HeadlessAudio::record(std::string_view what, std::string_view file, float value) {
    // The whole bound at once, so that the log never grows in a steady run.
    if (log.capacity() < 2 * kKept) log.reserve(2 * kKept);
    if (log.size() >= 2 * kKept) {
        const size_t drop = log.size() - kKept;
        log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(drop));
        droppedCount += drop;
    }
    const std::string_view kept = keep(file);
    log.push_back({what, kept, value});
}

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    currentMusic = file;
    playing = true;
    paused = false;
    record("playMusic", file, loop ? 1.0f : 0.0f);
}

void HeadlessAudio::stopMusic() {
    currentMusic.clear();
    playing = false;
    paused = false;
    record("stopMusic", "", 0);
}

void HeadlessAudio::pauseMusic() {
    if (playing) paused = true;
    record("pauseMusic", "", 0);
}

void HeadlessAudio::resumeMusic() {
    paused = false;
    record("resumeMusic", "", 0);
}

void HeadlessAudio::setMusicVolume(float volume) {
    musicVolume = volume;
    record("setMusicVolume", "", volume);
}

void HeadlessAudio::playEffect(std::string_view file) {
    record("playEffect", file, 0);
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume = volume;
    record("setEffectsVolume", "", volume);
}

std::vector<std::string> HeadlessAudio::effectsPlayed() const {
    std::vector<std::string> played;
    for (const Request& r : log) {
        if (r.what == "playEffect") played.emplace_back(r.file);
    }
    return played;
}

}  // namespace headless
