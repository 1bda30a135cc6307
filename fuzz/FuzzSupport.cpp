/*
 * Translates between raw bytes and touch events, and keeps the scratch folder that inputs are
 * written to. Decoding and encoding share the same record size and coordinate ranges, so changing
 * one of those constants changes what stored streams mean. The folder is made by the first call
 * that needs its path and is removed by an exit handler.
 */
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

namespace fuzz {

namespace {

constexpr size_t EVENT_BYTES = 5;
constexpr float X_MIN = -50, X_SPAN = 300;
constexpr float Y_MIN = -50, Y_SPAN = 400;

// Picked by raw value modulo the count, so adding or reordering entries makes stored streams
// decode differently.
const float ODD_VALUES[] = {
    std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::max(),
    -std::numeric_limits<float>::max(),
    std::numeric_limits<float>::denorm_min(),
    -0.0f,
    1e9f,
    -1e9f,
    0.0f,
    200.0f,
    300.0f,
    199.999f,
    146.0f,  // the ground line on screen
};
constexpr size_t ODD_COUNT = sizeof ODD_VALUES / sizeof ODD_VALUES[0];

uint16_t read16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Raw 0 gives min and 65535 gives min + span, both ends included.
float spread(uint16_t raw, float min, float span) {
    return min + span * static_cast<float>(raw) / 65535.0f;
}

// Rounds to the nearest step and clamps outside the range: x = 100 gives t = 0.5 and raw 32768,
// which decodes to about 100.002. The negated test also sends NaN to 0, before it could reach the
// integer conversion.
uint16_t unspread(float v, float min, float span) {
    const float t = (v - min) / span;
    if (!(t > 0)) return 0;
    if (t >= 1) return 65535;
    return static_cast<uint16_t>(std::lround(t * 65535.0f));
}

void removeScratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratchDir(), ec);
}

}  // namespace

std::vector<FuzzEvent> decodeTouches(const uint8_t* data, size_t size) {
    std::vector<FuzzEvent> events;
    events.reserve(size / EVENT_BYTES);
    // Runs only while a whole record is left, so the reads below stay within the data: 12 bytes
    // give two events.
    for (size_t at = 0; at + EVENT_BYTES <= size; at += EVENT_BYTES) {
        const uint8_t head = data[at];
        const uint16_t rx = read16(data + at + 1);
        const uint16_t ry = read16(data + at + 3);
        FuzzEvent e;
        e.kind = static_cast<FuzzEvent::Kind>(head & 3);
        if (e.kind == FuzzEvent::STEPS) {
            // Raw 31 gives 32 frames and raw 32 wraps to 1; ry is ignored.
            e.steps = 1 + rx % 32;
        } else {
            e.x = (head & 0x80) ? ODD_VALUES[rx % ODD_COUNT] : spread(rx, X_MIN, X_SPAN);
            e.y = (head & 0x40) ? ODD_VALUES[ry % ODD_COUNT] : spread(ry, Y_MIN, Y_SPAN);
        }
        events.push_back(e);
    }
    return events;
}

std::string encodeTouches(const std::vector<FuzzEvent>& events) {
    std::string bytes;
    for (const FuzzEvent& e : events) {
        uint16_t rx = 0, ry = 0;
        if (e.kind == FuzzEvent::STEPS) {
            // Undoes the decoder's 1 + rx % 32 for counts from 1 to 32; a count of 33 would wrap
            // to 1.
            rx = static_cast<uint16_t>((e.steps - 1) & 31);
        } else {
            rx = unspread(e.x, X_MIN, X_SPAN);
            ry = unspread(e.y, Y_MIN, Y_SPAN);
        }
        // The kind fills only the low two bits, so the odd-value flags stay clear and the decoder
        // reads plain coordinates.
        bytes.push_back(static_cast<char>(e.kind));
        bytes.push_back(static_cast<char>(rx & 0xff));
        bytes.push_back(static_cast<char>(rx >> 8));
        bytes.push_back(static_cast<char>(ry & 0xff));
        bytes.push_back(static_cast<char>(ry >> 8));
    }
    return bytes;
}

const std::string& scratchDir() {
    // Never destroyed: the exit handler that removes the folder still needs it.
    static const std::string* const dir = new std::string([] {
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
        std::string templ = (base / "yf-fuzz-XXXXXX").string();
        // Replaces the X characters in place, so templ holds the real folder name afterwards.
        if (mkdtemp(templ.data()) == nullptr) {
            std::perror("fuzz: can not make a scratch folder");
            std::abort();
        }
        // Registered only once the folder exists.
        std::atexit(removeScratch);
        return templ;
    }());
    return *dir;
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Leaves *out untouched if the file can not be opened.
bool readFile(const std::string& path, std::string* out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Empties the folder but keeps it, because its path is made once per process and not created
// again.
void clearScratch() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratchDir(), ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
}

}  // namespace fuzz
