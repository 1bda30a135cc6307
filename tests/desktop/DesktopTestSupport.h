#pragma once
// Shared pieces of the desktop host tests: a temporary folder removed at the
// end, a recording log installed as the engine's log service, and a decoder
// of percent-encoding written independently of the one under test.

#include <filesystem>
#include <string>

#include "engine/Services.h"
#include "platform/headless/HeadlessLog.h"

namespace desktoptest {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return dir; }
    std::string file(const std::string& name) const { return (dir / name).string(); }

private:
    std::filesystem::path dir;
};

// Installs a HeadlessLog for the lifetime of the object and puts the previous
// services back afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    headless::HeadlessLog log;
    bool hasLineContaining(const std::string& part) const;
    // The same, written as a warning (a refused value, a fallback taken).
    bool hasWarningContaining(const std::string& part) const;

private:
    engine::Services previous;
};

// "%41%20" -> "A " ; answers false on a broken escape or a byte that should
// have been escaped.
bool percentDecode(const std::string& encoded, std::string* out);

}  // namespace desktoptest
