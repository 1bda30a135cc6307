/*
 * Paints the interface pictures in code, each on its own Canvas, and hands them back as pairs of
 * file name and canvas. drawAll is the way in: it walks the button table, checks each word with
 * wordFits and paints the button twice, does the same check for the label strips, then calls one
 * helper for each remaining picture. The helpers build a fresh canvas and return it by value, and
 * they share only constants, so the order of the calls decides nothing but the order of the list.
 * A word that fails its check clears the caller's flag and prints a message, yet its picture is
 * still added. Within a helper the order of drawing does matter, since later shapes cover earlier
 * ones and the outline goes round what is already there.
 */
#include "tools/assetgen/UiArt.h"

#include <cmath>
#include <cstdio>

#include "tools/assetgen/CharaArt.h"
#include "tools/assetgen/PixelFont.h"

namespace {

const Rgba kInk(22, 18, 28), kWhite(255, 255, 255);

// A value shows up on a button only if drawIcon has a case for it; the default there draws
// nothing.
enum class Icon { NONE, LEFT, RIGHT, PAUSE, EXIT, QUESTION, LOCK, SHUFFLE, TWEET, RANKING };

// One row of the button table, painted by drawButton in both looks. An icon alone, a word alone,
// or a word with LOCK (a locked stage) are the combinations the table uses.
struct ButtonSpec {
    const char* name;  // file stem after "btn_"
    // Size of the whole canvas, outline included; the bottom row belongs to the slab's base, so
    // words and icons are centred in h - 1 rows.
    int w, h;
    // Use "" for a button without a word, not a null pointer: drawButton reads word[0] to find
    // out.
    const char* word;  // may hold '\n'
    Rgba face;
    Icon icon = Icon::NONE;
};

// Sizes are in pixels; buttons are shown at scale 2, so a 40 x 16 button
// covers 80 x 32 points of the 200 x 300 canvas and fits where the scenes put it.
const ButtonSpec kButtons[] = {
    {"adv", 24, 14, "+1", {240, 120, 150}},
    {"bossrush", 30, 18, "BOSS\nRUSH", {200, 70, 70}},
    {"chara", 40, 16, "CHANGE", {90, 150, 220}},
    {"death_change", 40, 16, "CHANGE", {150, 110, 200}},
    {"exit", 16, 14, "", {210, 90, 80}, Icon::EXIT},
    {"fight", 40, 16, "FIGHT!", {230, 120, 40}},
    {"game_start_mini", 30, 18, "GAME\nSTART", {80, 180, 90}},
    {"game_start", 60, 18, "GAME START", {80, 180, 90}},
    {"left", 12, 14, "", {230, 190, 70}, Icon::LEFT},
    {"right", 12, 14, "", {230, 190, 70}, Icon::RIGHT},
    {"lock", 16, 14, "", {170, 140, 90}, Icon::LOCK},
    {"mode", 28, 12, "MODE", {110, 160, 200}},
    {"more_games", 46, 14, "MORE GAMES", {120, 120, 200}},
    {"no", 32, 16, "NO", {200, 90, 90}},
    {"yes", 32, 16, "YES", {90, 170, 100}},
    {"option", 46, 14, "OPTION", {140, 140, 150}},
    {"pause", 28, 12, "PAUSE", {120, 120, 140}, Icon::NONE},
    {"quest", 30, 18, "QUEST", {200, 160, 60}},
    {"question", 16, 14, "", {100, 170, 210}, Icon::QUESTION},
    {"ranking", 32, 12, "RANK", {210, 170, 50}, Icon::NONE},
    {"retry", 40, 16, "RETRY", {230, 120, 40}},
    {"shuffle", 16, 14, "", {160, 110, 200}, Icon::SHUFFLE},
    {"sling_normal", 60, 14, "SLING: NORMAL", {90, 150, 200}},
    {"sling_reverse", 60, 14, "SLING: REVERSE", {200, 120, 90}},
    {"tweet", 24, 14, "", {90, 170, 230}, Icon::TWEET},
    {"stage1", 30, 20, "STAGE\n1", {90, 170, 100}},
    {"stage2", 30, 20, "STAGE\n2", {70, 140, 200}},
    {"stage3", 30, 20, "STAGE\n3", {190, 80, 90}},
    {"stage1_lock", 30, 20, "STAGE\n1", {110, 110, 120}, Icon::LOCK},
    {"stage2_lock", 30, 20, "STAGE\n2", {110, 110, 120}, Icon::LOCK},
    {"stage3_lock", 30, 20, "STAGE\n3", {110, 110, 120}, Icon::LOCK},
};

// Paints one icon on a finished slab. w and h are the area to centre in, which drawButton passes
// without the base row, and dy is 1 when pressed so that the icon moves with the face. small
// matters only to LOCK, and col only to the parts that have no fixed colour of their own.
void drawIcon(Canvas& c, Icon icon, int w, int h, int dy, bool small, Rgba col) {
    // dy is already part of cy. Shapes placed from h instead of cy, as in the small lock, have to
    // add dy themselves.
    const int cx = w / 2, cy = h / 2 + dy;
    switch (icon) {
        case Icon::LEFT:
            c.triangle(cx + 2.5f, cy - 3.5f, cx + 2.5f, cy + 3.5f, cx - 2.5f, cy + 0.0f, col);
            break;
        case Icon::RIGHT:
            c.triangle(cx - 2.5f, cy - 3.5f, cx - 2.5f, cy + 3.5f, cx + 2.5f, cy + 0.0f, col);
            break;
        case Icon::EXIT:  // a back arrow
            c.triangle(cx - 5, cy, cx - 1, cy - 4, cx - 1, cy + 4, col);
            c.rect(cx - 1, cy - 1, 6, 3, col);
            break;
        case Icon::QUESTION:
            PixelFont::draw(c, cx - 3, cy - 5, "?", col, 2);
            break;
        case Icon::LOCK:
            // The small lock is placed from the bottom right corner. On a 30 x 20 stage button w
            // is 30 and h is 19, so unpressed its body covers x 20 to 26 and y 12 to 16, with the
            // keyhole dot in the middle at 23, 14.
            if (small) {  // beside the stage number, clear of the word
                c.ring(w - 6.5f, h - 7.5f + dy, 2.5f, 1, col);
                c.rect(w - 10, h - 7 + dy, 7, 5, Rgba(240, 200, 60));
                c.put(w - 7, h - 5 + dy, kInk);
            } else {
                // The ring comes first and the body is painted over its lower half, which leaves
                // only the upper arc showing as the shackle.
                c.ring(cx + 0.0f, cy - 1.0f, 3.0f, 1, col);
                c.rect(cx - 4, cy - 1, 8, 6, Rgba(240, 200, 60));
                c.rect(cx - 1, cy + 1, 2, 2, kInk);
            }
            break;
        case Icon::SHUFFLE:
            c.rect(cx - 5, cy - 4, 4, 4, Rgba(230, 70, 70));
            c.rect(cx + 1, cy - 4, 4, 4, Rgba(70, 200, 90));
            c.rect(cx - 2, cy + 1, 4, 4, Rgba(70, 120, 230));
            break;
        case Icon::TWEET:  // a little bird
            // The bird reaches from cx - 8 (tail) to cx + 9 (beak), so it needs a wider button
            // than the 16-pixel icons: at w = 24 that is x 4 to 21.
            c.ellipse(cx, cy + 1.0f, 5, 3.5f, col);
            c.disc(cx + 4.0f, cy - 2.0f, 2.5f, col);
            c.triangle(cx + 6.0f, cy - 3.0f, cx + 6.0f, cy - 1.0f, cx + 9.0f, cy - 2.0f,
                       Rgba(250, 200, 60));
            c.triangle(cx - 2.0f, cy + 0.0f, cx - 8.0f, cy - 4.0f, cx - 1.0f, cy + 3.0f,
                       col.shade(0.85f));
            c.put(cx + 4, cy - 3, kInk);
            break;
        default:
            break;
    }
}

// Paints one button in its raised or pressed look. Both have the same canvas size, so one can
// replace the other in place; pressing darkens the face, drops the highlight and moves face, word
// and icon down by one pixel.
Canvas drawButton(const ButtonSpec& b, bool pressed) {
    Canvas c(b.w, b.h);
    const Rgba face = pressed ? b.face.shade(0.75f) : b.face;
    const int dy = pressed ? 1 : 0;
    const int bodyH = b.h - 1;
    // Rounded slab with a darker base that the pressed look sinks into.
    c.rect(1, 1, b.w - 2, bodyH, face.shade(0.55f));
    // Two overlapping rectangles make the rounded corners: this one is a pixel short at each side,
    // the next one is full width but shorter. For a 40 x 16 button the base fills rows 1 to 15 and
    // this face rows 0 to 13 when raised or 1 to 14 when pressed, so less of the base is left
    // below it when pressed.
    c.rect(1, dy, b.w - 2, bodyH - 1, face);
    c.rect(0, dy + 1, b.w, bodyH - 3, face);
    if (!pressed) c.rect(2, 1, b.w - 4, 1, face.shade(1.45f));
    c.frame(0, 0, b.w, b.h, Rgba(0, 0, 0, 0));
    // The outline has to come before the word and the icon, so that the ink follows the edge of
    // the slab and not every letter.
    c.outline(kInk);
    // LOCK together with a word means a locked stage: the word turns grey and the padlock goes
    // small into the corner. The plain lock button has no word and gets the large padlock in
    // white.
    const bool lockStage = b.icon == Icon::LOCK && b.word[0] != '\0';
    const Rgba text = lockStage ? Rgba(200, 200, 205) : kWhite;
    if (b.word[0] != '\0') {
        // The shadow is centred in the same box as the word and then copied one pixel right and
        // down, so the offset is the same whatever the word's length or number of lines. It goes
        // in first so that the word covers it.
        Canvas shadow(b.w, b.h);
        PixelFont::drawCentred(shadow, 0, dy, b.w, bodyH, b.word, face.shade(0.4f));
        c.blit(shadow, 1, 1);
        PixelFont::drawCentred(c, 0, dy, b.w, bodyH, b.word, text);
    }
    if (b.icon != Icon::NONE) drawIcon(c, b.icon, b.w, bodyH, dy, lockStage, kWhite);
    return c;
}

// Digits at 16 + d and the colon at 26, 8 x 12 cells, 16 per row; cell 0 is blank.
Canvas drawScoreFont() {
    // Entries 0 to 9 are the digits and entry 10 is the colon. Each row must keep its six
    // characters, because the loop below reads six columns without looking for the end of the
    // string.
    static const char* kDigits[11][10] = {
        {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##",
         " #### "},
        {"  ##  ", " ###  ", "####  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ",
         "######"},
        {" #### ", "##  ##", "    ##", "    ##", "   ## ", "  ##  ", " ##   ", "##    ", "##    ",
         "######"},
        {" #### ", "##  ##", "    ##", "    ##", "  ### ", "    ##", "    ##", "    ##", "##  ##",
         " #### "},
        {"   ## ", "  ### ", " #### ", "## ## ", "## ## ", "######", "   ## ", "   ## ", "   ## ",
         "   ## "},
        {"######", "##    ", "##    ", "##### ", "    ##", "    ##", "    ##", "    ##", "##  ##",
         " #### "},
        {" #### ", "##  ##", "##    ", "##    ", "##### ", "##  ##", "##  ##", "##  ##", "##  ##",
         " #### "},
        {"######", "    ##", "    ##", "   ## ", "   ## ", "  ##  ", "  ##  ", "  ##  ", "  ##  ",
         "  ##  "},
        {" #### ", "##  ##", "##  ##", "##  ##", " #### ", "##  ##", "##  ##", "##  ##", "##  ##",
         " #### "},
        {" #### ", "##  ##", "##  ##", "##  ##", "##  ##", " #####", "    ##", "    ##", "##  ##",
         " #### "},
        {"      ", "      ", "  ##  ", "  ##  ", "      ", "      ", "  ##  ", "  ##  ", "      ",
         "      "},
    };
    Canvas c(16 * 8, 2 * 12);
    for (int g = 0; g < 11; ++g) {
        // The cell is the character code less 32: '0' is 48 and lands in cell 16, ':' is 58 and
        // lands in cell 26.
        const int cell = g < 10 ? 16 + g : 26;
        // The 6 x 10 shape starts one pixel inside its 8 x 12 cell, which leaves a margin on every
        // side for the outline. Digit 3 is cell 19, so column 3 of row 1, and starts at x 25, y
        // 13.
        const int x0 = (cell % 16) * 8 + 1, y0 = (cell / 16) * 12 + 1;
        // The upper five rows are pure white and the lower five slightly tinted, for a faint
        // shading.
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 6; ++x)
                if (kDigits[g][y][x] == '#')
                    c.put(x0 + x, y0 + y, y < 5 ? Rgba(255, 255, 255) : Rgba(230, 235, 245));
    }
    c.outline(Rgba(40, 40, 60));
    return c;
}

