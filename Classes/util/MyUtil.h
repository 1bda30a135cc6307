#pragma once
// Static helpers for angles, random numbers and number texts. Every random
// decision of the game goes through getRand, which draws from the process-wide
// 48-bit generator (srand48/lrand48), so a seed reproduces a whole run.

#include <string>

class MyUtil {
public:
    MyUtil() = delete;

    static float deg2rad(int degrees);
    static int rad2deg(float radians);

    static void initRand();               // seeds with the wall-clock second
    static void initRand(long seed);      // seeds with a given value (tests, replays)
    static int getRand(int a, int b);     // [a, b); b when a >= b
    static float getRand();               // [0, 1)
    static void shuffleArray(int* values, int count);

    static int calcDigit(int n);
    static std::string createStr(const std::string& text, int length, int width, bool alignLeft);
    static std::string createNumStr(int n, int width, bool alignLeft);
    static std::string createMoneyStr(int high, int low);
    static std::string createMoneyEngStr(int high, int low, const std::string& separator,
                                         const std::string& unit);
};
