/*
 * Builds a complete TrueType font in memory from dot-matrix glyphs and writes it to disk. Each
 * glyph's dots are merged into rectangles, and each rectangle becomes one closed outline of four
 * points. The tables are then filled from the encoded glyphs, whose order fixes the glyph numbers
 * shared by the outline, metrics and character tables. Finally the tables are joined behind a
 * directory and the whole-file checksum is patched in, which has to be the last step.
 */
#include "tools/assetgen/TrueTypeWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

namespace {

// Font units along one side of a dot. Outline coordinates and glyph advances are multiples of it.
constexpr int kUnitsPerDot = 64;

// A growing byte buffer that writes numbers with the high byte first, as TrueType requires.
class Bytes {
public:
    std::vector<unsigned char> data;
    void u8(unsigned v) { data.push_back(static_cast<unsigned char>(v & 0xff)); }
    void u16(unsigned v) {
        u8(v >> 8);
        u8(v);
    }
    // The casts give the 16-bit two's complement form: -64 is written as 0xFFC0.
    void s16(int v) { u16(static_cast<unsigned>(static_cast<uint16_t>(static_cast<int16_t>(v)))); }
    void u32(uint32_t v) {
        u16(v >> 16);
        u16(v & 0xffff);
    }
    void zeros(size_t n) { data.insert(data.end(), n, 0); }
    void pad4() {
        while (data.size() % 4 != 0) u8(0);
    }
    // Overwrites four bytes that must already exist; it does not grow the buffer.
    void put32(size_t at, uint32_t v) {
        data[at] = static_cast<unsigned char>(v >> 24);
        data[at + 1] = static_cast<unsigned char>(v >> 16);
        data[at + 2] = static_cast<unsigned char>(v >> 8);
        data[at + 3] = static_cast<unsigned char>(v);
    }
    void append(const std::vector<unsigned char>& more) {
        data.insert(data.end(), more.begin(), more.end());
    }
};

// Sums big-endian 32-bit words, with overflow wrapping round. Missing bytes in the last word count
// as zero, so a table gives the same sum with or without its padding: 01 02 03 04 05 gives
// 0x01020304 + 0x05000000 = 0x06020304.
uint32_t checksum(const std::vector<unsigned char>& d, size_t from, size_t len) {
    uint32_t sum = 0;
    for (size_t i = 0; i < len; i += 4) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = (word << 8) | (from + i + k < from + len ? d[from + i + k] : 0u);
        sum += word;
    }
    return sum;
}

struct Box {
    int x0, y0, x1, y1;  // font units, x1 > x0, y1 > y0
};

