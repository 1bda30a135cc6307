// main of test_jni: GoogleTest plus --host-variant=full|partial|none, which
// picks the class path of the process's one JVM.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "JvmTestSupport.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    constexpr const char* kFlag = "--host-variant=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            const std::string variant = argv[i] + std::strlen(kFlag);
            if (variant != "full" && variant != "partial" && variant != "none") {
                std::fprintf(stderr, "unknown host variant '%s' (full, partial or none)\n",
                             variant.c_str());
                return 2;
            }
            jnitest::setHostVariant(variant);
        }
    }
    return RUN_ALL_TESTS();
}
