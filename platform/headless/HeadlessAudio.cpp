#include "platform/headless/HeadlessAudio.h"

namespace headless {

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    currentMusic = file;
    playing = true;
    paused = false;
    log.push_back({"playMusic", file, loop ? 1.0f : 0.0f});
}

void HeadlessAudio::stopMusic() {
    currentMusic.clear();
    playing = false;
    paused = false;
    log.push_back({"stopMusic", "", 0});
}

void HeadlessAudio::pauseMusic() {
    if (playing) paused = true;
    log.push_back({"pauseMusic", "", 0});
}

void HeadlessAudio::resumeMusic() {
    paused = false;
    log.push_back({"resumeMusic", "", 0});
}

void HeadlessAudio::setMusicVolume(float volume) {
    musicVolume = volume;
    log.push_back({"setMusicVolume", "", volume});
}

void HeadlessAudio::playEffect(std::string_view file) {
    log.push_back({"playEffect", std::string(file), 0});
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume = volume;
    log.push_back({"setEffectsVolume", "", volume});
}

std::vector<std::string> HeadlessAudio::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Request& r : log) {
        if (r.what == "playEffect") files.push_back(r.file);
    }
    return files;
}

}  // namespace headless