// Draws one heart with its cell's corner at x, y and leaves the outline to the caller. filledCols
// runs from 0 (empty) to 11 (full) and counts from the left: 6 fills columns 0 to 5, the left half
// with the middle column.
void heart(Canvas& c, int x, int y, Rgba fill, Rgba empty, int filledCols) {
    // 11 x 10 heart inside a 13 x 12 cell; columns left of filledCols are full.
    static const char* kShape[10] = {" ###   ### ", "##### #####", "###########", "###########",
                                     "###########", " ######### ", "  #######  ", "   #####   ",
                                     "    ###    ", "     #     "};
    for (int j = 0; j < 10; ++j)
        for (int i = 0; i < 11; ++i)
            if (kShape[j][i] == '#') c.put(x + 1 + i, y + 1 + j, i < filledCols ? fill : empty);
    // The glint sits on shape column 2 (x + 1 + 2), which is a full column exactly when filledCols
    // is above 2.
    c.put(x + 3, y + 3, Rgba(255, 230, 230, filledCols > 2 ? 255 : 0));
}

// Three 13-pixel cells side by side: an empty, a half and a full heart, in that order.
Canvas drawLife() {
    Canvas c(39, 12);
    const Rgba red(230, 40, 60), empty(90, 80, 90);
    heart(c, 0, 0, red, empty, 0);
    heart(c, 13, 0, red, empty, 6);
    heart(c, 26, 0, red, empty, 11);
    c.outline(kInk);
    return c;
}

