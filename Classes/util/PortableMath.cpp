// Sine, cosine, arc tangent and decimal logarithm from IEEE basic operations
// only: no call into the C library's mathematics (whose last bits differ
// between glibc, musl and others) and nothing that a compiler may fuse.
#include "util/PortableMath.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__FAST_MATH__)
#error "fast-math changes rounding, so replays would differ between builds; build without it"
#endif

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// pi/2 and pi as a double and the rest that the double leaves.
constexpr double kPio2Hi = 0x1.921fb54442d18p+0;
constexpr double kPio2Lo = 0x1.1a62633145c07p-54;
constexpr double kPiHi = 0x1.921fb54442d18p+1;
constexpr double kPiLo = 0x1.1a62633145c07p-53;

// pi/2 cut in three: 33 + 33 + 53 bits, so that k times either of the first
// two parts is exact for every k below 2^20 (Cody and Waite's reduction).
constexpr double kPio2Part1 = 0x1.921fb54400000p+0;
constexpr double kPio2Part2 = 0x1.0b4611a600000p-34;
constexpr double kPio2Part3 = 0x1.3198a2e037073p-69;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double kReduceLimit = 0x1p20 * kPio2Hi;  // |x| below this reduces accurately
constexpr double kTwoPi = 2.0 * kPiHi;
constexpr double kRoundShift = 0x1.8p52;  // adding and subtracting it rounds to an integer

// Taylor coefficients 1/n!; every n! here is exact in a double, so each
// quotient is 1/n! correctly rounded. On |r| <= pi/4 the first term left out
// is below a quarter of a double step.
constexpr double kInvFact3 = 1.0 / 6.0;
constexpr double kInvFact5 = 1.0 / 120.0;
constexpr double kInvFact7 = 1.0 / 5040.0;
constexpr double kInvFact9 = 1.0 / 362880.0;
constexpr double kInvFact11 = 1.0 / 39916800.0;
constexpr double kInvFact13 = 1.0 / 6227020800.0;
constexpr double kInvFact15 = 1.0 / 1307674368000.0;
constexpr double kInvFact17 = 1.0 / 355687428096000.0;
constexpr double kInvFact4 = 1.0 / 24.0;
constexpr double kInvFact6 = 1.0 / 720.0;
constexpr double kInvFact8 = 1.0 / 40320.0;
constexpr double kInvFact10 = 1.0 / 3628800.0;
constexpr double kInvFact12 = 1.0 / 479001600.0;
constexpr double kInvFact14 = 1.0 / 87178291200.0;
constexpr double kInvFact16 = 1.0 / 20922789888000.0;
constexpr double kInvFact18 = 1.0 / 6402373705728000.0;

// sin and cos on [-pi/4, pi/4].
double sinKernel(double r) {
    const double z = r * r;
    const double p =
        -kInvFact3 +
        z * (kInvFact5 +
             z * (-kInvFact7 +
                  z * (kInvFact9 +
                       z * (-kInvFact11 + z * (kInvFact13 + z * (-kInvFact15 + z * kInvFact17))))));
    return r + r * (z * p);
}

double cosKernel(double r) {
    const double z = r * r;
    const double p =
        kInvFact4 +
        z * (-kInvFact6 +
             z * (kInvFact8 +
                  z * (-kInvFact10 +
                       z * (kInvFact12 + z * (-kInvFact14 + z * (kInvFact16 - z * kInvFact18))))));
    const double half = 0.5 * z;
    const double w = 1.0 - half;
    // (1 - w) - half is what rounding w lost; adding it back keeps cos near 1
    // as exact as the polynomial.
    return w + (((1.0 - w) - half) + z * (z * p));
}

// x = k * pi/2 + r with |r| <= about pi/4; answers k mod 4.
int reduce(double x, double& r) {
    if (!(std::fabs(x) < kReduceLimit)) {
        // Far out: fmod is exact in every C library, so this stays the same
        // everywhere, even though 2 pi in a double is not exact.
        x = std::fmod(x, kTwoPi);
    }
    const double fn = (x * kTwoOverPi + kRoundShift) - kRoundShift;
    const int64_t k = static_cast<int64_t>(fn);
    r = ((x - fn * kPio2Part1) - fn * kPio2Part2) - fn * kPio2Part3;
    return static_cast<int>(k & 3);
}

// atan on [0, 1]: atan(t) = atan(c) + atan((t - c) / (1 + t c)) with c the
// nearest eighth, so that the series runs on |u| <= 1/16.
constexpr double kAtanEighthHi[9] = {
    0.0,
    0x1.fd5ba9aac2f6ep-4,
    0x1.f5b75f92c80ddp-3,
    0x1.6f61941e4def1p-2,
    0x1.dac670561bb4fp-2,
    0x1.1e00babdefeb4p-1,
    0x1.4978fa3269ee1p-1,
    0x1.700a7c5784634p-1,
    0x1.921fb54442d18p-1,
};
constexpr double kAtanEighthLo[9] = {
    0.0,
    -0x1.cd37686760c17p-59,
    0x1.8ab6e3cf7afbdp-57,
    -0x1.c63aae6f6e918p-56,
    0x1.a2b7f222f65e2p-56,
    -0x1.928df287a668fp-58,
    0x1.2419a87f2a458p-56,
    -0x1.8c34d25aadef6p-56,
    0x1.1a62633145c07p-55,
};

