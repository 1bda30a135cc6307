// The table of exact maths results that every build must reproduce: this
// build (whatever its compiler, optimisation and sanitizers) gives every bit,
// and the program's --check-maths flag reports it.
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/PortableMathCheck.h"

TEST(PortableMathCheck, thisBuildGivesEveryBitOfTheTable) {
    const std::vector<std::string> problems = PortableMathCheck::run();
    for (const std::string& p : problems) ADD_FAILURE() << p;
    EXPECT_GE(PortableMathCheck::entryCount(), 60);
}

TEST(PortableMathCheck, isAFlagOfTheProgram) {
    const CommandLineResult r = parseCommandLine({"--check-maths"});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.options.checkMaths);
    EXPECT_NE(commandLineHelp().find("--check-maths"), std::string::npos);
}
