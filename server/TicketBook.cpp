/*
 * Issues signed tickets and checks them later without keeping a list: everything needed is in the
 * ticket's text. The payload is "t1", seed, issue time, end time and nonce joined by dots,
 * followed by an HMAC-SHA256 of it. Checking splits the text, computes the HMAC again with the
 * same key and only then looks at the end time. Books with the same key therefore accept each
 * other's tickets.
 */
#include "server/TicketBook.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// The longest text that check() can accept has 132 characters: 2 for "t1", three numbers of 15, 16
// nonce digits, 64 signature digits and 5 dots. Anything over the limit is refused before it is
// split or hashed.
constexpr size_t kMaxTicketText = 200;

std::string hexOf(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < n; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

// Throws when OpenSSL fails, so no key, seed or nonce is ever made from unfilled bytes.
void randomBytes(unsigned char* out, int n) {
    if (RAND_bytes(out, n) != 1) throw std::runtime_error("OpenSSL has no random bytes to give");
}

// A decimal number of at most 15 digits, no sign, no leading zeros.
bool parseNumber(const std::string& s, int64_t* out) {
    // Fifteen digits stay far below the int64_t limit, so the sum can not overflow. "0" is fine,
    // "07" is not.
    if (s.empty() || s.size() > 15 || (s.size() > 1 && s[0] == '0')) return false;
    int64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    *out = v;
    return true;
}

// Lower case only, to match what hexOf writes.
bool isHex(const std::string& s, size_t length) {
    if (s.size() != length) return false;
    for (char c : s) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace

TicketBook::TicketBook(std::string key_, int64_t validSeconds)
    : key(std::move(key_)), valid(validSeconds) {}

TicketBook TicketBook::withRandomKey(int64_t validSeconds) {
    unsigned char bytes[kMinKeyBytes];
    randomBytes(bytes, sizeof bytes);
    // The length is passed because random bytes may include a zero, which would end a C string
    // early.
    return TicketBook(std::string(reinterpret_cast<const char*>(bytes), sizeof bytes),
                      validSeconds);
}

std::optional<std::string> TicketBook::readKey(const std::string& path, std::string* error) {
    std::error_code ec;
    // Opening a directory can succeed on some platforms and fail only at the first read, so it is
    // caught here with a clear message.
    if (std::filesystem::is_directory(path, ec)) {
        *error = "can not read the ticket key file " + path + ": it is a directory";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "can not read the ticket key file " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    std::string key;
    // These iterators read the buffer directly, past the stream's own error handling, so a failed
    // read may arrive as an exception and not through bad().
    try {
        key.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception& e) {
        *error = "can not read the ticket key file " + path + ": " + e.what();
        return std::nullopt;
    }
    if (in.bad()) {
        *error = "can not read the ticket key file " + path;
        return std::nullopt;
    }
    // Drops the line end most tools write, so a key file signs alike with or without it. The hex
    // digits are used as they stand: 64 digits and a newline give a 64-byte key.
    while (!key.empty() &&
           (key.back() == '\n' || key.back() == '\r' || key.back() == ' ' || key.back() == '\t'))
        key.pop_back();
    if (key.size() < kMinKeyBytes) {
        *error = "the ticket key file " + path + " holds " + std::to_string(key.size()) +
                 " bytes; a key has at least " + std::to_string(kMinKeyBytes) +
                 " (make one with: openssl rand -hex 32 > " + path + ")";
        return std::nullopt;
    }
    return key;
}

std::string TicketBook::mac(const std::string& payload) const {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(payload.data()), payload.size(), md, &len);
    return hexOf(md, len);
}

// The field order here must match what check() reads. With issued 1000 and valid 600 the payload
// runs "t1.", seed, ".1000.1600." and nonce. The id is the first half of the signature, so check()
// can derive it again from the text.
TicketBook::Ticket TicketBook::make(int64_t seed, int64_t issued, const std::string& nonce) const {
    Ticket t;
    t.seed = seed;
    t.issued = issued;
    t.expires = issued + valid;
    const std::string payload = "t1." + std::to_string(seed) + "." + std::to_string(issued) + "." +
                                std::to_string(t.expires) + "." + nonce;
    const std::string signature = mac(payload);
    t.text = payload + "." + signature;
    t.id = signature.substr(0, 32);
    return t;
}

TicketBook::Ticket TicketBook::issue(int64_t now) const {
    unsigned char bytes[14];
    randomBytes(bytes, sizeof bytes);
    int64_t seed = 0;
    // Six bytes make a seed of at most 281474976710655, which has 15 digits and so still fits
    // parseNumber. The other eight become the 16 nonce digits.
    for (int i = 0; i < 6; ++i) seed = (seed << 8) | bytes[i];
    return make(seed, now, hexOf(bytes + 6, 8));
}

// The fresh nonce gives two tickets for one seed and time different signatures, and so different
// ids.
TicketBook::Ticket TicketBook::sign(int64_t seed, int64_t issued) const {
    unsigned char bytes[8];
    randomBytes(bytes, sizeof bytes);
    return make(seed, issued, hexOf(bytes, sizeof bytes));
}

TicketBook::Verdict TicketBook::check(const std::string& text, int64_t now) const {
    Verdict v;
    auto bad = [&](const std::string& why) {
        v.code = "bad_ticket";
        v.message = "the ticket is not one this server issued: " + why;
        return v;
    };
    if (text.size() > kMaxTicketText) return bad("it is too long");
    std::vector<std::string> parts;
    size_t from = 0;
    // Stops at seven parts, enough to tell that there are too many.
    while (parts.size() < 7) {
        const size_t dot = text.find('.', from);
        parts.push_back(text.substr(from, dot == std::string::npos ? dot : dot - from));
        if (dot == std::string::npos) break;
        from = dot + 1;
    }
    Ticket& t = v.ticket;
    if (parts.size() != 6 || parts[0] != "t1" || !parseNumber(parts[1], &t.seed) ||
        !parseNumber(parts[2], &t.issued) || !parseNumber(parts[3], &t.expires) ||
        !isHex(parts[4], 16) || !isHex(parts[5], 64))
        return bad("it is not written as a ticket");
    // Cuts off the 64 signature digits and their dot, leaving the signed payload. The shape test
    // must come first, or a short text would make this subtraction wrap around.
    const std::string expected = mac(text.substr(0, text.size() - 65));
    // Takes the same time wherever the first difference is. Both sides are 64 characters long, as
    // isHex made sure.
    if (CRYPTO_memcmp(expected.data(), parts[5].data(), expected.size()) != 0)
        return bad("its signature does not match");
    // Signed by this key, so these hold unless the key was used elsewhere.
    if (t.seed >= kSeedLimit || t.expires < t.issued) return bad("its fields are out of range");
    t.text = text;
    t.id = parts[5].substr(0, 32);
    // The end second itself is too late: a ticket ending at 1600 is last good at 1599. An expired
    // ticket still comes back with its fields filled in.
    if (now >= t.expires) {
        v.code = "ticket_expired";
        v.message = "the ticket ended at unix time " + std::to_string(t.expires) +
                    "; runs on it are no longer ranked";
    }
    return v;
}