Canvas drawHeartPlus() {
    Canvas c(15, 12);
    // Fill and empty are the same red, so the heart is whole in any case; passing 11 is what also
    // gives it the glint.
    heart(c, 0, 0, Rgba(230, 40, 60), Rgba(230, 40, 60), 11);
    // The plus is centred on x 12, y 4 and overlaps the heart's right side, so it must be painted
    // after the heart and before the outline that goes round both.
    c.rect(11, 1, 3, 7, Rgba(255, 230, 80));
    c.rect(9, 3, 7, 3, Rgba(255, 230, 80));
    c.outline(kInk);
    return c;
}

// Stacks the words as rows of height h, word i starting at y = i * h, so the order of the list
// fixes which row holds which word. Four words at h = 7 give a picture 28 pixels high. The fit is
// not checked here; drawAll does that before the call.
Canvas drawStrip(int w, int h, const std::vector<std::string>& words, Rgba col) {
    Canvas c(w, h * static_cast<int>(words.size()));
    for (size_t i = 0; i < words.size(); ++i)
        PixelFont::drawCentred(c, 0, static_cast<int>(i) * h, w, h, words[i], col);
    return c;
}

Canvas drawShadow() {
    Canvas c(14, 6);
    c.ellipse(7, 3, 7, 3, Rgba(0, 0, 0, 255));
    return c;
}