// Runs of dots in a row, and runs with the same span in the rows below merged
// into one rectangle, so a vertical stroke is one outline instead of many.
std::vector<Box> boxesOf(const DotGlyph& g, int ascent) {
    // A rectangle in dots that may still grow downwards. x1 is one past the last column, but
    // bottom is the last row itself.
    struct Open {
        int x0, x1, top, bottom;
    };
    std::vector<Open> done;
    std::vector<Open> open;
    for (int y = 0; y < DotGlyph::kMaxDots; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < DotGlyph::kMaxDots;) {
            if (!g.dot(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < DotGlyph::kMaxDots && g.dot(end, y)) ++end;
            runs.emplace_back(x, end);
            x = end;
        }
        std::vector<Open> next;
        for (const auto& run : runs) {
            // A plain pair, not a structured binding: clang 14 can not capture those.
            const int a = run.first;
            const int b = run.second;
            // Only a run with exactly the same span continues a rectangle. A wider or narrower one
            // starts afresh, so a lit dot belongs to one rectangle and the outlines never overlap.
            auto it = std::find_if(open.begin(), open.end(),
                                   [&](const Open& o) { return o.x0 == a && o.x1 == b; });
            if (it != open.end()) {
                it->bottom = y;
                next.push_back(*it);
                // Taking out the continued rectangle leaves in open just those that ended on the
                // row above.
                open.erase(it);
            } else {
                next.push_back({a, b, y, y});
            }
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    // Rectangles that reach the last row have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    std::vector<Box> boxes;
    for (const Open& o : done) {
        // Rows count down from the top, while font y counts up from the baseline. With an ascent
        // of 7, a stroke over rows 0 to 6 runs from y 0 to 7 * 64 = 448; rows from 7 on lie below
        // the baseline.
        boxes.push_back({o.x0 * kUnitsPerDot, (ascent - o.bottom - 1) * kUnitsPerDot,
                         o.x1 * kUnitsPerDot, (ascent - o.top) * kUnitsPerDot});
    }
    // Top to bottom, then left to right. Rectangles were collected in the order they ended, so
    // this gives the outlines an order that follows their position.
    std::sort(boxes.begin(), boxes.end(), [](const Box& l, const Box& r) {
        return std::make_pair(-l.y1, l.x0) < std::make_pair(-r.y1, r.x0);
    });
    return boxes;
}

// One encoded glyph with the figures the other tables need from it. The bounds mean something only
// when bytes is not empty.
struct GlyphData {
    std::vector<unsigned char> bytes;  // empty for a blank glyph
    int advance = 0;                   // font units
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int points = 0, contours = 0;
};

// Stores one coordinate as the distance from the previous point, in the shortest form. Zero takes
// no byte, just sameBit. Below 256 it takes one byte for the size, with sameBit now marking a
// positive sign: 128 sets both bits, -64 only shortBit. Anything larger takes two signed bytes and
// sets neither bit.
void coordinate(Bytes& coords, unsigned char& flag, int delta, unsigned shortBit,
                unsigned sameBit) {
    if (delta == 0) {
        flag |= static_cast<unsigned char>(sameBit);
    } else if (std::abs(delta) < 256) {
        flag |= static_cast<unsigned char>(shortBit);
        if (delta > 0) flag |= static_cast<unsigned char>(sameBit);
        coords.u8(static_cast<unsigned>(std::abs(delta)));
    } else {
        coords.s16(delta);
    }
}

// Writes a simple glyph record: contour count, bounds, the last point of each contour, then flags,
// x and y distances.
GlyphData encode(const DotGlyph& g, int ascent) {
    GlyphData out;
    out.advance = g.advance * kUnitsPerDot;
    const std::vector<Box> boxes = boxesOf(g, ascent);
    // A blank glyph such as a space keeps its advance but has no outline data.
    if (boxes.empty()) return out;
    // Starting values far outside any glyph, so that the first box replaces them.
    out.xMin = out.yMin = 1 << 20;
    out.xMax = out.yMax = -(1 << 20);
    for (const Box& b : boxes) {
        out.xMin = std::min(out.xMin, b.x0);
        out.yMin = std::min(out.yMin, b.y0);
        out.xMax = std::max(out.xMax, b.x1);
        out.yMax = std::max(out.yMax, b.y1);
    }
    Bytes head;
    head.s16(static_cast<int>(boxes.size()));
    head.s16(out.xMin);
    head.s16(out.yMin);
    head.s16(out.xMax);
    head.s16(out.yMax);
    // Four points per box, so the contours end at points 3, 7, 11 and so on.
    for (size_t i = 0; i < boxes.size(); ++i) head.u16(static_cast<unsigned>(i * 4 + 3));
    head.u16(0);  // no instructions: the outlines already sit on the dot grid
    Bytes flags, xs, ys;
    // The previous point carries over from one contour to the next; only the first point of the
    // glyph is measured from the origin.
    int px = 0, py = 0;
    for (const Box& b : boxes) {
        // Clockwise, as TrueType fills: up the left side, along the top, down the right.
        const int corners[4][2] = {{b.x0, b.y0}, {b.x0, b.y1}, {b.x1, b.y1}, {b.x1, b.y0}};
        for (const auto& c : corners) {
            unsigned char flag = 0x01;  // on the curve
            coordinate(xs, flag, c[0] - px, 0x02, 0x10);
            coordinate(ys, flag, c[1] - py, 0x04, 0x20);
            flags.u8(flag);
            px = c[0];
            py = c[1];
        }
    }
    head.append(flags.data);
    head.append(xs.data);
    head.append(ys.data);
    // Padding every glyph keeps the offsets in loca on 4-byte bounds.
    head.pad4();
    out.bytes = std::move(head.data);
    out.contours = static_cast<int>(boxes.size());
    out.points = out.contours * 4;
    return out;
}

void nameRecord(Bytes& records, Bytes& strings, int id, const std::string& text) {
    // Windows, Unicode BMP, US English; the strings are ASCII written as UTF-16BE.
    records.u16(3);
    records.u16(1);
    records.u16(0x0409);
    records.u16(static_cast<unsigned>(id));
    records.u16(static_cast<unsigned>(text.size() * 2));
    // The text's offset within the string storage is its current size, so the record must be
    // written before the text is added.
    records.u16(static_cast<unsigned>(strings.data.size()));
    for (unsigned char c : text) strings.u16(c < 0x80 ? c : '?');
}

// Keeps only ASCII letters and digits, since PostScript names allow no spaces: "My Font 2" becomes
// "MyFont2-Regular".
std::string postScriptName(const std::string& family) {
    std::string out;
    for (char c : family)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) out += c;
    return out + "-Regular";
}

}  // namespace

