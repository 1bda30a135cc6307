/*
 * Builds sounds by adding voices into a shared sample buffer, one sample at a time. For each
 * sample the pitch moves a phase, the phase gives a wave value, and that value passes through the
 * low-pass filter and the envelope before it is mixed in. The only state kept between voices is
 * the noise generator, so the order of the calls affects noise voices. Scaling and edge fades work
 * on a finished buffer.
 */
#include "tools/assetgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

std::vector<float> Synth::silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(std::max(0.0f, seconds) * kRate), 0.0f);
}

float Synth::midiToHz(int note) {
    // Note 69 is 440 Hz and 12 notes double the pitch, so 81 gives 880 Hz.
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

float Synth::noise() {
    // xorshift32: small, fast and the same on every platform.
    state ^= state << 13;
    // The shifts never turn a non-zero state into zero, and zero would repeat for ever; the
    // constructor therefore replaces a zero seed.
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

void Synth::add(std::vector<float>& out, float start, float seconds, const Voice& v) {
    const size_t first = static_cast<size_t>(std::max(0.0f, start) * kRate);
    const size_t count = static_cast<size_t>(seconds * kRate);
    // The buffer only grows, so a voice can be laid over or after earlier ones without losing
    // them.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    float phase = 0.0f, held = 0.0f, lp = 0.0f;
    // The filter moves this fraction of the way to each new value: about 0.13 for a 500 Hz
    // cut-off, while 1 passes the wave unchanged.
    const float lpAlpha =
        v.lowpass > 0 ? 1.0f - std::exp(-kTwoPi * v.lowpass / static_cast<float>(kRate)) : 1.0f;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float k = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        // The sweep moves by equal ratios, not equal steps: from 900 to 90 Hz, the halfway point
        // is about 285 Hz.
        float f = v.freqEnd > 0 ? v.freq * std::pow(v.freqEnd / v.freq, k) : v.freq;
        if (v.vibrato > 0) f *= 1.0f + v.vibrato * std::sin(kTwoPi * v.vibratoHz * t);
        const float prev = phase;
        // Adding up the phase, instead of computing it from t, keeps the wave continuous while the
        // pitch changes.
        phase += f / kRate;
        phase -= std::floor(phase);
        float s = 0.0f;
        switch (v.wave) {
            case Wave::SINE:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::SQUARE:
                s = phase < v.duty ? 0.8f : -0.8f;
                break;
            case Wave::SAW:
                s = 2.0f * phase - 1.0f;
                break;
            case Wave::TRIANGLE:
                s = 4.0f * std::fabs(phase - 0.5f) - 1.0f;
                break;
            case Wave::NOISE:
                // Sample-and-hold noise: the pitch sets how often a new value is drawn.
                if (phase < prev || i == 0) held = noise();
                s = held;
                break;
        }
        lp += lpAlpha * (s - lp);
        s = lp;
        float env = 1.0f;
        if (v.attack > 0 && t < v.attack) env = t / v.attack;
        const float left = seconds - t;
        if (v.release > 0 && left < v.release) env *= std::max(0.0f, left / v.release);
        if (v.decay > 0) env *= std::exp(-v.decay * t);
        out[first + i] += s * env * v.volume;
    }
}

void Synth::normalise(std::vector<float>& out, float peak) {
    float m = 0.0f;
    for (float s : out) m = std::max(m, std::fabs(s));
    // A silent or empty buffer has no peak to divide by.
    if (m <= 0.0f) return;
    for (float& s : out) s *= peak / m;
}

void Synth::fadeEdges(std::vector<float>& out, float seconds) {
    // At most half the buffer, so the two fades never overlap in a short sound.
    const size_t n = std::min(out.size() / 2, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        out[i] *= g;
        out[out.size() - 1 - i] *= g;
    }
}
