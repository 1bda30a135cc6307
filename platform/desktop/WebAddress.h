#pragma once
// Web addresses handed to the system browser: percent-encoding of free text,
// the share address of a text, and the check that an address is a plain http
// or https one. Pure text functions; nothing here starts a process.

#include <string>
#include <string_view>

namespace desktop {

class WebAddress {
public:
    WebAddress() = delete;

    // Every byte outside A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex), so the
    // result holds no space, quote, control character or shell metacharacter.
    static std::string percentEncode(std::string_view text);

    // The web share dialog for a text: the share intent address with the text
    // percent-encoded as its only parameter.
    static std::string shareAddress(std::string_view text);

    // True for "http://host..." or "https://host..." (scheme in any case) made
    // of printable ASCII without spaces. Everything else (file:, javascript:,
    // a bare path, an option-looking "-x", a newline) is refused.
    static bool isWebAddress(std::string_view address);

    static constexpr const char* kShareIntent = "https://twitter.com/intent/tweet?text=";
};

}  // namespace desktop