// Two 24 x 24 cells, centred on x 12 and x 36. The swirl's rings have radii 11, 7.5 and 4 and
// alternate dark, light, dark.
Canvas drawHole() {
    Canvas c(48, 24);
    // 0: the swirl that opens, 1: the open hole an enemy climbs out of.
    for (int k = 0; k < 3; ++k)
        c.ring(12, 12, 11.0f - k * 3.5f, 1.5f, k % 2 ? Rgba(200, 120, 255) : Rgba(120, 40, 180));
    c.disc(12, 12, 2, Rgba(255, 230, 255));
    // The order builds the depth: wide disc, darker disc inside it, then the bright rim over the
    // edge of the first.
    c.disc(36, 12, 11, Rgba(60, 20, 90));
    c.disc(36, 12, 8, Rgba(25, 5, 40));
    c.ring(36, 12, 11, 1.5f, Rgba(200, 120, 255));
    for (int k = 0; k < 6; ++k) {
        // 1.047 is about a third of pi, so the six dots stand 60 degrees apart. Radius 9 puts them
        // between the dark disc (8) and the rim (11). For k = 1 the offsets round to 5 and 8,
        // which gives the dot at 41, 20.
        const float a = k * 1.047f;
        c.put(36 + static_cast<int>(std::lround(std::cos(a) * 9)),
              12 + static_cast<int>(std::lround(std::sin(a) * 9)), Rgba(255, 230, 255));
    }
    return c;
}

