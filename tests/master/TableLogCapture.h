#pragma once
// Test helper for the fixed tables: installs a recording log for the life of
// one test and restores the services that were installed before. It only
// records; it never decides what a table should have logged.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/Services.h"
#include "platform/headless/HeadlessLog.h"

class TableLogCapture {
public:
    TableLogCapture() : saved(engine::services()) {
        engine::Services s = saved;
        s.log = &log;
        engine::installServices(s);
    }
    ~TableLogCapture() { engine::installServices(saved); }
    TableLogCapture(const TableLogCapture&) = delete;
    TableLogCapture& operator=(const TableLogCapture&) = delete;

    // Asserts that the log holds exactly one undefined-value report: the
    // information line `text`, then the error-priority assertion record
    // naming `function` in a file whose path ends in `file`.
    void expectUndefined(const std::string& text, const std::string& function,
                         const std::string& file) const {
        const auto& e = log.entries();
        ASSERT_EQ(e.size(), 2u) << "expected one report, got " << e.size() << " lines";
        EXPECT_FALSE(e[0].error);
        EXPECT_EQ(e[0].text, text);
        EXPECT_TRUE(e[1].error);
        const std::string& rec = e[1].text;
        const std::string tail = " function:" + function + " line:";
        const size_t at = rec.find(tail);
        ASSERT_NE(at, std::string::npos) << rec;
        EXPECT_TRUE(at >= file.size() && rec.compare(at - file.size(), file.size(), file) == 0)
            << rec;
        const std::string lineNo = rec.substr(at + tail.size());
        EXPECT_FALSE(lineNo.empty()) << rec;
        EXPECT_EQ(lineNo.find_first_not_of("0123456789"), std::string::npos) << rec;
    }

    bool empty() const { return log.entries().empty(); }

    headless::HeadlessLog log;

private:
    engine::Services saved;
};
