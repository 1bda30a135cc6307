// Run tickets on their own: what a signed ticket holds, every way a ticket
// can be altered or forged, the moment it ends, and the key file's faults.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "server/TicketBook.h"

namespace {

// Signs tickets at fixed times, hands the text back to a book's check whole or changed in one
// place, and looks at the code of the verdict. The time is an argument of sign, issue and check,
// so no test waits on a clock. A ticket's text is six fields split by dots: version, seed, issue
// time, end time, nonce and mac, numbered from 0 in withField. The key file test writes its own
// files and reads them through readKey.
const std::string kKey = "0123456789abcdef0123456789abcdef";
constexpr int64_t kWeek = 7 * 24 * 60 * 60;
constexpr int64_t kNow = 1800000000;

// The ticket's text with its field `index` (dot-separated) replaced.
std::string withField(const std::string& text, int index, const std::string& value) {
    // Field 0 starts at 0, and each turn steps past one more dot. In "t1.1000.1800000000..." index
    // 1 gives from = 3 and to = 7, so only "1000" is swapped.
    size_t from = 0;
    for (int i = 0; i < index; ++i) from = text.find('.', from) + 1;
    const size_t to = text.find('.', from);
    // The last field has no dot after it, so to is npos; substr(npos) would throw, hence the empty
    // tail.
    return text.substr(0, from) + value + (to == std::string::npos ? "" : text.substr(to));
}

}  // namespace

TEST(TicketBookTest, aSignedTicketChecksAndHoldsItsSeedAndTimes) {
    const TicketBook book(kKey, kWeek);
    // The largest seed a ticket may carry: the limit itself is already outside the range.
    const TicketBook::Ticket t = book.sign(TicketBook::kSeedLimit - 1, kNow);
    EXPECT_EQ(t.expires, kNow + kWeek);
    const TicketBook::Verdict v = book.check(t.text, kNow + 10);
    ASSERT_TRUE(v.ok()) << v.message;
    EXPECT_EQ(v.ticket.seed, TicketBook::kSeedLimit - 1);
    EXPECT_EQ(v.ticket.issued, kNow);
    EXPECT_EQ(v.ticket.expires, kNow + kWeek);
    EXPECT_EQ(v.ticket.id, t.id);
    // Two tickets on one seed at one time are still two tickets.
    EXPECT_NE(book.sign(5, kNow).id, book.sign(5, kNow).id);
}

TEST(TicketBookTest, aTicketIsGoodUntilItsEndAndNotAtIt) {
    const TicketBook book(kKey, 60);
    // Signed for 60 seconds, the ticket is good at kNow + 59 and over at kNow + 60: the end is
    // exclusive.
    const TicketBook::Ticket t = book.sign(42, kNow);
    EXPECT_TRUE(book.check(t.text, kNow + 59).ok());
    const TicketBook::Verdict atEnd = book.check(t.text, kNow + 60);
    EXPECT_EQ(atEnd.code, "ticket_expired");
    EXPECT_EQ(book.check(t.text, kNow + kWeek).code, "ticket_expired");
    // A book with a longer validity does not stretch tickets already signed.
    EXPECT_EQ(TicketBook(kKey, kWeek).check(t.text, kNow + 60).code, "ticket_expired");
}