// Two 17 x 20 cells with the same hand, each part placed from tip so that the whole hand moves
// together.
Canvas drawFinger() {
    Canvas c(34, 20);
    const Rgba skin(250, 215, 185), sleeve(80, 120, 200);
    for (int cell = 0; cell < 2; ++cell) {
        const int x = cell * 17;
        // y grows downwards, so the pressed hand is in cell 0. With tip at 2 the sleeve ends on
        // row 19, the last of the canvas; a larger value would cut it off.
        const int tip = cell == 0 ? 2 : 0;   // pressed: the finger sits lower
        c.rect(x + 6, tip + 1, 4, 9, skin);  // index finger
        c.rect(x + 4, tip + 8, 9, 7, skin);  // fist
        c.rect(x + 4, tip + 15, 9, 3, sleeve);
        c.rect(x + 7, tip + 1, 2, 2, Rgba(255, 235, 225));  // nail
        if (cell == 0) {
            // Only the pressed hand gets the ring, centred on the fingertip's first row (tip + 1 =
            // 3).
            c.ring(x + 8.0f, 3.0f, 3.5f, 1, Rgba(255, 255, 255, 200));
        }
    }
    c.outline(kInk);
    return c;
}

// Two 6 x 14 halves: a green bar with a bright top on the left, a grey one of the same size on the
// right. Each keeps a one-pixel margin for the outline.
Canvas drawMeterBar() {
    Canvas c(12, 14);
    c.rect(1, 1, 4, 12, Rgba(90, 200, 110));
    c.rect(1, 1, 4, 2, Rgba(180, 250, 190));
    c.rect(7, 1, 4, 12, Rgba(70, 70, 80));
    c.outline(kInk);
    return c;
}

