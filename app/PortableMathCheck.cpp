// The exact bits the game's own maths gives on every build, and a probe that
// multiply-adds are not fused. `yarrowfell --check-maths` and the tests run it;
// a build that differs here can not replay recordings made elsewhere.
#include "app/PortableMathCheck.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "util/PortableMath.h"

namespace {

// std::bit_cast, which the browser build's C++ library (emscripten 3.1) lacks.
template <class To, class From>
To bitCast(const From& from) {
    // The copy below takes exactly sizeof(To) bytes: a larger To would read past the end of the
    // source and a smaller one would lose bits, so unequal sizes must not compile.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    // Copying the bytes keeps the pattern as it is, where a conversion would change the value:
    // 1.0f comes out as 0x3f800000, not as 1. Reading through a cast pointer instead would break
    // the aliasing rules.
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// The kinds ending in F work on float, the others on double. A new kind needs a case both in name
// and in evaluate.
enum class Fn { SinF, CosF, Sin, Cos, Atan2F, Atan2, Atan, Log10 };

// One call and its exact result. Everything is held as bits because comparing numbers would hide
// differences: -0.0 == 0.0 is true although their bits differ.
struct Entry {
    Fn fn;
    uint64_t a;  // argument bits (a float's in the low 32 bits)
    uint64_t b;  // second argument of atan2
    // For a float kind the upper 32 bits must be zero, since evaluate widens its 32-bit result
    // with zeros.
    uint64_t expected;
};

// Written once from this code; every build must keep every bit. A change to
// PortableMath that is meant takes the new bits from what --check-maths
// prints, and records the replay corpus again.
constexpr Entry kTable[] = {
    {Fn::SinF, 0x00000000u, 0, 0x00000000u},
    {Fn::CosF, 0x00000000u, 0, 0x3f800000u},
    {Fn::SinF, 0x80000000u, 0, 0x80000000u},
    {Fn::CosF, 0x80000000u, 0, 0x3f800000u},
    {Fn::SinF, 0x0da24260u, 0, 0x0da24260u},
    {Fn::CosF, 0x0da24260u, 0, 0x3f800000u},
    {Fn::SinF, 0x3f000000u, 0, 0x3ef57744u},
    {Fn::CosF, 0x3f000000u, 0, 0x3f60a940u},
    {Fn::SinF, 0x3fe36d30u, 0, 0x3f7a96bau},
    {Fn::CosF, 0x3fe36d30u, 0, 0xbe516db0u},
    {Fn::SinF, 0x3f490fdbu, 0, 0x3f3504f3u},
    {Fn::CosF, 0x3f490fdbu, 0, 0x3f3504f3u},
    {Fn::SinF, 0x3fc90fdbu, 0, 0x3f800000u},
    {Fn::CosF, 0x3fc90fdbu, 0, 0xb33bbd2eu},
    {Fn::SinF, 0xc0060a92u, 0, 0xbf5db3d7u},
    {Fn::CosF, 0xc0060a92u, 0, 0xbf000001u},
    {Fn::SinF, 0x40490fdbu, 0, 0xb3bbbd2eu},
    {Fn::CosF, 0x40490fdbu, 0, 0xbf800000u},
    {Fn::SinF, 0x4096cbe4u, 0, 0xbf800000u},
    {Fn::CosF, 0x4096cbe4u, 0, 0x324cde2eu},
    {Fn::SinF, 0x40c90fdbu, 0, 0x343bbd2eu},
    {Fn::CosF, 0x40c90fdbu, 0, 0x3f800000u},
    {Fn::SinF, 0xc2c90000u, 0, 0x3cfd9fc2u},
    {Fn::CosF, 0xc2c90000u, 0, 0x3f7fe095u},
    {Fn::SinF, 0x4640e6b6u, 0, 0xbf344b08u},
    {Fn::CosF, 0x4640e6b6u, 0, 0x3f35be20u},
    {Fn::SinF, 0x4b189680u, 0, 0x3ed7520au},
    {Fn::CosF, 0x4b189680u, 0, 0xbf6842dfu},
    {Fn::Sin, 0x0000000000000000ull, 0, 0x0000000000000000ull},
    {Fn::Cos, 0x0000000000000000ull, 0, 0x3ff0000000000000ull},
    {Fn::Sin, 0x01a56e1fc2f8f359ull, 0, 0x01a56e1fc2f8f359ull},
    {Fn::Cos, 0x01a56e1fc2f8f359ull, 0, 0x3ff0000000000000ull},
    {Fn::Sin, 0x3fb999999999999aull, 0, 0x3fb98eaecb8bcb2cull},
    {Fn::Cos, 0x3fb999999999999aull, 0, 0x3fefd712f9a817c1ull},
    {Fn::Sin, 0x3fe921fb54442d18ull, 0, 0x3fe6a09e667f3bccull},
    {Fn::Cos, 0x3fe921fb54442d18ull, 0, 0x3fe6a09e667f3bcdull},
    {Fn::Sin, 0x3ff921fb54442d18ull, 0, 0x3ff0000000000000ull},
    {Fn::Cos, 0x3ff921fb54442d18ull, 0, 0x3c91a62633145c07ull},
    {Fn::Sin, 0x4004000000000000ull, 0, 0x3fe326af0dcfcab0ull},
    {Fn::Cos, 0x4004000000000000ull, 0, 0xbfe9a2f7ef858b7dull},
    {Fn::Sin, 0xc00921fb54442d18ull, 0, 0xbca1a62633145c07ull},
    {Fn::Cos, 0xc00921fb54442d18ull, 0, 0xbff0000000000000ull},
    {Fn::Sin, 0x4024000000000000ull, 0, 0xbfe1689ef5f34f53ull},
    {Fn::Cos, 0x4024000000000000ull, 0, 0xbfead9ac890c6b1full},
    {Fn::Sin, 0x412e848000000000ull, 0, 0xbfd6664b2568d867ull},
    {Fn::Cos, 0x412e848000000000ull, 0, 0x3fedf9df9906d32cull},
    {Fn::Sin, 0x41cdcd6500000000ull, 0, 0x3fe1778cc00cd87aull},
    {Fn::Cos, 0x41cdcd6500000000ull, 0, 0x3feacff8bbc9d814ull},
    {Fn::Sin, 0xfe37e43c8800759cull, 0, 0x3fe52ec076f4df9dull},
    {Fn::Cos, 0xfe37e43c8800759cull, 0, 0x3fe7fc3f18dde1daull},
    {Fn::Atan2F, 0x00000000u, 0x3f800000u, 0x00000000u},
    {Fn::Atan2F, 0x80000000u, 0xbf800000u, 0xc0490fdbu},
    {Fn::Atan2F, 0x42624630u, 0x42624630u, 0x3f490fdbu},
    {Fn::Atan2F, 0x00000000u, 0x42a00000u, 0x00000000u},
    {Fn::Atan2F, 0x42a00000u, 0x00000000u, 0x3fc90fdbu},
    {Fn::Atan2F, 0x40400000u, 0xc1a00000u, 0x403f8871u},
    {Fn::Atan2F, 0xc0f00000u, 0xc2710000u, 0xc04122cau},
    {Fn::Atan2F, 0x1e3ce508u, 0x60ad78ecu, 0x000116c2u},
    {Fn::Atan2F, 0x42c80000u, 0xba83126fu, 0x3fc9102fu},
    {Fn::Atan2F, 0x7f800000u, 0xff800000u, 0x4016cbe4u},
    {Fn::Atan2, 0x3ff0000000000000ull, 0x3ff0000000000000ull, 0x3fe921fb54442d18ull},
    {Fn::Atan2, 0xc041c00000000000ull, 0x405e100000000000ull, 0xbfd25f4257157483ull},
    {Fn::Atan2, 0x3f50624dd2f1a9fcull, 0xc008000000000000ull, 0x4009214c91067a49ull},
    {Fn::Atan2, 0xc202a05f20000000ull, 0x3ddb7cdfd9d7bdbbull, 0xbff921fb54442d18ull},
    {Fn::Atan2, 0x405ec00000000000ull, 0x8000000000000000ull, 0x3ff921fb54442d18ull},
    {Fn::Atan2, 0xc000000000000000ull, 0xc00000000d6bf94dull, 0xc002d97c828e2024ull},
    {Fn::Atan, 0x3fb0000000000000ull, 0, 0x3faff55bb72cfdeaull},
    {Fn::Atan, 0x3fd3333333333333ull, 0, 0x3fd2a73a661eaf06ull},
    {Fn::Atan, 0x3ff0000000000000ull, 0, 0x3fe921fb54442d18ull},
    {Fn::Atan, 0xc01c000000000000ull, 0, 0xbff6dcc57bb565fdull},
    {Fn::Atan, 0x46293e5939a08ceaull, 0, 0x3ff921fb54442d18ull},
    {Fn::Log10, 0x3ff0000000000000ull, 0, 0x0000000000000000ull},
    {Fn::Log10, 0x401c000000000000ull, 0, 0x3feb0b0b0b78cc3full},
    {Fn::Log10, 0x4024000000000000ull, 0, 0x3ff0000000000000ull},
    {Fn::Log10, 0x4058c00000000000ull, 0, 0x3fffee1f2b78b06dull},
    {Fn::Log10, 0x408f400000000000ull, 0, 0x4008000000000000ull},
    {Fn::Log10, 0x41cdcd64ff800000ull, 0, 0x4021fffffffc44faull},
    {Fn::Log10, 0x41dfffffffc00000ull, 0, 0x4022a9f2b618c177ull},
    {Fn::Log10, 0x3fe0000000000000ull, 0, 0xbfd34413509f79ffull},
    {Fn::Log10, 0x000012688b70e62bull, 0, 0xc073600000000000ull},
};

// The switch has no default, which lets a compiler warn when a kind is left out; the return after
// it serves only values outside the enum.
const char* name(Fn fn) {
    switch (fn) {
        case Fn::SinF: return "sin(float)";
        case Fn::CosF: return "cos(float)";
        case Fn::Sin: return "sin";
        case Fn::Cos: return "cos";
        case Fn::Atan2F: return "atan2(float)";
        case Fn::Atan2: return "atan2";
        case Fn::Atan: return "atan";
        case Fn::Log10: return "log10";
    }
    return "?";
}

// The narrowing to 32 bits must come before bitCast, which accepts only types of equal size.
float f32(uint64_t bits) { return bitCast<float>(static_cast<uint32_t>(bits)); }
double f64(uint64_t bits) { return bitCast<double>(bits); }

// Runs one entry: bits become an argument, the argument's type picks the float or double overload
// of PortableMath, and the result goes back to bits. Using f64 in a float case would test the
// wrong overload. The second argument is read by the two atan2 kinds only.
uint64_t evaluate(const Entry& e) {
    switch (e.fn) {
        case Fn::SinF: return bitCast<uint32_t>(PortableMath::sin(f32(e.a)));
        case Fn::CosF: return bitCast<uint32_t>(PortableMath::cos(f32(e.a)));
        case Fn::Sin: return bitCast<uint64_t>(PortableMath::sin(f64(e.a)));
        case Fn::Cos: return bitCast<uint64_t>(PortableMath::cos(f64(e.a)));
        case Fn::Atan2F:
            return bitCast<uint32_t>(PortableMath::atan2(f32(e.a), f32(e.b)));
        case Fn::Atan2: return bitCast<uint64_t>(PortableMath::atan2(f64(e.a), f64(e.b)));
        case Fn::Atan: return bitCast<uint64_t>(PortableMath::atan(f64(e.a)));
        case Fn::Log10: return bitCast<uint64_t>(PortableMath::log10(f64(e.a)));
    }
    return 0;
}

// Read through volatile so that the compiler can not fold the sum; fused,
// (1 + 2^-30)(1 - 2^-30) - 1 keeps its -2^-60, rounded first it is 0.
volatile double probeA = 1.0 + 0x1p-30;
// Both factors are exact in a double. Their product, 1 - 2^-60, needs more than the 53 bits a
// double holds, so a separate multiply has to round it to 1.
volatile double probeB = 1.0 - 0x1p-30;
volatile double probeC = -1.0;

}  // namespace

// Gathers every difference instead of stopping at the first, so one run shows all the functions a
// build gets wrong.
std::vector<std::string> PortableMathCheck::run() {
    std::vector<std::string> problems;
    const double a = probeA;
    const double b = probeB;
    const double c = probeC;
    // The multiply and the add stay in one expression on purpose: some compilers fuse only within
    // an expression, and splitting it could hide the very thing the probe looks for.
    const double product = a * b + c;
    // The comparison is exact, without a tolerance: the fused result is only about -8.7e-19, which
    // any usual tolerance would swallow.
    if (product != 0.0) {
        problems.push_back("multiply-adds are fused: this build was made without "
                           "-ffp-contract=off, so it can not replay other builds' recordings");
    }
    // The table is gone through even when the probe has failed, so the report also tells which
    // results changed.
    for (const Entry& e : kTable) {
        const uint64_t got = evaluate(e);
        // These are integers, so a last-bit difference or another sign of zero counts as a
        // failure.
        if (got == e.expected) continue;
        // The longest line fits: 12 characters for "atan2(float)", 30 of fixed text and four
        // numbers of at most 18 characters each make 114, plus the closing zero. A longer name or
        // message has to be counted again.
        char line[160];
        // Both arguments are printed for every kind, so a function of one argument shows 0x0 as
        // its second. The number after "gave" is this build's result and the last one is the
        // table's.
        std::snprintf(line, sizeof line,
                      "%s(0x%" PRIx64 ", 0x%" PRIx64 ") gave 0x%" PRIx64 ", every build gives 0x%" PRIx64,
                      name(e.fn), e.a, e.b, got, e.expected);
        problems.push_back(line);
    }
    return problems;
}

// Counts the table's entries only. The fused probe is not among them, so run can answer up to one
// line more than this.
int PortableMathCheck::entryCount() { return static_cast<int>(std::size(kTable)); }
