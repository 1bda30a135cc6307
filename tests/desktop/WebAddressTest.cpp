// Percent-encoding, the share address and the http/https check.

#include <gtest/gtest.h>

#include "DesktopTestSupport.h"
#include "platform/desktop/WebAddress.h"

using desktop::WebAddress;

namespace {

// Checks WebAddress against fixed tables and a round trip. Encoding is compared with written-out
// results, then undone by the separate decoder in the test support, so a mistake in the encoder is
// not repeated in its own check. The address check is run over accepted and refused forms.
struct EncodeCase {
    const char* text;
    const char* encoded;
};

TEST(WebAddress, percentEncodeKeepsUnreservedAndEscapesTheRest) {
    // Escaping goes byte by byte over UTF-8, so each of the two kanji becomes three escapes and
    // the emoji four.
    const EncodeCase cases[] = {
        {"", ""},
        {"Stage1 cleared", "Stage1%20cleared"},
        {"-._~AZaz09", "-._~AZaz09"},
        {"100% & more+=?#/", "100%25%20%26%20more%2B%3D%3F%23%2F"},
        {"\"'`$();|<>\\", "%22%27%60%24%28%29%3B%7C%3C%3E%5C"},
        {"a\nb\r\tc", "a%0Ab%0D%09c"},
        {"勝利", "%E5%8B%9D%E5%88%A9"},
        {"\xF0\x9F\x8F\x86", "%F0%9F%8F%86"},  // an emoji, four bytes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WebAddress::percentEncode(c.text), c.encoded) << c.text;
    }
}

TEST(WebAddress, everyByteSurvivesEncodingAndDecoding) {
    std::string all;
    // Starts at 1, leaving NUL out. Values from 128 up are negative where char is signed, which an
    // encoder has to turn into two proper hex digits.
    for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string encoded = WebAddress::percentEncode(all);
    std::string decoded;
    ASSERT_TRUE(desktoptest::percentDecode(encoded, &decoded)) << encoded;
    EXPECT_EQ(decoded, all);
}

TEST(WebAddress, shareAddressIsTheIntentWithTheEncodedText) {
    EXPECT_EQ(WebAddress::shareAddress("I beat STAGE 1! #yarrowfell"),
              "https://twitter.com/intent/tweet?text=I%20beat%20STAGE%201%21%20%23yarrowfell");
}

TEST(WebAddress, onlyPlainHttpAndHttpsAddressesPass) {
    struct Case {
        const char* address;
        bool accepted;
    };
    // The scheme may be in capitals but must come first and be followed by a host. Spaces, control
    // characters, 0x7f and bytes outside ASCII are refused anywhere in these addresses.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://kvo.jp/games/?from=yarrowfell&v=1", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"", false},
        {"example.com", false},
        {"ftp://example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-http://example.com", false},
        {" https://example.com", false},
        {"http://", false},
        {"https:///path", false},
        {"https://exa mple.com", false},
        {"https://example.com/\n--help", false},
        {"https://example.com/\x7f", false},
        {"https://例え.jp", false},
    };
    for (const auto& c : cases) {
        // The brackets make an empty address or a leading space visible in a failure message.
        EXPECT_EQ(WebAddress::isWebAddress(c.address), c.accepted) << "[" << c.address << "]";
    }
}

}  // namespace
