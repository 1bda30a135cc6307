#pragma once
// The calibration every benchmark reports beside its figures: one memcpy of a
// whole 400 x 600 RGBA frame (960,000 bytes), timed in the same process, so
// that a figure reads as a multiple of it and compares across machines and
// loads. Also the calling thread's processor time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <vector>

namespace bench {

constexpr size_t kFrameBytes = 400 * 600 * 4;

// The median of 51 rounds of 20 copies, in nanoseconds, measured once per run.
inline double copyNanos() {
    static const double nanos = [] {
        std::vector<unsigned char> from(kFrameBytes, 7);
        std::vector<unsigned char> to(kFrameBytes, 0);
        std::vector<double> samples;
        for (int round = 0; round < 51; ++round) {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < 20; ++i) {
                std::memcpy(to.data(), from.data(), kFrameBytes);
                benchmark::DoNotOptimize(to.data());
                benchmark::ClobberMemory();
                from[static_cast<size_t>(i)] ^= 1;
            }
            const auto t1 = std::chrono::steady_clock::now();
            samples.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count() / 20.0);
        }
        std::nth_element(samples.begin(), samples.begin() + 25, samples.end());
        return samples[25];
    }();
    return nanos;
}

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Puts the calibration and `perIterationSeconds` as a multiple of it into the
// benchmark's counters (copy_us, x_copy).
inline void reportAgainstCopy(benchmark::State& state, double perIterationSeconds) {
    const double copy = copyNanos() * 1e-9;
    state.counters["copy_us"] = copy * 1e6;
    state.counters["x_copy"] = perIterationSeconds / copy;
}

// Times the loop of `state` (wall time, as the calibration) and reports it
// against the copy: call begin() before the loop and end() after it.
class CopyRatio {
public:
    void begin() { wall0 = std::chrono::steady_clock::now(); }
    void end(benchmark::State& state) const {
        const double iterations =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        reportAgainstCopy(state, wall / iterations);
    }

private:
    std::chrono::steady_clock::time_point wall0;
};

}  // namespace bench
