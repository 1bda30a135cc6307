// Web address texts for the desktop host. Kept free of I/O so that the rules
// that keep hostile text out of the browser's command line are tested alone.

#include "platform/desktop/WebAddress.h"

#include <cctype>

namespace desktop {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

std::string WebAddress::percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

std::string WebAddress::shareAddress(std::string_view text) {
    return std::string(kShareIntent) + percentEncode(text);
}

bool WebAddress::isWebAddress(std::string_view address) {
    size_t schemeLength = 0;
    if (startsWithNoCase(address, "https://")) {
        schemeLength = 8;
    } else if (startsWithNoCase(address, "http://")) {
        schemeLength = 7;
    } else {
        return false;
    }
    if (address.size() == schemeLength || address[schemeLength] == '/') return false;  // no host
    for (char ch : address) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F) return false;  // controls, space, DEL, raw non-ASCII
    }
    return true;
}

}  // namespace desktop