// Decoration silhouettes drawn at opacity 20 behind the battle: a landscape per set.
Canvas drawDecoObjects() {
    // Room for 24 cells of 30 x 30, eight to a row; numbers 0 to 21 are drawn.
    Canvas c(8 * 30, 3 * 30);
    // Moves drawing to cell n: afterwards shapes use coordinates from 0 to 29 within the cell, and
    // the clip cuts off whatever runs over so that it can not reach a neighbour. Cell 13 is column
    // 5 of row 1, so its corner is at 150, 30. Call it before the first shape of each cell.
    auto cellAt = [&](int n) {
        c.setClip((n % 8) * 30, (n / 8) * 30, 30, 30);
        c.setOrigin((n % 8) * 30, (n / 8) * 30);
    };
    const Rgba stone(90, 90, 110), wood(110, 80, 60), leaf(70, 120, 70), pale(170, 170, 190);
    cellAt(0);  // cottage
    c.rect(5, 15, 20, 15, wood);
    c.triangle(2, 16, 28, 16, 15, 4, stone);
    c.rect(12, 21, 6, 9, stone.shade(0.6f));
    cellAt(1);  // round tree
    c.rect(13, 18, 4, 12, wood);
    c.disc(15, 12, 10, leaf);
    cellAt(2);  // rock
    c.ellipse(15, 24, 13, 7, stone);
    c.ellipse(11, 21, 6, 4, stone.shade(1.2f));
    cellAt(3);  // moon
    c.disc(15, 15, 10, pale);
    c.disc(19, 12, 8, Rgba(0, 0, 0, 0));
    cellAt(4);  // tower
    c.rect(9, 6, 12, 24, stone);
    for (int k = 0; k < 3; ++k) c.rect(9 + k * 5, 3, 3, 3, stone);
    c.rect(13, 12, 4, 5, stone.shade(0.5f));
    cellAt(5);  // bush
    c.disc(9, 23, 7, leaf);
    c.disc(20, 22, 8, leaf);
    c.disc(15, 18, 7, leaf.shade(1.2f));
    cellAt(6);  // pine
    c.rect(13, 24, 4, 6, wood);
    c.triangle(3, 26, 27, 26, 15, 2, leaf.shade(0.8f));
    cellAt(7);  // castle
    c.rect(2, 12, 26, 18, stone);
    for (int k = 0; k < 5; ++k) c.rect(2 + k * 6, 8, 3, 4, stone);
    c.rect(11, 20, 8, 10, stone.shade(0.5f));
    cellAt(8);  // fence
    for (int k = 0; k < 4; ++k) c.rect(2 + k * 8, 16, 3, 14, wood);
    c.rect(0, 20, 30, 2, wood);
    cellAt(9);  // cloud
    c.disc(10, 17, 6, pale);
    c.disc(18, 14, 8, pale);
    c.rect(4, 18, 22, 5, pale);
    cellAt(10);  // small cloud
    c.disc(12, 17, 5, pale);
    c.disc(18, 18, 4, pale);
    c.rect(8, 18, 14, 4, pale);
    cellAt(11);  // windmill
    c.triangle(10, 30, 20, 30, 15, 10, wood);
    // The four sails all start at 15, 10, the top of the tower's triangle.
    c.line(15, 10, 5, 2, stone, 2);
    c.line(15, 10, 25, 18, stone, 2);
    c.line(15, 10, 25, 2, stone, 2);
    c.line(15, 10, 5, 18, stone, 2);
    cellAt(12);  // big castle gate
    c.rect(0, 6, 30, 24, stone.shade(0.8f));
    c.disc(15, 20, 7, Rgba(0, 0, 0, 0));
    c.rect(8, 20, 14, 10, Rgba(0, 0, 0, 0));
    cellAt(13);  // grass tuft
    // Blade k stands at x 4 + 3k and leans by k % 3 - 1, so left, upright, right in turn, while k
    // % 2 makes it tall or short. Blade 5 runs from 19, 30 to 20, 24. Row 30 is just below the
    // cell, which makes the blades meet its bottom edge.
    for (int k = 0; k < 7; ++k) c.line(4 + k * 3, 30, 3 + k * 3 + (k % 3), 20 + (k % 2) * 4, leaf);
    cellAt(14);  // tombstone
    c.rect(8, 12, 14, 18, stone);
    c.disc(15, 12, 7, stone);
    c.rect(14, 14, 2, 8, pale);
    c.rect(11, 16, 8, 2, pale);
    cellAt(15);  // cross grave
    c.rect(13, 8, 4, 22, stone);
    c.rect(7, 13, 16, 4, stone);
    cellAt(16);  // dead tree
    c.rect(13, 10, 4, 20, wood);
    c.line(15, 14, 5, 4, wood, 2);
    c.line(15, 12, 25, 5, wood, 2);
    c.line(9, 9, 7, 2, wood);
    cellAt(17);  // church
    c.rect(4, 14, 22, 16, stone);
    c.triangle(2, 15, 28, 15, 15, 5, stone.shade(0.8f));
    c.rect(14, 0, 2, 7, pale);
    c.rect(12, 2, 6, 2, pale);
    cellAt(18);  // broken pillar
    c.rect(9, 10, 12, 20, pale);
    c.rect(7, 26, 16, 4, pale);
    c.triangle(9, 10, 21, 10, 21, 5, pale);
    cellAt(19);  // ruins
    c.rect(2, 18, 8, 12, stone);
    c.rect(12, 12, 7, 18, stone);
    c.rect(21, 22, 7, 8, stone);
    cellAt(20);  // twinkling star
    // Four thin triangles share the centre 15, 15, with tips at 2 and 28 on both axes, and form a
    // four-pointed star.
    c.triangle(15, 2, 18, 15, 12, 15, pale);
    c.triangle(15, 28, 18, 15, 12, 15, pale);
    c.triangle(2, 15, 15, 12, 15, 18, pale);
    c.triangle(28, 15, 15, 12, 15, 18, pale);
    cellAt(21);  // hanging chain
    // The links are 5 pixels across but only 4.5 apart, so each one overlaps the next and the
    // chain looks joined.
    for (int k = 0; k < 6; ++k) c.ring(15, 3 + k * 4.5f, 2.5f, 1, stone);
    // Undo the last cellAt, so that the returned canvas is not left confined to cell 21.
    c.setOrigin(0, 0);
    c.clearClip();
    return c;
}

