#pragma once
// The sound effects of the game, each synthesised from a short recipe: hits,
// swings, shots, explosions, magic and menu clicks. It renders samples only;
// OggWriter turns them into files.

#include <string>
#include <vector>

class SoundBank {
public:
    struct Effect {
        std::string file;  // path under the asset folder, "snd_ogg/..."
        std::vector<float> samples;
    };
    static std::vector<Effect> renderAll();
};