double atanUnit(double t) {
    const int k = static_cast<int>(t * 8.0 + 0.5);
    const double c = k * 0.125;
    const double u = (t - c) / (1.0 + t * c);
    const double z = u * u;
    const double p =
        1.0 / 3.0 -
        z * (1.0 / 5.0 -
             z * (1.0 / 7.0 -
                  z * (1.0 / 9.0 - z * (1.0 / 11.0 - z * (1.0 / 13.0 - z * (1.0 / 15.0))))));
    const double series = u - u * (z * p);
    return kAtanEighthHi[k] + (kAtanEighthLo[k] + series);
}

// log10(2) with trailing zero bits, so that e times the high part is exact
// for every binary exponent e, and log10(e) = 1 / ln 10.
constexpr double kLog10Of2Hi = 0x1.34413509f7800p-2;
constexpr double kLog10Of2Lo = 0x1.fef311f12b358p-46;
constexpr double kLog10OfE = 0x1.bcb7b1526e50ep-2;
constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;

constexpr double kPowersOfTen[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                     1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

double PortableMath::sin(double x) {
    if (x == 0.0) return x;  // keeps the sign of zero
    if (!std::isfinite(x)) return kNaN;
    double r = 0.0;
    switch (reduce(x, r)) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return -sinKernel(r);
        default:
            return -cosKernel(r);
    }
}

double PortableMath::cos(double x) {
    if (!std::isfinite(x)) return kNaN;
    double r = 0.0;
    switch (reduce(x, r)) {
        case 0:
            return cosKernel(r);
        case 1:
            return -sinKernel(r);
        case 2:
            return -cosKernel(r);
        default:
            return sinKernel(r);
    }
}

float PortableMath::sin(float x) {
    return static_cast<float>(sin(static_cast<double>(x)));
}

float PortableMath::cos(float x) {
    return static_cast<float>(cos(static_cast<double>(x)));
}

double PortableMath::atan(double x) {
    if (std::isnan(x)) return kNaN;
    const double a = std::fabs(x);
    double r;
    if (a <= 1.0) {
        r = atanUnit(a);
    } else if (a == kInf) {
        r = kPio2Hi;
    } else {
        r = kPio2Hi - (atanUnit(1.0 / a) - kPio2Lo);
    }
    return std::signbit(x) ? -r : r;
}

double PortableMath::atan2(double y, double x) {
    if (std::isnan(x) || std::isnan(y)) return kNaN;
    const bool yNegative = std::signbit(y);
    const bool xNegative = std::signbit(x);
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    double r;
    if (ay == 0.0) {
        r = xNegative ? kPiHi : 0.0;  // +-0 or +-pi, as the C library answers
    } else if (ax == 0.0) {
        r = kPio2Hi;
    } else if (ax == kInf) {
        r = ay == kInf ? (xNegative ? 3.0 * (kPio2Hi * 0.5) : kPio2Hi * 0.5)
                       : (xNegative ? kPiHi : 0.0);
    } else if (ay == kInf) {
        r = kPio2Hi;
    } else {
        if (ay <= ax) {
            r = atanUnit(ay / ax);
        } else {
            r = kPio2Hi - (atanUnit(ax / ay) - kPio2Lo);
        }
        if (xNegative) r = kPiHi - (r - kPiLo);
    }
    return yNegative ? -r : r;
}

float PortableMath::atan2(float y, float x) {
    return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}

double PortableMath::log10(double x) {
    if (std::isnan(x) || x < 0.0) return kNaN;
    if (x == 0.0) return -kInf;
    if (x == kInf) return x;
    // x = m * 2^e with m in [sqrt(1/2), sqrt(2)).
    int e = 0;
    if (x < std::numeric_limits<double>::min()) {
        x *= 0x1p54;  // a subnormal becomes normal
        e = -54;
    }
    // Bits copied with memcpy: the browser build's library has no std::bit_cast.
    uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    e += static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    const uint64_t mantissa = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
    double m = 0.0;
    std::memcpy(&m, &mantissa, sizeof m);
    if (m >= kSqrt2) {
        m *= 0.5;
        ++e;
    }
    // ln m = 2 atanh(s) = 2 (s + s^3/3 + s^5/5 + ...), s = (m - 1) / (m + 1),
    // |s| <= 0.172, so twelve terms leave less than a double step.
    const double s = (m - 1.0) / (m + 1.0);
    const double z = s * s;
    const double p =
        1.0 / 3.0 +
        z * (1.0 / 5.0 +
             z * (1.0 / 7.0 +
                  z * (1.0 / 9.0 +
                       z * (1.0 / 11.0 +
                            z * (1.0 / 13.0 +
                                 z * (1.0 / 15.0 +
                                      z * (1.0 / 17.0 +
                                           z * (1.0 / 19.0 +
                                                z * (1.0 / 21.0 + z * (1.0 / 23.0))))))))));
    const double lnM = 2.0 * s + 2.0 * s * (z * p);
    const double ed = static_cast<double>(e);
    const double result = ed * kLog10Of2Hi + (ed * kLog10Of2Lo + lnM * kLog10OfE);
    // The powers of ten that a double holds exactly answer their exponent.
    const double k = (result + kRoundShift) - kRoundShift;
    if (k >= 0.0 && k <= 22.0 && x == kPowersOfTen[static_cast<int>(k)]) return k;
    return result;
}
