// Our own sine, cosine, arc tangent and decimal logarithm against the C
// library: sweeps with bounded errors (the worst case of each is printed as a
// table), hard inputs, the C library's special values, and exact powers of ten.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <string>

#include "util/MyUtil.h"
#include "util/PortableMath.h"

namespace {

constexpr float kInfF = std::numeric_limits<float>::infinity();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Steps between two values: the distance of their bit patterns on a line
// where -0 and +0 meet.
int64_t order(float v) {
    const int32_t i = std::bit_cast<int32_t>(v);
    return i < 0 ? static_cast<int64_t>(INT32_MIN) - i : i;
}
int64_t order(double v) {
    const int64_t i = std::bit_cast<int64_t>(v);
    return i < 0 ? INT64_MIN - i : i;
}
template <class T>
int64_t steps(T a, T b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    const int64_t d = order(a) - order(b);
    return d < 0 ? -d : d;
}

struct Worst {
    int64_t steps = 0;
    double x = 0.0;
    double y = 0.0;
    long differing = 0;
    long count = 0;
};

// The sweeps: a function of ours and the C library's over a range, sampled
// evenly (plus every float near zero for the float ones), and the most steps
// they may be apart. Floats: at most one step; doubles: at most three, two of
// which are ours (our atan2 is within 1.9 steps of the exact value).
struct Sweep {
    const char* name;
    double from;
    double to;
    long samples;
    int64_t bound;
    std::function<int64_t(double x, double y)> compare;  // steps apart at (x, y)
    bool twoArguments;
};

const Sweep kSweeps[] = {
    {"sin(float)", -400.0, 400.0, 400000, 1,
     [](double x, double) {
         const float f = static_cast<float>(x);
         return steps(PortableMath::sin(f), std::sin(f));
     },
     false},
    {"cos(float)", -400.0, 400.0, 400000, 1,
     [](double x, double) {
         const float f = static_cast<float>(x);
         return steps(PortableMath::cos(f), std::cos(f));
     },
     false},
    {"sin(float) far", -1.0e5, 1.0e5, 100000, 1,
     [](double x, double) {
         const float f = static_cast<float>(x);
         return steps(PortableMath::sin(f), std::sin(f));
     },
     false},
    {"cos(float) far", -1.0e5, 1.0e5, 100000, 1,
     [](double x, double) {
         const float f = static_cast<float>(x);
         return steps(PortableMath::cos(f), std::cos(f));
     },
     false},
    {"sin", -100.0, 100.0, 300000, 2,
     [](double x, double) { return steps(PortableMath::sin(x), std::sin(x)); }, false},
    {"cos", -100.0, 100.0, 300000, 2,
     [](double x, double) { return steps(PortableMath::cos(x), std::cos(x)); }, false},
    {"atan", -50.0, 50.0, 300000, 3,
     [](double x, double) { return steps(PortableMath::atan(x), std::atan(x)); }, false},
    {"atan2(float)", -100.0, 100.0, 700, 1,
     [](double x, double y) {
         const float fx = static_cast<float>(x);
         const float fy = static_cast<float>(y);
         return steps(PortableMath::atan2(fy, fx), std::atan2(fy, fx));
     },
     true},
    {"atan2", -1000.0, 1000.0, 700, 3,
     [](double x, double y) { return steps(PortableMath::atan2(y, x), std::atan2(y, x)); }, true},
    {"log10", 1.0e-3, 2.2e9, 300000, 2,
     [](double x, double) { return steps(PortableMath::log10(x), std::log10(x)); }, false},
};

Worst runSweep(const Sweep& s) {
    Worst w;
    auto visit = [&](double x, double y) {
        const int64_t d = s.compare(x, y);
        ++w.count;
        if (d != 0) ++w.differing;
        if (d > w.steps) w = {d, x, y, w.differing, w.count};
    };
    // An odd step keeps the samples off round numbers.
    const double step = (s.to - s.from) / static_cast<double>(s.samples) * 1.000123;
    if (s.twoArguments) {
        for (long i = 0; i < s.samples; ++i) {
            for (long j = 0; j < s.samples; ++j) visit(s.from + step * i, s.from + step * j);
        }
    } else {
        for (long i = 0; i < s.samples; ++i) visit(s.from + step * i, 0.0);
        // Near zero, where the float ones see their smallest steps.
        for (double x = 1.0e-8; x < 2.0; x *= 1.0001) {
            visit(x, 0.5);
            visit(-x, -0.5);
        }
    }
    return w;
}

}  // namespace

TEST(PortableMath, staysWithinItsBoundOfTheCLibraryOverEverySweep) {
    std::printf("%-16s %10s %10s %6s %24s %24s\n", "function", "samples", "differ", "worst", "at x",
                "at y");
    for (const Sweep& s : kSweeps) {
        const Worst w = runSweep(s);
        std::printf("%-16s %10ld %10ld %6lld %24a %24a\n", s.name, w.count, w.differing,
                    static_cast<long long>(w.steps), w.x, w.y);
        EXPECT_LE(w.steps, s.bound) << s.name << " at x=" << w.x << " y=" << w.y;
        // Mostly the very same bits: the double atan2 differs from the C
        // library's on a fifth of the samples (the last bit); one in three
        // would mean a flaw, not rounding.
        EXPECT_LT(w.differing * 3, w.count) << s.name;
    }
}

