#pragma once
// Static helpers for angles, random numbers and number texts. Every random
// decision of the game goes through getRand, which draws from the process-wide
// 48-bit generator (srand48/lrand48), so a seed reproduces a whole run.

#include <cstdint>
#include <string>

class MyUtil {
public:
    MyUtil() = delete;

    static float deg2rad(int degrees);
    static int rad2deg(float radians);

    // The generator holds 48 bits: seeds 0 to kSeedMax each start their own
    // sequence (below 2^32 the same one srand48 starts).
    static constexpr int64_t kSeedMax = (int64_t{1} << 48) - 1;
    static bool isSeedInRange(int64_t seed) { return seed >= 0 && seed <= kSeedMax; }

    static void initRand();  // seeds with the wall-clock second
    // Seeds with a given value (tests, replays); a seed outside 0 to kSeedMax
    // is refused with a log line, leaving the generator as it was.
    static bool initRand(int64_t seed);
    // Where the generator stands: its 48-bit state. Reading changes nothing.
    static uint64_t randState();
    static int getRand(int a, int b);  // [a, b); b when a >= b
    static float getRand();            // [0, 1)
    static void shuffleArray(int* values, int count);

    static int calcDigit(int n);
    static std::string createStr(const std::string& text, int length, int width, bool alignLeft);
    static std::string createNumStr(int n, int width, bool alignLeft);
    static std::string createMoneyStr(int high, int low);
    static std::string createMoneyEngStr(int high, int low, const std::string& separator,
                                         const std::string& unit);
};