TEST(TicketBookTest, anAlteredOrForgedTicketIsRefused) {
    const TicketBook book(kKey, kWeek);
    const TicketBook::Ticket t = book.sign(1000, kNow);
    const std::string mac = t.text.substr(t.text.rfind('.') + 1);
    std::string flipped = mac;
    // Swapping between 'a' and 'b' makes sure the digit really changes and is still a hex digit,
    // so the refusal is for a wrong mac and not for a malformed one.
    flipped[10] = flipped[10] == 'a' ? 'b' : 'a';
    std::string upper = mac;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        const char* what;
        std::string text;
    };
    // Each row departs from a good ticket in one respect. "+1000" and "01000" name the same number
    // as the signed seed, so they catch a check that compares parsed values instead of the exact
    // text.
    const Case cases[] = {
        {"signed with another key", TicketBook(kKey + "x", kWeek).sign(1000, kNow).text},
        {"another seed", withField(t.text, 1, "1001")},
        {"issued later", withField(t.text, 2, std::to_string(kNow + 1))},
        {"ending later", withField(t.text, 3, std::to_string(kNow + kWeek * 10))},
        {"another nonce", withField(t.text, 4, "0000000000000000")},
        {"one digit of the mac changed", withField(t.text, 5, flipped)},
        {"the mac in capitals", withField(t.text, 5, upper)},
        {"another version", withField(t.text, 0, "t2")},
        {"the mac cut short", t.text.substr(0, t.text.size() - 1)},
        {"a field more", t.text + ".0"},
        {"a sign before the seed", withField(t.text, 1, "+1000")},
        {"a leading zero", withField(t.text, 1, "01000")},
        {"empty", ""},
        {"only dots", "....."},
        {"very long", t.text + std::string(5000, 'a')},
    };
    // One second after signing, the genuine ticket would still be good, so expiry can not be what
    // refuses these.
    for (const Case& c : cases) {
        const TicketBook::Verdict v = book.check(c.text, kNow + 1);
        EXPECT_EQ(v.code, "bad_ticket") << c.what;
        EXPECT_FALSE(v.message.empty()) << c.what;
    }
}

TEST(TicketBookTest, issuedTicketsHaveFreshSeedsInTheGamesRange) {
    const TicketBook book = TicketBook::withRandomKey(kWeek);
    std::set<int64_t> seeds;
    std::set<std::string> ids;
    for (int i = 0; i < 64; ++i) {
        const TicketBook::Ticket t = book.issue(kNow);
        EXPECT_GE(t.seed, 0);
        EXPECT_LT(t.seed, TicketBook::kSeedLimit);
        EXPECT_TRUE(book.check(t.text, kNow).ok());
        seeds.insert(t.seed);
        ids.insert(t.id);
    }
    // Seeds are drawn at random and may collide, so up to three repeats in 64 are let pass; ids
    // may not repeat at all.
    EXPECT_GT(seeds.size(), 60u);
    EXPECT_EQ(ids.size(), 64u);
    // Another process's random key does not know them.
    EXPECT_EQ(TicketBook::withRandomKey(kWeek).check(book.issue(kNow).text, kNow).code,
              "bad_ticket");
}

TEST(TicketBookTest, aKeyFileIsReadWholeOrRefusedWithTheReason) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("yf-ticket-keys-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of its statement, so the content is on disk before
    // the path is returned to the table.
    auto file = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    };
    struct Case {
        const char* what;
        std::string path;
        bool good;
        size_t length;
        const char* reason;
    };
    // The limit lies between 31 and 32 bytes. A final newline is not counted: 31 letters and a
    // newline fill 32 bytes but are refused as 31, and 64 digits with one give a key of 64. The
    // raw bytes need their explicit length of 3, since a plain literal would end at its leading
    // zero byte; with 29 more they make 32.
    const Case cases[] = {
        {"missing", (dir / "none").string(), false, 0, "can not read"},
        {"a directory", dir.string(), false, 0, "can not read"},
        {"empty", file("empty", ""), false, 0, "holds 0 bytes"},
        {"one byte short", file("short", std::string(31, 'k')), false, 0, "holds 31 bytes"},
        {"short but for its newline", file("newline", std::string(31, 'k') + "\n"), false, 0,
         "holds 31 bytes"},
        {"hex digits from openssl rand", file("hex", std::string(64, 'f') + "\n"), true, 64, ""},
        {"raw bytes", file("raw", std::string("\0\x01\xff", 3) + std::string(29, 'r')), true, 32,
         ""},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<std::string> key = TicketBook::readKey(c.path, &error);
        EXPECT_EQ(key.has_value(), c.good) << c.what;
        if (key) {
            EXPECT_EQ(key->size(), c.length) << c.what;
        } else {
            // The message has to name both the fault and the file, so that whoever set the path
            // can find it.
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
            EXPECT_NE(error.find(c.path), std::string::npos) << c.what << ": " << error;
        }
    }
    std::filesystem::remove_all(dir);
}