// The Japanese title in a hand-made 7 x 7 katakana set: ya ro u fu (small e) ru.
Canvas drawTitleJpn() {
    static const char* kKana[6][7] = {
        {"  #    ", "  # ###", "#######", " #   # ", "  #  # ", "  #    ", "  #    "},  // ya
        {"       ", "#######", "#     #", "#     #", "#     #", "#######", "       "},  // ro
        {"   #   ", "#######", "#     #", "     # ", "    #  ", "   #   ", " ##    "},  // u
        {"       ", "#######", "      #", "     # ", "    #  ", "  ##   ", "##     "},  // fu
        {"       ", "       ", " ##### ", "   #   ", "   #   ", "#######", "       "},  // small e
        {"  # #  ", "  # #  ", "  # #  ", "  # #  ", " #  # #", " #  ## ", "#   #  "},  // ru
    };
    Canvas c(133, 22);
    // A glyph is 7 dots of 2 pixels, and a step of 16 leaves a gap of 2. The last glyph has no gap
    // after it, hence the - 2: the title is 94 pixels wide and starts at x 19.
    const int scale = 2, step = 16, x0 = (133 - (6 * step - 2)) / 2;
    for (int g = 0; g < 6; ++g)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 7; ++x)
                if (kKana[g][y][x] == '#')
                    c.rect(x0 + g * step + x * scale, 4 + y * scale, scale, scale,
                           y < 3 ? Rgba(255, 210, 80) : Rgba(240, 140, 40));
    // The second outline goes round the first, so the order gives a brown edge inside an ink one.
    c.outline(Rgba(120, 40, 20));
    c.outline(kInk);
    return c;
}

// Draws the word in two colours by painting it whole on two scratch canvases at the same place,
// then taking the upper rows from one and the lower rows from the other.
Canvas drawTitleEng() {
    Canvas c(200, 26);
    const std::string word = "YARROWFELL";
    const int scale = 4;
    const int w = PixelFont::measure(word, scale);
    // Centres the word by its measured width. A different word should measure no more than 196, so
    // that two pixels stay free at each side for the two outlines.
    const int x0 = (200 - w) / 2, y0 = 3;
    Canvas top(200, 26), bottom(200, 26);
    PixelFont::draw(top, x0, y0, word, Rgba(255, 210, 80), scale);
    PixelFont::draw(bottom, x0, y0, word, Rgba(240, 140, 40), scale);
    for (int y = 0; y < 26; ++y)
        for (int x = 0; x < 200; ++x) {
            // The colours change at y = 3 + 8 + 2 = 13, halfway through the third row of dots,
            // which covers rows 11 to 14.
            const Rgba px = y < y0 + 2 * scale + 2 ? top.get(x, y) : bottom.get(x, y);
            // Only painted pixels are copied; the rest of the canvas stays empty, and the outlines
            // below follow the letters.
            if (px.a) c.put(x, y, px);
        }
    c.outline(Rgba(120, 40, 20));
    c.outline(kInk);
    return c;
}

// The unlock-list sheet: for every entry a locked picture at picNo and an open one
// at picNo + 1 (20 x 20 cells, 12 per row). Characters show their own portraits.
Canvas drawLockList() {
    // 84 cells in seven rows. The highest one used is 75 (the open "SKIP 30"), in the last row.
    Canvas c(12 * 20, 7 * 20);
    // Entry i holds the locked picture's cell for character id i + 1. The numbers are not in order
    // (id 7 has 32, id 8 has 30), so they can not be computed from the id. All are even, and with
    // 12 cells to a row a locked picture and its open partner always share a row.
    static const int kCharaPic[30] = {12, 14, 16, 18, 26, 28, 32, 30, 20, 22, 24, 34, 36, 38, 40,
                                      42, 44, 46, 48, 50, 54, 56, 58, 52, 60, 62, 64, 66, 68, 70};
    auto at = [](int n, int& x, int& y) {
        x = (n % 12) * 20;
        y = (n / 12) * 20;
    };
    for (int i = 0; i < 30; ++i)
        for (int open = 0; open < 2; ++open) {
            int x, y;
            at(kCharaPic[i] + open, x, y);
            // The id is i + 1 because the table starts at id 1. For i = 6 the locked portrait goes
            // to cell 32 at 160, 40 and the open one beside it at 180, 40.
            CharaArt::drawIcon(c, x, y, static_cast<CHARA_ID>(i + 1), open != 0);
        }
    struct Word {
        int pic;
        const char* text;
        Rgba col;
    };
    // These cells must stay clear of the characters' range, which runs from 12 to 71.
    const Word words[] = {{0, "ST\n1", {90, 170, 100}},    {2, "ST\n2", {70, 140, 200}},
                          {4, "ST\n3", {190, 80, 90}},     {8, "BOSS", {200, 70, 70}},
                          {10, "QST", {200, 160, 60}},     {72, "SKIP\n10", {120, 120, 200}},
                          {74, "SKIP\n30", {160, 90, 200}}};
    for (const Word& w : words)
        for (int open = 0; open < 2; ++open) {
            int x, y;
            at(w.pic + open, x, y);
            const Rgba face = open ? w.col : Rgba(90, 90, 100);
            c.rect(x + 1, y + 1, 18, 18, face);
            c.frame(x, y, 20, 20, open ? face.shade(0.5f) : Rgba(50, 50, 60));
            if (open) {
                PixelFont::drawCentred(c, x, y, 20, 20, w.text, kWhite);
            } else {  // the word moves up to leave the corner to the padlock
                PixelFont::drawCentred(c, x, y, 20, 13, w.text, Rgba(170, 170, 180));
                // The shackle is drawn before the lock's body, which covers its lower half. The
                // lock stays inside the frame: the body ends at x + 18 and y + 17.
                c.ring(x + 15.5f, y + 13.5f, 2.0f, 1, Rgba(220, 220, 230));
                c.rect(x + 13, y + 14, 6, 4, Rgba(240, 200, 60));
            }
        }
    return c;
}

