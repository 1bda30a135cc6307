// The web save store: one text item of "<kind> <key> <value>" lines after a
// first line naming the format. Reads and writes only through its storage
// area; never throws, every failure is a log line.
#include "platform/web/WebKeyValueStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "engine/Log.h"

namespace web {

namespace {

// A key must survive the line format: no spaces or line breaks in it.
bool usableKey(const std::string& key) {
    // A key "my key" would be written as "i my key 5" and read back as key "my" with the value
    // "key 5".
    if (key.empty()) return false;
    for (char c : key) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') return false;
    }
    return true;
}

// Accepts the text only if all of it is one number: "12x" fails at the x, and a number beyond long
// long fails through errno. out is written on success alone.
bool parseLong(const std::string& text, long long* out) {
    if (text.empty()) return false;
    // strtoll sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || end == nullptr || *end != '\0') return false;
    // strtoll takes leading spaces and '+'; the store never writes them.
    if (text[0] != '-' && (text[0] < '0' || text[0] > '9')) return false;
    *out = v;
    return true;
}

}  // namespace

WebKeyValueStore::WebKeyValueStore(StorageArea& storage_, std::string itemName)
    : storage(storage_), item(std::move(itemName)) {
    if (!storage.available()) {
        memoryOnly = true;
        engine::logError(
            "save store: the browser keeps no storage for this page; progress lives until the "
            "page closes.");
        return;
    }
    const std::optional<std::string> text = storage.read(item);
    // A missing or empty item is no damage, so nothing is moved aside or logged.
    if (!text || text->empty()) return;  // a first visit
    if (parse(*text)) return;
    // parse fills the map as it goes and may notice only at the end that the text was cut, so the
    // values read so far have to go.
    values.clear();
    // Not ours, or cut: kept under another name so nothing is lost, and the
    // game starts from a fresh save.
    for (int n = 1; n < 100; ++n) {
        // Reading first protects earlier copies: if ".damaged.1" is taken, ".damaged.2" is tried,
        // up to 99. The first free name gets one write attempt, and movedAside stays empty if that
        // fails.
        const std::string aside = item + ".damaged." + std::to_string(n);
        if (storage.read(aside)) continue;
        if (storage.write(aside, *text)) movedAside = aside;
        break;
    }
    if (movedAside.empty()) {
        engine::logError(
            "save store: the stored save is damaged and could not be moved aside; it is left "
            "as it is until the next save replaces it.");
    } else {
        engine::logError(
            "save store: the stored save is damaged; moved aside to %s, starting "
            "from a fresh save.",
            movedAside.c_str());
    }
}

bool WebKeyValueStore::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kFirstLine) return false;
    bool ended = false;
    while (std::getline(in, line)) {
        if (line == "end") {
            ended = true;
            break;
        }
        const size_t a = line.find(' ');
        const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
        // In "i best 1200" a is 1 and b is 6, which gives kind 'i', key "best" and value "1200". A
        // kind longer than one character, an empty key or a missing second space skips the line,
        // but the rest still loads.
        if (a != 1 || b == std::string::npos || b == a + 1) {
            engine::logWarning("save store: skipped a line that is not a value: \"%s\"",
                               line.substr(0, 60).c_str());
            continue;
        }
        // The kind is not checked here, so an unknown one is kept and written back. If a key
        // appears twice, the later line wins.
        values[line.substr(a + 1, b - a - 1)] = Value{line[0], line.substr(b + 1)};
    }
    // The last line marks a whole save; without it the text was cut.
    return ended;
}

std::string WebKeyValueStore::serialize() const {
    std::string out = std::string(kFirstLine) + "\n";
    // A value line has a space as its second character, so it can never be mistaken for the
    // closing "end".
    for (const auto& [key, v] : values) {
        out += v.kind;
        out += ' ';
        out += key;
        out += ' ';
        out += v.text;
        out += '\n';
    }
    out += "end\n";
    return out;
}

