#pragma once
// The four music tracks as short loops rendered from note patterns: the battle
// theme, the boss theme, the title theme and the defeat theme. Each loop is a
// whole number of bars and every note ends inside it, so it repeats seamlessly.

#include <string>
#include <vector>

class MusicBank {
public:
    struct Track {
        std::string file;  // "snd_ogg/..."
        std::vector<float> samples;
    };
    // Sets *ok to false (and says why on stderr) when a pattern is malformed.
    static std::vector<Track> renderAll(bool* ok);
};
