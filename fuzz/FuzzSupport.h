#pragma once
// Shared by the fuzz targets and the seed writer: a private scratch folder and
// the byte format of a touch stream. Decoding accepts any bytes; it must never
// reject an input, only read it as some stream of touches and frame steps.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

struct FuzzEvent {
    enum Kind : uint8_t { BEGAN = 0, MOVED = 1, ENDED = 2, STEPS = 3 };
    Kind kind = STEPS;
    float x = 0;
    float y = 0;
    int steps = 0;  // STEPS only: frames to run, 1 to 32
};

// Five bytes per event: a kind byte (low two bits the kind, bit 7 and bit 6
// turn x and y into one of the odd values: NaN, infinities, huge, negative
// zero, the canvas edges) and two little-endian 16-bit coordinates that
// otherwise span -50 to 250 points in x and -50 to 350 in y. A short tail is
// dropped.
std::vector<FuzzEvent> decodeTouches(const uint8_t* data, size_t size);
// The inverse for ordinary coordinates (seed streams); odd values are not
// encoded. The touch target reads one byte (the screen) before the stream.
std::string encodeTouches(const std::vector<FuzzEvent>& events);

// A folder of our own under /dev/shm (else /tmp), made on first use.
const std::string& scratchDir();
bool writeFile(const std::string& path, const uint8_t* data, size_t size);
bool readFile(const std::string& path, std::string* out);
// Removes every file in scratchDir().
void clearScratch();

}  // namespace fuzz