// Tells whether a word can be drawn whole in a picture of the given width, and prints the reason
// with the file's name if not. Only characters and width are checked, not the height.
bool wordFits(const std::string& file, const std::string& text, int width) {
    if (!PixelFont::covers(text)) {
        std::fprintf(stderr, "assetgen: %s: the pixel font lacks a character of \"%s\"\n",
                     file.c_str(), text.c_str());
        return false;
    }
    // The 2 keeps one pixel free at each side: a strip 43 wide takes a word of at most 41.
    if (PixelFont::measure(text) > width - 2) {
        std::fprintf(stderr, "assetgen: %s: \"%s\" is wider than the picture\n", file.c_str(),
                     text.c_str());
        return false;
    }
    return true;
}

}  // namespace

// ok must point to a bool that the caller has set to true: it is only ever set to false here,
// never to true. A bad word does not stop the loop, so a single run reports all the words that
// fail.
std::vector<UiArt::Picture> UiArt::drawAll(bool* ok) {
    std::vector<Picture> out;
    for (const ButtonSpec& b : kButtons) {
        if (!wordFits(std::string("btn_") + b.name, b.word, b.w)) *ok = false;
        // "_on" is the raised look and "_off" the pressed one, not an enabled and a disabled
        // button.
        out.push_back({std::string("img/btn_") + b.name + "_on.png", drawButton(b, false)});
        out.push_back({std::string("img/btn_") + b.name + "_off.png", drawButton(b, true)});
    }
    // Label strips, one word per 7-pixel row.
    struct Strip {
        const char* file;
        int w;
        std::vector<std::string> words;
        Rgba col;
    };
    // The place of a word in its list is its row in the picture: "EASY" starts at y 0 and "VERY
    // HARD" at y 21.
    const Strip strips[] = {
        {"img/deco_mode.png", 43, {"EASY", "NORMAL", "HARD", "VERY HARD"}, {40, 40, 60}},
        {"img/deco_new_record.png", 48, {"NEW RECORD!"}, {230, 60, 60}},
        {"img/deco_tutorial.png", 43, {"TUTORIAL"}, {40, 40, 60}},
    };
    for (const Strip& st : strips) {
        for (const std::string& w : st.words)
            if (!wordFits(st.file, w, st.w)) *ok = false;
        out.push_back({st.file, drawStrip(st.w, 7, st.words, st.col)});
    }
    // The pictures from here on have fixed contents and do not touch *ok.
    out.push_back({"img/font_score.png", drawScoreFont()});
    out.push_back({"img/deco_life.png", drawLife()});
    out.push_back({"img/deco_heart_plus.png", drawHeartPlus()});
    out.push_back({"img/chara_shadow.png", drawShadow()});
    out.push_back({"img/effect_hole.png", drawHole()});
    out.push_back({"img/deco_finger.png", drawFinger()});
    out.push_back({"img/deco_meter_bar.png", drawMeterBar()});
    out.push_back({"img/deco_obj.png", drawDecoObjects()});
    out.push_back({"img/deco_title_eng.png", drawTitleEng()});
    out.push_back({"img/deco_title_jpn.png", drawTitleJpn()});
    out.push_back({"img/other_lock_list.png", drawLockList()});
    return out;
}
