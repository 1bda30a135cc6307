#pragma once
// Encodes mono samples (-1 .. 1) as an Ogg Vorbis file with libvorbisenc. The
// stream serial number is fixed and no comment carries a date, so the same
// samples always give the same bytes.

#include <string>
#include <vector>

class OggWriter {
public:
    static constexpr int kRate = 22050;
    // False (with a line on stderr) when encoding or writing fails.
    static bool write(const std::vector<float>& samples, const std::string& path,
                      float quality = 0.3f);
};
