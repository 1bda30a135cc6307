// The generator's own pixel font and raster: which words it can write and how
// wide they are (a missing glyph would leave a gap in a button's word), and the
// outline and mirror that every sprite relies on.

#include <gtest/gtest.h>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/PixelFont.h"

TEST(PixelFont, coversTheWordsItHasGlyphsFor) {
    struct Case {
        const char* text;
        bool covered;
    };
    const Case cases[] = {
        {"GAME START", true}, {"SLING: REVERSE", true}, {"NEW RECORD!", true},
        {"stage\n1", true},  // lower case is drawn as upper case
        {"+1", true},         {"\xc3\xa9", false},      {"50%", false},
    };
    for (const Case& c : cases) EXPECT_EQ(PixelFont::covers(c.text), c.covered) << c.text;
}

TEST(PixelFont, measuresTheWidestLine) {
    EXPECT_EQ(PixelFont::measure(""), 0);
    EXPECT_EQ(PixelFont::measure("A"), 3);
    EXPECT_EQ(PixelFont::measure("AB"), 7);
    EXPECT_EQ(PixelFont::measure("STAGE\n1"), 19);
    EXPECT_EQ(PixelFont::measure("AB", 4), 28);
}

TEST(PixelFont, drawsCentredInsideItsBox) {
    Canvas c(20, 9);
    PixelFont::drawCentred(c, 0, 0, 20, 9, "I", Rgba(255, 255, 255));
    // "I" is 3 wide and 5 high: columns 9..11 (rounded up), rows 2..6.
    EXPECT_EQ(c.opaqueCount(0, 0, 20, 9), 9);
    EXPECT_EQ(c.opaqueCount(9, 2, 3, 5), 9);
}

TEST(Canvas, outlineRingsAShapeAndStaysInsideTheClip) {
    Canvas c(10, 10);
    c.setClip(0, 0, 5, 10);
    c.rect(1, 1, 2, 2, Rgba(200, 0, 0));
    c.rect(4, 6, 1, 1, Rgba(200, 0, 0));  // touches the clip's right edge
    c.outline(Rgba(0, 0, 0));
    EXPECT_EQ(c.get(0, 1), Rgba(0, 0, 0));
    EXPECT_EQ(c.get(3, 2), Rgba(0, 0, 0));
    EXPECT_EQ(c.get(0, 0).a, 0) << "diagonal neighbours stay clear";
    EXPECT_EQ(c.get(5, 6).a, 0) << "the outline must not spill into the next cell";
}

TEST(Canvas, mirrorFlipsInsideTheClipBox) {
    Canvas c(8, 2);
    c.setClip(4, 0, 4, 2);
    c.setOrigin(4, 0);
    c.setMirror(true);
    c.put(0, 0, Rgba(1, 2, 3));
    EXPECT_EQ(c.get(7, 0), Rgba(1, 2, 3));
    EXPECT_EQ(c.opaqueCount(0, 0, 4, 2), 0);
}
