#pragma once
// Checks that this build's maths gives the bits every other build gives (a
// table of exact results and a probe for fused multiply-adds). Reads only.

#include <string>
#include <vector>

class PortableMathCheck {
public:
    // One line per difference; empty when the build agrees with every other.
    static std::vector<std::string> run();
    static int entryCount();
};