// Input glyphs must come in strictly rising code order. Accepted ones are numbered from 1, and the
// code at index i of codes belongs to glyph i + 1 in every table below.
std::vector<unsigned char> TrueTypeWriter::build(const std::vector<DotGlyph>& input,
                                                 const Metrics& metrics, const Names& names) {
    const int unitsPerEm = metrics.dotsPerEm * kUnitsPerDot;
    const int ascent = metrics.ascentDots * kUnitsPerDot;
    // Kept positive here and negated where a table wants a depth below the baseline.
    const int descent = (metrics.dotsPerEm - metrics.ascentDots) * kUnitsPerDot;

    std::vector<GlyphData> glyphs;
    // Glyph 0 stands in for characters the font lacks. Here it is blank and half an em wide.
    GlyphData notdef;
    notdef.advance = unitsPerEm / 2;
    glyphs.push_back(notdef);
    std::vector<uint32_t> codes;
    for (const DotGlyph& g : input) {
        // 0xffff is kept free for the closing cmap segment. Requiring rising codes also drops
        // duplicates: the first one stays.
        if (g.code < 0x20 || g.code > 0xfffe || (!codes.empty() && g.code <= codes.back()))
            continue;  // the caller's contract; skipped rather than writing a broken cmap
        codes.push_back(g.code);
        glyphs.push_back(encode(g, metrics.ascentDots));
    }
    const unsigned numGlyphs = static_cast<unsigned>(glyphs.size());

    // The bounds start at 0, so the font's box takes in the origin even when there are no
    // outlines.
    int xMin = 0, yMin = 0, xMax = 0, yMax = 0, maxPoints = 0, maxContours = 0, maxAdvance = 0;
    long advanceSum = 0;
    for (const GlyphData& g : glyphs) {
        maxAdvance = std::max(maxAdvance, g.advance);
        advanceSum += g.advance;
        if (g.bytes.empty()) continue;
        xMin = std::min(xMin, g.xMin);
        yMin = std::min(yMin, g.yMin);
        xMax = std::max(xMax, g.xMax);
        yMax = std::max(yMax, g.yMax);
        maxPoints = std::max(maxPoints, g.points);
        maxContours = std::max(maxContours, g.contours);
    }

    // The map keeps the tags in byte order, as the directory needs them: "OS/2" comes before
    // "cmap" because capitals sort first.
    std::map<std::string, std::vector<unsigned char>> tables;

    Bytes glyf, loca;
    for (const GlyphData& g : glyphs) {
        // A glyph's length is the difference between its offset and the next, so a blank glyph
        // simply repeats the offset.
        loca.u32(static_cast<uint32_t>(glyf.data.size()));
        glyf.append(g.bytes);
    }
    // The extra closing offset gives the last glyph its length.
    loca.u32(static_cast<uint32_t>(glyf.data.size()));
    tables["glyf"] = glyf.data;
    tables["loca"] = loca.data;

    Bytes head;
    head.u32(0x00010000);
    head.u32(0x00010000);  // font revision 1.0
    head.u32(0);           // checkSumAdjustment, filled in at the end
    head.u32(0x5F0F3CF5);
    head.u16(0x000B);  // baseline at y 0, left sidebearing at x 0, integer scaling
    head.u16(static_cast<unsigned>(unitsPerEm));
    head.zeros(16);  // created and modified: left at zero so the bytes never change
    head.s16(xMin);
    head.s16(yMin);
    head.s16(xMax);
    head.s16(yMax);
    head.u16(0);  // macStyle
    head.u16(8);  // smallest readable size in pixels
    head.s16(2);  // fontDirectionHint
    head.s16(1);  // long loca offsets
    head.s16(0);
    tables["head"] = head.data;

    Bytes hhea;
    hhea.u32(0x00010000);
    hhea.s16(ascent);
    hhea.s16(-descent);
    hhea.s16(0);
    hhea.u16(static_cast<unsigned>(maxAdvance));
    hhea.s16(0);  // min left side bearing: glyphs start at their origin
    hhea.s16(0);
    hhea.s16(xMax);
    hhea.s16(1);
    hhea.s16(0);
    hhea.s16(0);
    hhea.zeros(8);
    hhea.s16(0);
    // Says how many full advance and bearing pairs hmtx holds; it has one for each glyph, so the
    // two must stay in step.
    hhea.u16(numGlyphs);
    tables["hhea"] = hhea.data;

    Bytes hmtx;
    for (const GlyphData& g : glyphs) {
        hmtx.u16(static_cast<unsigned>(g.advance));
        // The left bearing equals the outline's xMin, which is what the flags in head promise.
        hmtx.s16(g.bytes.empty() ? 0 : g.xMin);
    }
    tables["hmtx"] = hmtx.data;

    Bytes maxp;
    maxp.u32(0x00010000);
    maxp.u16(numGlyphs);
    maxp.u16(static_cast<unsigned>(maxPoints));
    maxp.u16(static_cast<unsigned>(maxContours));
    // No glyph is built from other glyphs, so the two composite limits are zero.
    maxp.u16(0);
    maxp.u16(0);
    maxp.u16(2);
    maxp.zeros(18);
    tables["maxp"] = maxp.data;

    Bytes os2;
    os2.u16(4);
    // The average includes glyph 0, so numGlyphs is at least 1 and the division is defined.
    os2.s16(static_cast<int>(advanceSum / static_cast<long>(numGlyphs)));
    os2.u16(400);                                         // regular weight
    os2.u16(5);                                           // medium width
    os2.u16(0);                                           // installable embedding
    for (int i = 0; i < 4; ++i) os2.s16(unitsPerEm / 2);  // subscript size and offset
    for (int i = 0; i < 4; ++i) os2.s16(unitsPerEm / 2);  // superscript size and offset
    os2.s16(kUnitsPerDot);                                // strikeout size
    os2.s16(ascent / 2);
    os2.s16(0);           // family class
    os2.zeros(10);        // panose
    os2.u32(0x00000003);  // Basic Latin, Latin-1
    os2.u32(0x08070000);  // CJK symbols, hiragana, katakana, CJK ideographs
    os2.u32(0x00000000);
    os2.u32(0x00000000);
    for (char c : std::string("YFNT")) os2.u8(static_cast<unsigned char>(c));
    os2.u16(0x0040);  // regular
    // Codes rise, so the first and last are the lowest and highest. Without any, both fields fall
    // back to the space.
    os2.u16(codes.empty() ? 0x20 : codes.front());
    os2.u16(codes.empty() ? 0x20 : codes.back());
    os2.s16(ascent);
    os2.s16(-descent);
    os2.s16(0);
    os2.u16(static_cast<unsigned>(ascent));
    // Unlike the two descents written as negative numbers, this one is a positive distance.
    os2.u16(static_cast<unsigned>(descent));
    os2.u32(0x00020001);  // code pages: Latin 1, Japanese
    os2.u32(0);
    os2.s16(ascent / 2);
    os2.s16(ascent * 3 / 4);
    os2.u16(0);
    os2.u16(0x20);
    os2.u16(1);
    tables["OS/2"] = os2.data;

    // cmap: one format 4 subtable; codes map to glyphs in order, so each run of
    // consecutive codes is one segment with a constant delta.
    struct Segment {
        unsigned start, end, firstGlyph;
    };
    // Codes 0x20, 0x41 and 0x42 give two segments: 0x20 alone from glyph 1, and 0x41 to 0x42 from
    // glyph 2.
    std::vector<Segment> segments;
    for (size_t i = 0; i < codes.size(); ++i) {
        const unsigned gid = static_cast<unsigned>(i + 1);
        if (!segments.empty() && segments.back().end + 1 == codes[i]) {
            segments.back().end = codes[i];
        } else {
            segments.push_back({codes[i], codes[i], gid});
        }
    }
    // Format 4 must end with a segment for 0xffff. Its delta of 1 wraps round to glyph 0.
    segments.push_back({0xffff, 0xffff, 0});
    const unsigned segCount = static_cast<unsigned>(segments.size());
    // Search hints: twice the largest power of two that is not above segCount, and its exponent.
    // Five segments give 8 and 2, and the remainder written below is 10 - 8 = 2.
    unsigned searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= segCount * 2) {
        searchRange *= 2;
        ++entrySelector;
    }
    Bytes sub;
    sub.u16(4);
    // Sixteen fixed bytes, counting the padding word between the arrays, plus four arrays of two
    // bytes per segment.
    sub.u16(static_cast<unsigned>(16 + segCount * 8));
    sub.u16(0);
    sub.u16(segCount * 2);
    sub.u16(searchRange);
    sub.u16(entrySelector);
    sub.u16(segCount * 2 - searchRange);
    for (const Segment& s : segments) sub.u16(s.end);
    sub.u16(0);
    for (const Segment& s : segments) sub.u16(s.start);
    // The delta is added to a code modulo 65536: 0x41 as glyph 2 stores 0xFFC1, and 0x41 + 0xFFC1
    // = 0x10002, which leaves 2.
    for (const Segment& s : segments)
        sub.u16(s.start == 0xffff ? 1u : ((s.firstGlyph - s.start) & 0xffffu));
    // A zero range offset means that the delta alone gives the glyph.
    for (size_t i = 0; i < segments.size(); ++i) sub.u16(0);
    Bytes cmap;
    cmap.u16(0);
    cmap.u16(1);
    cmap.u16(3);
    cmap.u16(1);
    // The subtable starts after the 4-byte header and one 8-byte record.
    cmap.u32(12);
    cmap.append(sub.data);
    tables["cmap"] = cmap.data;

    // Records and text are collected apart, because the text must follow the last record and the
    // number of records is not known until empty names are left out.
    Bytes records, strings;
    const std::pair<int, std::string> nameList[] = {{0, names.copyright},
                                                    {1, names.family},
                                                    {2, "Regular"},
                                                    {3, names.family + " " + names.version},
                                                    {4, names.family},
                                                    {5, names.version},
                                                    {6, postScriptName(names.family)},
                                                    {13, names.licence}};
    unsigned count = 0;
    for (const auto& [id, text] : nameList) {
        if (text.empty()) continue;
        nameRecord(records, strings, id, text);
        ++count;
    }
    Bytes name;
    name.u16(0);
    name.u16(count);
    // Where the text starts: a 6-byte header plus 12 bytes per record, so 102 with all eight
    // names.
    name.u16(6 + count * 12);
    name.append(records.data);
    name.append(strings.data);
    tables["name"] = name.data;

    Bytes post;
    // Version 3 carries no glyph names.
    post.u32(0x00030000);
    post.u32(0);
    post.s16(-kUnitsPerDot);
    post.s16(kUnitsPerDot);
    post.u32(1);  // every glyph is as wide as the others of its kind: close enough to fixed
    post.zeros(16);
    tables["post"] = post.data;

    // The file: offset table, directory sorted by tag, tables on 4-byte bounds.
    const unsigned numTables = static_cast<unsigned>(tables.size());
    // The same kind of search hint, for the directory: ten tables give a range of 8 and a selector
    // of 3, written as 128, 3 and 160 - 128 = 32.
    unsigned range = 1, selector = 0;
    while (range * 2 <= numTables) {
        range *= 2;
        ++selector;
    }
    Bytes file;
    file.u32(0x00010000);
    file.u16(numTables);
    file.u16(range * 16);
    file.u16(selector);
    file.u16(numTables * 16 - range * 16);
    // The first table follows the 12-byte header and the 16-byte entries: 172 for ten tables,
    // already a multiple of 4.
    size_t offset = 12 + numTables * 16;
    size_t headAt = 0;
    for (const auto& [tag, bytes] : tables) {
        for (char c : tag) file.u8(static_cast<unsigned char>(c));
        file.u32(checksum(bytes, 0, bytes.size()));
        file.u32(static_cast<uint32_t>(offset));
        file.u32(static_cast<uint32_t>(bytes.size()));
        if (tag == "head") headAt = offset;
        // Rounds up just as pad4 does below: the 54 bytes of head take up 56. The directory itself
        // records the unpadded length.
        offset += (bytes.size() + 3) / 4 * 4;
    }
    // The same map order as in the directory loop, so each table lands at the offset recorded for
    // it.
    for (const auto& [tag, bytes] : tables) {
        file.append(bytes);
        file.pad4();
    }
    // The adjustment field, 8 bytes into head, must still be zero while the whole file is summed.
    // Both it and head's own directory checksum are defined that way, so nothing may change in the
    // file after this.
    file.put32(headAt + 8, 0xB1B0AFBAu - checksum(file.data, 0, file.data.size()));
    return file.data;
}

bool TrueTypeWriter::write(const std::string& path, const std::vector<DotGlyph>& glyphs,
                           const Metrics& metrics, const Names& names) {
    const std::vector<unsigned char> bytes = build(glyphs, metrics, names);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::fprintf(stderr, "assetgen: cannot write the font %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing happens even after a short write, and its result counts because buffered bytes may
    // fail only then. A failure can leave an incomplete file behind.
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed)
        std::fprintf(stderr, "assetgen: writing the font %s failed\n", path.c_str());
    return ok && closed;
}