TEST(PortableMath, hardInputsStayWithinOneStep) {
    // Next to multiples of pi/2 (where reduction loses the most), the input
    // whose cosine differs between C libraries, and tiny and large ones.
    const float pio2 = 1.57079637f;
    const float cases[] = {
        0x1.c6da6p+0f, pio2,        std::nextafter(pio2, 0.0f),
        2 * pio2,      3.14159274f, 4.71238899f,
        6.28318548f,   6.28318501f, 100.530968f,
        -7853.98193f,  1e-30f,      1e-45f,
        0.78539819f,   0.78539813f, 2.35619450f,
        49999.9961f,
    };
    for (float x : cases) {
        EXPECT_LE(steps(PortableMath::sin(x), std::sin(x)), 1) << std::hexfloat << x;
        EXPECT_LE(steps(PortableMath::cos(x), std::cos(x)), 1) << std::hexfloat << x;
        EXPECT_LE(steps(PortableMath::sin(-x), std::sin(-x)), 1) << std::hexfloat << -x;
    }
    const float pulls[][2] = {{56.568542f, 56.568542f}, {1e-30f, 80.0f}, {80.0f, -1e-30f},
                              {-0.001f, -80.0f},        {3.0f, -20.0f},  {-79.99f, 0.01f}};
    for (const auto& p : pulls) {
        EXPECT_LE(steps(PortableMath::atan2(p[0], p[1]), std::atan2(p[0], p[1])), 1)
            << p[0] << ", " << p[1];
        EXPECT_LE(steps(PortableMath::atan2(p[1], p[0]), std::atan2(p[1], p[0])), 1)
            << p[1] << ", " << p[0];
    }
}

TEST(PortableMath, specialValuesAreTheCLibrarysBitForBit) {
    const double z = 0.0;
    const double values[] = {z, -z, 1.0, -1.0, kInf, -kInf, 5e-324, -3.5};
    for (double y : values) {
        for (double x : values) {
            const double ours = PortableMath::atan2(y, x);
            const double theirs = std::atan2(y, x);
            if (std::isinf(x) || std::isinf(y) || x == 0.0 || y == 0.0) {
                EXPECT_EQ(std::bit_cast<uint64_t>(ours), std::bit_cast<uint64_t>(theirs))
                    << "atan2(" << y << ", " << x << ")";
            }
        }
    }
    EXPECT_TRUE(std::isnan(PortableMath::atan2(std::nan(""), 1.0)));
    EXPECT_TRUE(std::isnan(PortableMath::atan2(1.0f, std::nanf(""))));
    EXPECT_TRUE(std::signbit(PortableMath::sin(-0.0f)));
    EXPECT_FALSE(std::signbit(PortableMath::sin(0.0)));
    EXPECT_EQ(PortableMath::cos(0.0f), 1.0f);
    EXPECT_EQ(PortableMath::cos(-0.0), 1.0);
    EXPECT_TRUE(std::isnan(PortableMath::sin(kInfF)));
    EXPECT_TRUE(std::isnan(PortableMath::cos(-kInf)));
    EXPECT_TRUE(std::isnan(PortableMath::sin(std::nan(""))));
    EXPECT_EQ(PortableMath::atan(kInf), std::atan(kInf));
    EXPECT_EQ(PortableMath::atan(-kInf), std::atan(-kInf));
    EXPECT_TRUE(std::signbit(PortableMath::atan(-0.0)));
    EXPECT_EQ(PortableMath::log10(0.0), -kInf);
    EXPECT_EQ(PortableMath::log10(kInf), kInf);
    EXPECT_TRUE(std::isnan(PortableMath::log10(-1.0)));
    EXPECT_TRUE(std::isnan(PortableMath::log10(std::nan(""))));
    EXPECT_LE(steps(PortableMath::log10(5e-324), std::log10(5e-324)), 1);
}

TEST(PortableMath, farArgumentsStayInRangeAndFinite) {
    // Beyond 1.6e6 radians the reduction is no longer exact, but the answer
    // must still be a sine: in [-1, 1], never a NaN.
    const double far[] = {1.0e7, -3.0e9, 1.0e15, 1.0e300, -1.7e308};
    for (double x : far) {
        const double s = PortableMath::sin(x);
        const double c = PortableMath::cos(x);
        EXPECT_TRUE(s >= -1.0 && s <= 1.0) << x;
        EXPECT_TRUE(c >= -1.0 && c <= 1.0) << x;
        EXPECT_NEAR(s * s + c * c, 1.0, 1e-12) << x;
    }
    const float s = PortableMath::sin(3.0e38f);
    EXPECT_TRUE(s >= -1.0f && s <= 1.0f);
}

TEST(PortableMath, powersOfTenAreExactSoDigitCountsAreRight) {
    double p = 1.0;
    for (int k = 0; k <= 22; ++k, p *= 10.0) {
        EXPECT_EQ(PortableMath::log10(p), static_cast<double>(k)) << "1e" << k;
    }
    // Every digit boundary of an int: 10^k - 1 has k digits, 10^k has k + 1.
    int power = 1;
    for (int k = 1; k <= 9; ++k) {
        power *= 10;
        EXPECT_EQ(MyUtil::calcDigit(power - 1), k) << power - 1;
        EXPECT_EQ(MyUtil::calcDigit(power), k + 1) << power;
    }
    EXPECT_EQ(MyUtil::calcDigit(2147483647), 10);
}