const WebKeyValueStore::Value* WebKeyValueStore::find(const std::string& key, char kind) const {
    auto it = values.find(key);
    // A key stored with the other kind counts as missing, so getBool on an integer key gives the
    // fallback.
    if (it == values.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

int WebKeyValueStore::getInteger(const std::string& key, int fallback) {
    const Value* v = find(key, 'i');
    if (v == nullptr) return fallback;
    long long n = 0;
    if (!parseLong(v->text, &n)) {
        engine::logLine(
            "save store: key %s holds a value that is not a number; reading the fallback.",
            key.c_str());
        return fallback;
    }
    // 3000000000 parses as a long long but exceeds INT_MAX; without this check the cast below
    // would change the value.
    if (n < INT_MIN || n > INT_MAX) {
        engine::logLine(
            "save store: key %s holds %lld, too large for an integer; reading the fallback.",
            key.c_str(), n);
        return fallback;
    }
    return static_cast<int>(n);
}

bool WebKeyValueStore::getBool(const std::string& key, bool fallback) {
    const Value* v = find(key, 'b');
    if (v == nullptr) return fallback;
    long long n = 0;
    if (!parseLong(v->text, &n) || (n != 0 && n != 1)) {
        engine::logWarning("save store: key %s holds \"%s\", not a boolean; reading the fallback.",
                           key.c_str(), v->text.substr(0, 30).c_str());
        return fallback;
    }
    return n == 1;
}

// Applies the same checks as the getters, so a value they would refuse is left out with a warning,
// and the result is still true.
bool WebKeyValueStore::listValues(std::vector<engine::StoredValue>& out) {
    out.clear();
    for (const auto& [key, v] : values) {
        long long n = 0;
        const bool number = parseLong(v.text, &n);
        if (v.kind == 'i' && number && n >= INT_MIN && n <= INT_MAX) {
            out.push_back({key, false, static_cast<int>(n)});
        } else if (v.kind == 'b' && number && (n == 0 || n == 1)) {
            out.push_back({key, true, static_cast<int>(n)});
        } else {
            engine::logWarning("save store: key %s holds no value of its type; not listed.",
                               key.c_str());
        }
    }
    return true;
}

bool WebKeyValueStore::replaceValues(const std::vector<engine::StoredValue>& given) {
    if (frozen) return false;
    // Built on the side, so one unusable key returns false with the current values untouched. Keys
    // not in the given list are dropped, and for a repeated key the last entry wins.
    std::map<std::string, Value> next;
    for (const engine::StoredValue& v : given) {
        if (!usableKey(v.key)) return false;
        next[v.key] =
            v.boolean ? Value{'b', v.value != 0 ? "1" : "0"} : Value{'i', std::to_string(v.value)};
    }
    values = std::move(next);
    dirty = true;
    return true;
}

void WebKeyValueStore::setInteger(const std::string& key, int value) {
    if (frozen) return;
    if (!usableKey(key)) {
        engine::logError(
            "save store: key \"%s\" can not be stored (empty or with spaces); "
            "value %d dropped.",
            key.c_str(), value);
        return;
    }
    // Replaces the kind along with the text: a key that held a boolean is an integer from here on.
    values[key] = Value{'i', std::to_string(value)};
    dirty = true;
}

void WebKeyValueStore::setBool(const std::string& key, bool value) {
    if (frozen) return;
    if (!usableKey(key)) {
        engine::logError(
            "save store: key \"%s\" can not be stored (empty or with spaces); "
            "value dropped.",
            key.c_str());
        return;
    }
    values[key] = Value{'b', value ? "1" : "0"};
    dirty = true;
}

void WebKeyValueStore::flush() {
    if (frozen) return;
    if (memoryOnly) {
        flushOk = false;
        return;
    }
    // Skipped only if nothing changed and the last write worked; after a failure each flush tries
    // again.
    if (!dirty && flushOk) return;
    // Remembered now because a successful write clears dirty before the check that uses this.
    const bool realSave = dirty;
    // The whole store goes out as one item, so values set together are also saved together.
    if (storage.write(item, serialize())) {
        dirty = false;
        if (!flushOk) engine::logLine("save store: the save is written again.");
        flushOk = true;
        // Once there is progress worth keeping, ask the browser not to clear it.
        if (realSave && !keepAsked) {
            keepAsked = true;
            storage.askToKeep();
        }
        return;
    }
    // The writes stay in memory and go with the next flush.
    if (flushOk) {
        // Logged for the first failure in a row only; flushOk then stays false until a write
        // succeeds, which logs the recovery. dirty is left set, so the changes remain due.
        engine::logError(
            "save store: the browser refused to keep the save (storage full or blocked); "
            "the progress is kept in memory and written again at the next save.");
    }
    flushOk = false;
}

}  // namespace web
