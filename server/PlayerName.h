#pragma once
// The name a player shows on the shared boards: checked for length and
// characters, then kept and answered as plain text. Nothing here ever
// interprets a name (no markup, no escapes); the JSON writer quotes it.

#include <string>

class PlayerName {
public:
    static constexpr int kMaxLength = 16;  // characters (code points), not bytes

    // Empty when the name may be shown, else why not. Letters and digits of
    // ASCII, kana, kanji and full-width forms, and ' ', '-', '_', '.' inside
    // the name; no leading, trailing or doubled space; valid UTF-8 only.
    static std::string problem(const std::string& name);
};
