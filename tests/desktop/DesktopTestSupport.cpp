// Helpers of the desktop host tests (see the header).

#include "DesktopTestSupport.h"

#include <cstdlib>
#include <vector>

namespace desktoptest {

// Support objects whose effect lasts as long as they live, and a strict decoder. A TempDir makes a
// uniquely named folder and deletes it with its contents at the end; a LogCapture swaps the
// engine's log for its own and puts the saved services back, so nested captures must end in
// reverse order. Tests then search the recorded entries or compare decoded text.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "yf-desktop-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer. When it
    // fails, dir stays empty and the destructor removes nothing.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) != nullptr) dir = buf.data();
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!dir.empty()) std::filesystem::remove_all(dir, ignored);
}

LogCapture::LogCapture() : previous(engine::services()) {
    // Starts from a copy of the current services, so only the log pointer changes.
    engine::Services s = previous;
    s.log = &log;
    engine::installServices(s);
}

LogCapture::~LogCapture() {
    engine::installServices(previous);
}

bool LogCapture::hasLineContaining(const std::string& part) const {
    for (const auto& e : log.entries()) {
        if (e.text.find(part) != std::string::npos) return true;
    }
    return false;
}

bool LogCapture::hasWarningContaining(const std::string& part) const {
    for (const auto& e : log.entries()) {
        if (e.warning && e.text.find(part) != std::string::npos) return true;
    }
    return false;
}

bool percentDecode(const std::string& encoded, std::string* out) {
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;  // lower-case hex is not what the encoder writes
    };
    out->clear();
    for (size_t i = 0; i < encoded.size(); ++i) {
        const char c = encoded[i];
        if (c == '%') {
            // Both digits must be there: "%41" passes (2 < 3), "%4" is refused (2 >= 2).
            if (i + 2 >= encoded.size()) return false;
            const int hi = hex(encoded[i + 1]);
            const int lo = hex(encoded[i + 2]);
            if (hi < 0 || lo < 0) return false;
            out->push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '.' || c == '_' || c == '~') {
            out->push_back(c);
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace desktoptest
