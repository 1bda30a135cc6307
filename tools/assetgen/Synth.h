#pragma once
// A tiny synthesiser: oscillators with pitch sweeps and envelopes, filtered
// noise and a mixer into one mono buffer. Its noise comes from its own seeded
// generator, never from the C library, so every run renders the same samples.

#include <cstdint>
#include <vector>

class Synth {
public:
    enum class Wave { SINE, SQUARE, SAW, TRIANGLE, NOISE };

    struct Voice {
        Wave wave = Wave::SINE;
        float freq = 440.0f;   // Hz at the start
        float freqEnd = 0.0f;  // Hz at the end (0: no sweep)
        float volume = 0.5f;
        float attack = 0.005f;  // seconds
        float release = 0.1f;   // seconds of linear fade at the end
        float decay = 0.0f;     // exponential decay per second (0: flat)
        float vibrato = 0.0f;   // depth as a fraction of the pitch
        float vibratoHz = 6.0f;
        float duty = 0.5f;     // square wave duty cycle
        float lowpass = 0.0f;  // one-pole low-pass cut-off in Hz (0: none)
    };

    static constexpr int kRate = 22050;

    explicit Synth(uint32_t seed) : state(seed ? seed : 1u) {}

    static std::vector<float> silence(float seconds);
    // Mixes one voice into `out`, starting at `start` seconds, for `seconds`.
    void add(std::vector<float>& out, float start, float seconds, const Voice& v);
    // Scales the buffer so that its loudest sample reaches `peak`.
    static void normalise(std::vector<float>& out, float peak);
    // Short fades at both ends so that a sound never starts or stops with a click.
    static void fadeEdges(std::vector<float>& out, float seconds);
    static float midiToHz(int note);

private:
    float noise();  // uniform in -1 .. 1
    uint32_t state;
};
