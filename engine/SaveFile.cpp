// The save file's text, written and checked. A hand-written CRC-32: the web
// build has no zlib of its own, and ten lines are cheaper than bundling one.
#include "engine/SaveFile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/Log.h"

namespace engine {

namespace {

// read() tests this prefix before it compares the whole of kFirstLine, so that another format
// version gets its own message. It must stay a prefix of kFirstLine, or read() would refuse what
// write() makes.
constexpr const char* kFormatName = "yarrowfell save file ";
constexpr size_t kMaxKeyLength = 100;

// A whole number as the format writes it: an optional '-' and digits.
bool parseInt(const std::string& text, int* out) {
    // Eleven characters hold the longest int, "-2147483648", and keep strtoll far from overflow.
    // "2147483648" passes here and fails the range test below.
    if (text.empty() || text.size() > 11) return false;
    const size_t digits = text[0] == '-' ? 1 : 0;
    if (digits == text.size()) return false;
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno != 0 || v < INT_MIN || v > INT_MAX) return false;
    *out = static_cast<int>(v);
    return true;
}

SaveFile::Reading refused(std::string why) {
    SaveFile::Reading r;
    r.error = std::move(why);
    return r;
}

}  // namespace

bool SaveFile::usableKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    for (char c : key) {
        // Where char is signed, bytes from 0x80 up would be negative without the cast, and UTF-8
        // keys would be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

unsigned SaveFile::crc32(const std::string& text) {
    unsigned crc = 0xffffffffu;
    for (char c : text) {
        crc ^= static_cast<unsigned char>(c);
        // Handles one bit per turn, lowest first: 0u - (crc & 1u) is all ones when the bit shifted
        // out is 1, else zero, so the polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string SaveFile::write(const std::vector<StoredValue>& values) {
    // Sorting by key makes the text independent of the order of `values`. Of two entries with the
    // same key the later one wins, so read() finds no duplicate in a file written here.
    std::map<std::string, const StoredValue*> ordered;
    for (const StoredValue& v : values) {
        if (!usableKey(v.key)) {
            logWarning("save file: key \"%s\" can not be written to a file; left out.",
                       v.key.substr(0, 40).c_str());
            continue;
        }
        ordered[v.key] = &v;
    }
    std::string out = std::string(kFirstLine) + "\n";
    for (const auto& [key, v] : ordered) {
        out += v->boolean ? "b " : "i ";
        out += key;
        out += ' ';
        // A non-zero flag becomes 1, because read() takes only 0 or 1 for a boolean.
        out += v->boolean ? (v->value != 0 ? "1" : "0") : std::to_string(v->value);
        out += '\n';
    }
    char sum[32];
    // The sum covers the text up to and including the last value's line end; read() has to cut its
    // body at the same byte.
    std::snprintf(sum, sizeof sum, "sum %08x\n", crc32(out));
    return out + sum;
}

SaveFile::Reading SaveFile::read(const std::string& raw) {
    if (raw.size() > kMaxBytes) return refused("the file is far too large to be a save file");
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // Has to happen before the checksum is compared, since write() computed it over plain LF
        // line ends. A CR without an LF after it is kept.
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
        text += raw[i];
    }
    const size_t firstEnd = text.find('\n');
    const std::string first = text.substr(0, firstEnd);
    if (first.rfind(kFormatName, 0) != 0) return refused("the file is not a Yarrowfell save file");
    if (first != kFirstLine) {
        return refused("the file was written by another version of the game (format \"" +
                       first.substr(std::char_traits<char>::length(kFormatName), 20) + "\")");
    }
    // The checksum line is the last one: every byte before it is checked.
    const size_t sumAt = text.rfind("\nsum ");
    // Text without a line end is refused here too, so firstEnd is a real position from now on.
    // sumAt equal to firstEnd is a save without values, which is accepted.
    if (sumAt == std::string::npos || sumAt < firstEnd) {
        return refused("the file is cut short or damaged (its checksum line is missing)");
    }
    const std::string body = text.substr(0, sumAt + 1);
    std::string sumLine = text.substr(sumAt + 5);
    if (!sumLine.empty() && sumLine.back() == '\n') sumLine.pop_back();
    char expected[16];
    std::snprintf(expected, sizeof expected, "%08x", crc32(body));
    if (sumLine != expected) {
        return refused("the file is damaged or was changed (its checksum does not match)");
    }

    std::map<std::string, StoredValue> values;
    size_t at = firstEnd + 1;
    int lineNo = 1;
    while (at < body.size()) {
        // body ends in a line end, so this find succeeds on each round. For "i gold 5", a is 1 and
        // b is 6, giving key "gold" and number "5"; a further space would end up in number and
        // fail parseInt.
        const size_t end = body.find('\n', at);
        const std::string line = body.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        const size_t a = line.find(' ');
        const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        const std::string where = "line " + std::to_string(lineNo);
        if (a != 1 || b == std::string::npos || (line[0] != 'i' && line[0] != 'b')) {
            return refused("the file is damaged (" + where + " is not a value)");
        }
        StoredValue v;
        v.key = line.substr(2, b - 2);
        v.boolean = line[0] == 'b';
        const std::string number = line.substr(b + 1);
        if (!usableKey(v.key)) return refused("the file is damaged (" + where + " has a bad key)");
        if (!parseInt(number, &v.value) || (v.boolean && v.value != 0 && v.value != 1)) {
            return refused("the file is damaged (" + where + " holds \"" + number.substr(0, 20) +
                           "\", not " + (v.boolean ? "0 or 1" : "a whole number") + ")");
        }
        if (!values.emplace(v.key, v).second) {
            return refused("the file is damaged (key " + v.key + " is there twice)");
        }
    }
    Reading r;
    for (auto& [key, v] : values) r.values.push_back(std::move(v));
    return r;
}

}  // namespace engine
