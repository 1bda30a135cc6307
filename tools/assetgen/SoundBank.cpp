/*
 * Renders a fixed table of named recipes into sample buffers. A recipe is a function that mixes
 * one or more voices into an initially empty buffer through a Synth, and overlapping voices simply
 * add up. The render loop then appends a short silence, scales the mix to a common peak and fades
 * its edges, in that order. Since the scaling comes last, the volumes in a recipe set only the
 * balance between its own voices.
 */
#include "tools/assetgen/SoundBank.h"

#include <functional>

#include "tools/assetgen/Synth.h"

namespace {

using W = Synth::Wave;
using V = Synth::Voice;

// Shorthand for the settings most recipes change; the others keep the Voice defaults. An fEnd,
// decay or lowpass of 0 switches that feature off. The release is 0.03 s instead of the default
// 0.1 s, because many of these sounds last no longer than a tenth of a second.
V voice(W wave, float f, float fEnd, float vol, float decay = 0, float lowpass = 0) {
    V v;
    v.wave = wave;
    v.freq = f;
    v.freqEnd = fEnd;
    v.volume = vol;
    v.decay = decay;
    v.lowpass = lowpass;
    v.release = 0.03f;
    return v;
}

// The name becomes the file name of the effect, so it has to be unique within the table.
struct Recipe {
    const char* name;
    std::function<void(Synth&, std::vector<float>&)> render;
};

// For NOISE voices the two frequencies are not a tone but the rate at which new random values are
// drawn: higher is brighter, lower is rougher.
const Recipe kRecipes[] = {
    {"air_kamaitati", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.35f, voice(W::NOISE, 9000, 2500, 0.7f, 6, 5000));
         s.add(o, 0.02f, 0.3f, voice(W::SINE, 1400, 500, 0.2f, 8));
     }},
    {"battle_monsterdisappear", [](Synth& s, std::vector<float>& o) {
         V v = voice(W::SQUARE, 900, 90, 0.35f, 4);
         v.vibrato = 0.08f;
         v.vibratoHz = 30;
         s.add(o, 0, 0.55f, v);
         s.add(o, 0, 0.4f, voice(W::NOISE, 4000, 800, 0.3f, 7, 2500));
     }},
    {"cursor_katai2", [](Synth& s, std::vector<float>& o) {
         // The second note starts exactly where the first ends. The first lasts 0.03 s, as long as
         // its release, so it fades over its whole length.
         s.add(o, 0, 0.03f, voice(W::SQUARE, 1760, 0, 0.5f, 40));
         s.add(o, 0.03f, 0.05f, voice(W::SQUARE, 2349, 0, 0.4f, 50));
     }},
    {"elec_elec", [](Synth& s, std::vector<float>& o) {
         V buzz = voice(W::SQUARE, 90, 70, 0.4f, 3);
         // A depth of 0.5 swings the pitch between half and one and a half times its value, 37
         // times a second.
         buzz.vibrato = 0.5f;
         buzz.vibratoHz = 37;
         s.add(o, 0, 0.45f, buzz);
         s.add(o, 0, 0.45f, voice(W::NOISE, 12000, 6000, 0.35f, 5));
     }},
    {"fire_fireball", [](Synth& s, std::vector<float>& o) {
         V whoosh = voice(W::NOISE, 3000, 6000, 0.7f, 3, 1500);
         whoosh.attack = 0.08f;
         s.add(o, 0, 0.5f, whoosh);
         s.add(o, 0, 0.5f, voice(W::SINE, 110, 60, 0.4f, 4));
     }},
    {"guard_magicbarrir", [](Synth& s, std::vector<float>& o) {
         // An A major chord whose notes enter one after another, the higher the later: 880 Hz
         // starts at 0 s, 1760 Hz at (1760 - 880) / 20000 = 0.044 s.
         for (float f : {880.0f, 1318.5f, 1760.0f, 2217.5f}) {
             V v = voice(W::SINE, f, f * 1.02f, 0.2f, 3);
             v.vibrato = 0.01f;
             v.vibratoHz = 9;
             v.attack = 0.02f;
             s.add(o, (f - 880.0f) / 20000.0f, 0.6f, v);
         }
     }},
    {"hand_supon", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.12f, voice(W::SINE, 220, 1100, 0.8f, 12));
         s.add(o, 0, 0.04f, voice(W::NOISE, 6000, 0, 0.2f, 40));
     }},
    {"hit_normal", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.14f, voice(W::NOISE, 8000, 3000, 0.8f, 25, 2200));
         s.add(o, 0, 0.16f, voice(W::SINE, 170, 55, 0.8f, 14));
     }},
    {"hit_normal2", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.1f, voice(W::NOISE, 14000, 9000, 0.7f, 30));
         s.add(o, 0, 0.12f, voice(W::SQUARE, 700, 180, 0.35f, 20));
     }},
    {"hit_normal4", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.25f, voice(W::NOISE, 16000, 4000, 0.9f, 18));
         s.add(o, 0, 0.2f, voice(W::SINE, 140, 45, 0.7f, 15));
     }},
    {"hit_normal5", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.1f, voice(W::SINE, 320, 110, 0.8f, 20));
         s.add(o, 0, 0.06f, voice(W::NOISE, 5000, 0, 0.25f, 40, 3000));
     }},
    {"ice_ice", [](Synth& s, std::vector<float>& o) {
         const float pings[] = {2637, 3136, 2093, 3520, 2794};
         // Notes start 0.05 s apart but last 0.25 s, so each one rings on under those that follow.
         for (int i = 0; i < 5; ++i)
             s.add(o, i * 0.05f, 0.25f, voice(W::TRIANGLE, pings[i], 0, 0.3f, 14));
         s.add(o, 0, 0.3f, voice(W::NOISE, 15000, 0, 0.1f, 10));
     }},
    {"land_rock2", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.45f, voice(W::NOISE, 2000, 600, 0.8f, 7, 500));
         s.add(o, 0, 0.35f, voice(W::SINE, 90, 38, 0.9f, 8));
     }},
    {"monster_nail2", [](Synth& s, std::vector<float>& o) {
         // Three overlapping scratches, starting at 5000, 6500 and 8000 Hz and all rising to 12000
         // Hz.
         for (int i = 0; i < 3; ++i)
             s.add(o, i * 0.07f, 0.08f, voice(W::NOISE, 5000 + 1500.0f * i, 12000, 0.6f, 15));
     }},
    {"monster_puyon", [](Synth& s, std::vector<float>& o) {
         V v = voice(W::SINE, 260, 520, 0.8f, 5);
         v.vibrato = 0.25f;
         v.vibratoHz = 14;
         s.add(o, 0, 0.3f, v);
     }},
    {"off_shoto", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.07f, voice(W::SQUARE, 784, 0, 0.35f, 10));
         s.add(o, 0.07f, 0.12f, voice(W::SQUARE, 523, 0, 0.35f, 10));
     }},
    {"recovery_recovery", [](Synth& s, std::vector<float>& o) {
         // A rising C major arpeggio as MIDI notes, from 72 (about 523 Hz) to 88 (about 1319 Hz).
         // Each note has a quieter voice one octave above it.
         const int notes[] = {72, 76, 79, 84, 88};
         for (int i = 0; i < 5; ++i) {
             const float f = Synth::midiToHz(notes[i]);
             s.add(o, i * 0.07f, 0.35f, voice(W::SINE, f, 0, 0.35f, 5));
             s.add(o, i * 0.07f, 0.35f, voice(W::TRIANGLE, f * 2, 0, 0.1f, 8));
         }
     }},
    {"shooting_shot", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.2f, voice(W::SQUARE, 1600, 280, 0.45f, 8));
     }},
    {"shooting_shot2", [](Synth& s, std::vector<float>& o) {
         V v = voice(W::SAW, 900, 90, 0.5f, 4, 3000);
         v.vibrato = 0.05f;
         v.vibratoHz = 25;
         s.add(o, 0, 0.4f, v);
         s.add(o, 0, 0.15f, voice(W::NOISE, 9000, 0, 0.3f, 20));
     }},
    {"soul_curse", [](Synth& s, std::vector<float>& o) {
         // The first two notes are a semitone apart, so they beat against each other about 13
         // times a second. All three fall by the same ratio, which keeps the intervals.
         for (float f : {220.0f, 233.1f, 329.6f}) {
             V v = voice(W::TRIANGLE, f, f * 0.8f, 0.3f, 1.5f);
             v.vibrato = 0.03f;
             v.vibratoHz = 5;
             v.attack = 0.1f;
             v.release = 0.3f;
             s.add(o, 0, 0.85f, v);
         }
     }},
    {"spirit_phantom", [](Synth& s, std::vector<float>& o) {
         V v = voice(W::SINE, 700, 280, 0.5f, 1.5f);
         v.vibrato = 0.06f;
         v.vibratoHz = 7;
         v.attack = 0.08f;
         v.release = 0.2f;
         s.add(o, 0, 0.7f, v);
         s.add(o, 0, 0.7f, voice(W::NOISE, 3000, 1000, 0.15f, 2, 900));
     }},
    {"trap_bom", [](Synth& s, std::vector<float>& o) {
         // Two voices at full volume can add up past 1; the scaling in renderAll brings the mix
         // back into range.
         s.add(o, 0, 0.9f, voice(W::NOISE, 6000, 800, 1.0f, 5, 1200));
         s.add(o, 0, 0.6f, voice(W::SINE, 70, 28, 1.0f, 5));
     }},
    {"trap_fall", [](Synth& s, std::vector<float>& o) {
         // The falling whistle lasts 0.45 s, and both impact voices start at that moment. Change
         // the three times together.
         s.add(o, 0, 0.45f, voice(W::TRIANGLE, 1500, 300, 0.45f, 1));
         s.add(o, 0.45f, 0.3f, voice(W::NOISE, 1500, 400, 0.7f, 10, 600));
         s.add(o, 0.45f, 0.3f, voice(W::SINE, 100, 40, 0.8f, 10));
     }},
    {"weapon_arrow", [](Synth& s, std::vector<float>& o) {
         s.add(o, 0, 0.15f, voice(W::TRIANGLE, 330, 300, 0.6f, 18));
         s.add(o, 0.02f, 0.22f, voice(W::NOISE, 4000, 11000, 0.35f, 8));
     }},
    {"weapon_swing", [](Synth& s, std::vector<float>& o) {
         V v = voice(W::NOISE, 2500, 9000, 0.8f, 4, 3500);
         v.attack = 0.05f;
         v.release = 0.1f;
         s.add(o, 0, 0.22f, v);
     }},
};

}  // namespace

std::vector<SoundBank::Effect> SoundBank::renderAll() {
    std::vector<Effect> out;
    // Each recipe gets its own seed, counted up in table order. Inserting or moving a recipe
    // therefore changes the noise of the ones after it, while appending one leaves the existing
    // sounds as they are.
    uint32_t seed = 0x5eed;
    for (const Recipe& r : kRecipes) {
        Synth synth(seed++);
        std::vector<float> samples = Synth::silence(0.05f);
        samples.clear();
        r.render(synth, samples);
        // 22050 / 50 = 441 samples, or 0.02 s. It must be added before the fade: the closing fade
        // of 0.002 s then falls on silence and does not cut into the sound.
        samples.resize(samples.size() + Synth::kRate / 50, 0.0f);  // a short tail of silence
        Synth::normalise(samples, 0.85f);
        Synth::fadeEdges(samples, 0.002f);
        out.push_back({std::string("snd_ogg/") + r.name + ".ogg", std::move(samples)});
    }
    return out;
}
