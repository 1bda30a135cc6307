/*
 * Converts angles, draws random numbers and turns numbers into text. The random functions share
 * the C library's generator: either initRand sets its state, and getRand and shuffleArray advance
 * it, so a replay must make the same draws in the same order. createNumStr measures with calcDigit
 * and pads with createStr. The money texts take one amount split as high * 1,000,000,000 + low,
 * with low from 0 to 999,999,999.
 */
#include "util/MyUtil.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/Log.h"
#include "engine/Services.h"
#include "util/PortableMath.h"

namespace {

constexpr double kPi = 3.14159265359;

std::string format(const char* fmt, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, value);
    return buf;
}

}  // namespace

float MyUtil::deg2rad(int degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}

// Truncates toward zero instead of rounding: 1.57 is 89.95 degrees and gives 89, -1.57 gives -89.
int MyUtil::rad2deg(float radians) {
    return static_cast<int>(radians * 180.0 / kPi);
}

void MyUtil::initRand() {
    const engine::SystemClock* clock = engine::services().clock;
    const long now =
        clock ? static_cast<long>(clock->wallSeconds()) : static_cast<long>(std::time(nullptr));
    srand48(now);
}

bool MyUtil::initRand(int64_t seed) {
    if (!isSeedInRange(seed)) {
        engine::logLine(
            "seed %lld refused: the random generator takes 0 to %lld; it keeps its state.",
            static_cast<long long>(seed), static_cast<long long>(kSeedMax));
        return false;
    }
    // srand48 keeps only 32 bits of a seed, so seeds 2^32 apart would play the
    // same game. The generator's low 16 bits are 0x330e after srand48; the
    // seed's bits above 32 go there instead (xor), which leaves every seed
    // below 2^32 where srand48 puts it and gives every wider seed its own state.
    const auto bits = static_cast<uint64_t>(seed);
    // Lowest 16 bits first: seed 2^32 + 5 gives 0x330f, 5, 0, where seed 5 gives 0x330e, 5, 0.
    unsigned short state[3] = {
        static_cast<unsigned short>(0x330eu ^ (bits >> 32)),
        static_cast<unsigned short>(bits & 0xffffu),
        static_cast<unsigned short>((bits >> 16) & 0xffffu),
    };
    seed48(state);
    return true;
}

uint64_t MyUtil::randState() {
    // seed48 answers the state it replaces; putting it straight back leaves
    // the sequence where it was.
    unsigned short probe[3] = {0, 0, 0};
    const unsigned short* previous = seed48(probe);
    // seed48 answers a pointer to its own static buffer, which the next call overwrites, so the
    // words are copied first.
    unsigned short kept[3] = {previous[0], previous[1], previous[2]};
    seed48(kept);
    return (static_cast<uint64_t>(kept[2]) << 32) | (static_cast<uint64_t>(kept[1]) << 16) |
           kept[0];
}

int MyUtil::getRand(int a, int b) {
    // An empty range makes no draw, so the sequence does not advance.
    if (a >= b) return b;
    return a + static_cast<int>(lrand48() % (static_cast<long>(b) - a));
}

float MyUtil::getRand() {
    // lrand48 answers 31 bits; scaling in double keeps the result below 1.0
    // before it is narrowed (a float of 2^31 - 1 times 2^-31 would round to 1).
    const double r = static_cast<double>(lrand48()) / 2147483648.0;
    const float f = static_cast<float>(r);
    // Narrowing can still round up: 2147483647 / 2147483648 becomes 1.0f, so such a draw answers
    // the largest float below 1.
    return f < 1.0f ? f : std::nextafter(1.0f, 0.0f);
}

void MyUtil::shuffleArray(int* values, int count) {
    for (int i = 1; i < count; ++i) {
        // The upper bound is exclusive, so j runs from 0 to i and a value may stay in place.
        const int j = getRand(0, i + 1);
        const int t = values[i];
        values[i] = values[j];
        values[j] = t;
    }
}

// Zero and negative numbers count as one digit. log10(999) is about 2.9996, floored to 2, so 3
// digits; log10(1000) is exactly 3, so 4.
int MyUtil::calcDigit(int n) {
    if (n <= 0) return 1;
    return static_cast<int>(std::floor(PortableMath::log10(static_cast<double>(n)))) + 1;
}

// length is the number of characters in text, not its bytes, since a full-width character takes
// three. Text already at or over width is returned uncut.
std::string MyUtil::createStr(const std::string& text, int length, int width, bool alignLeft) {
    if (length >= width) return text;
    std::string padded;
    padded.reserve(text.size() + 3 * static_cast<size_t>(width - length));
    if (alignLeft) padded.append(text);
    for (int i = length; i < width; ++i) padded.append("\u3000");
    if (!alignLeft) padded.append(text);
    return padded;
}

std::string MyUtil::createNumStr(int n, int width, bool alignLeft) {
    static const char* const kDigits[10] = {"０", "１", "２", "３", "４",
                                            "５", "６", "７", "８", "９"};
    if (n < 0) n = 0;
    const int digits = calcDigit(n);
    std::string text;
    int divisor = 1;
    for (int i = 1; i < digits; ++i) divisor *= 10;
    // Takes digits from the left: 305 starts at divisor 100 and yields 3, 30 % 10 = 0, then 5.
    for (; divisor > 0; divisor /= 10) text += kDigits[(n / divisor) % 10];
    return createStr(text, digits, width, alignLeft);
}

std::string MyUtil::createMoneyStr(int high, int low) {
    std::string text;
    if (high > 9999999) text += format("%d京", high / 10000000);
    if (high % 10000000 > 999) text += format("%d兆", (high / 1000) % 10000);
    // The 億 group straddles both halves: up to three digits from high, then one from low. High
    // 12345 with low 678901234 gives 12兆, 345 and 6億, 7890万, 1234.
    if (high % 1000 > 0) {
        text += format("%d", high % 1000);
        text += format("%d億", low / 100000000);
    } else if (low > 99999999) {
        text += format("%d億", low / 100000000);
    }
    if (low % 100000000 > 9999) text += format("%d万", (low / 10000) % 10000);
    if (low % 10000 > 0) text += format("%d", low % 10000);
    if (text.empty()) text = "0";
    return text;
}

std::string MyUtil::createMoneyEngStr(int high, int low, const std::string& separator,
                                      const std::string& unit) {
    const int groups[6] = {high / 1000000, (high % 1000000) / 1000, high % 1000,
                           low / 1000000,  (low % 1000000) / 1000,  low % 1000};
    int count;
    if (high >= 1000000)
        count = 6;
    else if (high >= 1000)
        count = 5;
    else if (high > 0)
        count = 4;
    else if (low >= 1000000)
        count = 3;
    else if (low >= 1000)
        count = 2;
    else
        count = 1;
    std::string text;
    // Only the leading group goes unpadded: high 12 and low 5000678 give 12, 005, 000, 678. The
    // unit replaces the separator after the last group, and zero still prints one group.
    for (int i = 6 - count; i < 6; ++i) {
        text += format(i == 6 - count ? "%d" : "%03d", groups[i]);
        text += i == 5 ? unit : separator;
    }
    return text;
}
