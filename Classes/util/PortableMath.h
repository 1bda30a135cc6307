#pragma once
// Sine, cosine, arc tangent and decimal logarithm of our own, made of plain
// IEEE additions, multiplications and divisions only, so they give the same
// bits on every compiler, processor and C library. The simulation uses these,
// never the C library's, whose results differ by a step between platforms.
// Square root needs no stand-in: IEEE rounds it exactly everywhere.

class PortableMath {
public:
    PortableMath() = delete;

    // Float overloads answer the double result rounded to float: within one
    // float step of the exact value. Double ones are within two double steps.
    // Sine and cosine are that accurate for |x| below 1.6e6 radians (the
    // game's angles stay far below); beyond, they stay in [-1, 1] and
    // bit-identical everywhere, but lose accuracy.
    static float sin(float x);
    static float cos(float x);
    static double sin(double x);
    static double cos(double x);

    static double atan(double x);
    static float atan2(float y, float x);
    static double atan2(double y, double x);

    // Exact for the powers of ten 1 to 1e22, so that floor(log10(n)) counts
    // digits right.
    static double log10(double x);
};
