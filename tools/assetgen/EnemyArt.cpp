/*
 * Paints the enemy figures from simple shapes and packs them into a sheet 25 cells wide. drawSheet
 * sizes the canvas from the kinds it is given and calls drawCell once for each picture number.
 * drawCell reduces the cell to one of three poses, lets drawKind paint the figure on a scratch
 * canvas, then adds the outline and, for a hurt cell, a shift and a red tint. Kinds with a common
 * build share a helper that takes their colours; the others are drawn inside the switch. Later
 * shapes cover earlier ones, so the order of the drawing calls is part of each picture.
 */
#include "tools/assetgen/EnemyArt.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The coordinates in the drawing code are written for a side of 20, so changing this number alone
// would resize the grid but not the figures.
constexpr int kCell = 20;
constexpr Rgba kInk(22, 18, 28);
const Rgba kWhite(250, 250, 250), kBlack(20, 20, 25), kRed(220, 40, 40), kYellow(250, 220, 60);

// A drawing context for one 20 x 20 cell: ground at y = 19, facing right.
struct Pen {
    Canvas& c;
    // Set by animOf. Many figures test for just one of the three values and look the same in the
    // other two.
    int anim;  // 0 rest, 1 move frame, 2 attack or special pose
};

void eyes(Canvas& c, int x, int y, Rgba col = kBlack, int gap = 2) {
    c.put(x, y, col);
    c.put(x + gap, y, col);
}

// y grows downwards, so a raised tip lies at cy - 6 and a lowered one at cy + 4. The roots stay
// where they are relative to the body, and switching `up` between frames makes the flap.
void batWings(Canvas& c, float cx, float cy, bool up, Rgba col) {
    const float tipY = up ? cy - 6 : cy + 4;
    c.triangle(cx - 1, cy - 1, cx - 8, tipY, cx - 3, cy + 2, col);
    c.triangle(cx + 1, cy - 1, cx + 8, tipY, cx + 3, cy + 2, col);
}

// Both triangles point left, behind a figure that faces right. The second one is shaded and
// painted over the first, with its tip two rows lower and two columns nearer the body.
void featherWings(Canvas& c, float cx, float cy, bool up, Rgba col) {
    const float tipY = up ? cy - 7 : cy + 3;
    c.triangle(cx - 2, cy, cx - 9, tipY, cx + 1, cy + 3, col);
    c.triangle(cx - 2, cy + 1, cx - 7, tipY + 2, cx, cy + 3, col.shade(0.8f));
}

// The body sinks from row 8 to row 9 while the wings are down in pose 1; pose 2 looks like rest.
// The wings are painted first so that the eyeball covers their roots.
void flyingEye(Pen& p, Rgba body, Rgba iris, Rgba wing, bool horns) {
    const float cy = p.anim == 1 ? 9.0f : 8.0f;
    batWings(p.c, 10, cy, p.anim != 1, wing);
    p.c.disc(10, cy, 5, body);
    p.c.disc(11, cy, 2.6f, kWhite);
    p.c.disc(11.5f, cy, 1.5f, iris);
    p.c.put(11, static_cast<int>(cy) - 1, kWhite);
    if (horns) {
        p.c.line(7, static_cast<int>(cy) - 4, 6, static_cast<int>(cy) - 7, kYellow);
        p.c.line(13, static_cast<int>(cy) - 4, 14, static_cast<int>(cy) - 7, kYellow);
    }
}

// Poses 1 and 2 both raise the figure by one row, but only pose 1 lowers the wings, so all three
// poses differ. The wing is painted last and lies over the body.
void griffon(Pen& p, Rgba body, Rgba head, Rgba wing) {
    const int lift = p.anim ? -1 : 0;
    p.c.ellipse(9, 12 + lift, 6, 3.5f, body);  // lion body
    p.c.rect(4, 14 + lift, 2, 4, body.shade(0.8f));
    p.c.rect(12, 14 + lift, 2, 4, body.shade(0.8f));
    p.c.line(3, 11 + lift, 1, 8 + lift, body);                         // tail
    p.c.disc(15, 8 + lift, 3, head);                                   // eagle head
    p.c.triangle(17, 7 + lift, 17, 10 + lift, 20, 9 + lift, kYellow);  // beak
    p.c.put(16, 7 + lift, kBlack);
    featherWings(p.c, 10, 9 + lift, p.anim != 1, wing);
}

// Every height but the spear's hangs from `top`, so the two builds share their bones. `extra`
// colours the shield of the tall one and the club of the small one.
void skeleton(Pen& p, Rgba bone, Rgba extra, bool tall) {
    const int top = tall ? 2 : 5;
    const int step = p.anim == 1 ? 1 : 0;
    p.c.disc(10, top + 3, 3.2f, bone);  // skull
    p.c.put(10, top + 3, kBlack);
    p.c.put(12, top + 3, kBlack);
    p.c.rect(9, top + 5, 3, 1, bone.shade(0.8f));
    p.c.rect(10, top + 7, 1, 6 + (tall ? 2 : 0), bone);                    // spine
    for (int k = 0; k < 3; ++k) p.c.rect(8, top + 8 + k * 2, 5, 1, bone);  // ribs
    // Two more rows of spine push the tall hip down by two: 2 + 13 + 2 = 17, against 5 + 13 = 18
    // for the small one. The legs fill what is left down to row 19.
    const int hip = top + 13 + (tall ? 2 : 0);
    // In the move frame each foot goes one column outwards, from 8 and 12 to 7 and 13.
    p.c.line(10, hip, 8 - step, 19, bone);
    p.c.line(10, hip, 12 + step, 19, bone);
    if (tall) {  // a soldier: spear and shield
        p.c.line(14, 2, 14, 18, Rgba(140, 90, 50));
        p.c.triangle(13, 3, 15, 3, 14, 0, Rgba(200, 210, 220));
        p.c.rect(5, top + 8, 3, 5, extra);
    } else {
        p.c.line(12, top + 8, 16, top + 5 - step, extra, 2);  // bone club
    }
}

void ghost(Pen& p, Rgba body, Rgba eye) {
    const int bob = p.anim ? 1 : 0;
    p.c.disc(10, 8 + bob, 5.5f, body);
    p.c.rect(5, 8 + bob, 11, 7, body);
    // Single pixels at columns 5, 8, 11 and 14, just below the last row of the body, leave the
    // gaps that make the hem look torn.
    for (int k = 0; k < 4; ++k) p.c.put(5 + k * 3, 15 + bob, body);  // ragged hem
    p.c.rect(11, 7 + bob, 1, 2, eye);
    p.c.rect(13, 7 + bob, 1, 2, eye);
    p.c.rect(11, 11 + bob, 3, 1, eye.shade(0.7f));
}

// `size` changes the body disc alone; ears, eyes and tooth keep their distance from cy. Pose 2 is
// drawn like rest.
void bat(Pen& p, Rgba body, Rgba wing, float size) {
    const float cy = p.anim == 1 ? 10.0f : 8.0f;
    batWings(p.c, 10, cy, p.anim != 1, wing);
    p.c.disc(10, cy, size, body);
    p.c.put(9, static_cast<int>(cy) - 3, body);
    p.c.put(12, static_cast<int>(cy) - 3, body);
    eyes(p.c, 10, static_cast<int>(cy) - 1, kRed);
    p.c.put(11, static_cast<int>(cy) + 1, kWhite);
}

void baller(Pen& p, Rgba body) {
    const float ry = p.anim ? 4.0f : 5.0f, rx = p.anim ? 6.0f : 5.0f;
    // The centre follows from the height, so the lower edge stays on row 19 when the body
    // flattens: 14 at rest with ry 5, 15 when squashed with ry 4.
    const float cy = 19 - ry;
    // Eight spikes about 45 degrees apart (0.785 radians) run from the centre to two pixels beyond
    // the body. They come before the ellipse, which hides all but their tips. The sine is
    // subtracted because y grows downwards: at rest k = 2 ends at (10, 7), straight up.
    for (int k = 0; k < 8; ++k) {
        const float a = k * 0.785f;
        p.c.line(10, static_cast<int>(cy), static_cast<int>(10 + std::cos(a) * (rx + 2)),
                 static_cast<int>(cy - std::sin(a) * (ry + 2)), body.shade(0.7f));
    }
    p.c.ellipse(10, cy, rx, ry, body);
    p.c.put(8, static_cast<int>(cy) - 2, kWhite);
    eyes(p.c, 11, static_cast<int>(cy), kBlack);
}

// Pose 1 looks like rest; pose 2 lifts the whole figure by three rows and swings the sword up.
// `floating` replaces the legs with a tapering tail.
void knightish(Pen& p, Rgba armour, Rgba eye, bool floating) {
    const int lift = p.anim == 2 ? -3 : 0;
    p.c.rect(7, 3 + lift, 6, 5, armour);  // helmet
    p.c.rect(10, 5 + lift, 3, 1, eye);
    p.c.put(9, 2 + lift, eye);
    p.c.rect(6, 8 + lift, 8, 6, armour.shade(0.85f));  // body
    p.c.rect(6, 10 + lift, 8, 1, armour.shade(1.3f));
    if (floating) {
        p.c.triangle(6, 14 + lift, 14, 14 + lift, 10, 19 + lift, armour.shade(0.7f));
    } else {
        p.c.rect(7, 14 + lift, 2, 5, armour.shade(0.6f));
        p.c.rect(11, 14 + lift, 2, 5, armour.shade(0.6f));
    }
    // The sword tip moves apart from the lift: at rest the blade runs from (14, 10) to (18, 9), in
    // pose 2 from (14, 7) to (18, -1). That end is above the cell, so the line has to be clipped
    // by the canvas.
    const int sy = p.anim == 2 ? 2 + lift : 9 + lift;
    p.c.line(14, 10 + lift, 18, sy, Rgba(200, 210, 225), 1);  // sword
    p.c.put(14, 10 + lift, kYellow);
}

// Pose 1 only lowers the wings. Pose 2 raises every part by three rows and adds fire at the mouth.
void dragonBody(Pen& p, Rgba body, Rgba belly, bool wings) {
    const int lift = p.anim == 2 ? -3 : 0;
    p.c.ellipse(9, 13 + lift, 5, 4, body);
    p.c.ellipse(9, 14 + lift, 3, 2, belly);
    p.c.disc(14, 8 + lift, 3, body);
    p.c.rect(15, 9 + lift, 4, 2, body);
    p.c.put(15, 7 + lift, kYellow);
    p.c.line(12, 5 + lift, 11, 3 + lift, belly);
    p.c.line(3, 13 + lift, 0, 10 + lift, body);
    p.c.rect(6, 16 + lift, 2, 3, body.shade(0.8f));
    p.c.rect(11, 16 + lift, 2, 3, body.shade(0.8f));
    if (wings) batWings(p.c, 8, 9 + lift, p.anim != 1, body.shade(0.7f));
    // With a lift of -3 the two flame pixels land on rows 7 and 6 of column 19, directly in front
    // of the snout, whose last column is 18.
    if (p.anim == 2) {
        p.c.put(19, 10 + lift, Rgba(255, 140, 30));
        p.c.put(19, 9 + lift, kYellow);
    }
}

// Paints the bare figure; outline and hurt effect belong to drawCell. In the cases below, a plain
// test of `a` treats poses 1 and 2 alike, while a comparison singles one of them out.
void drawKind(Pen& p, CHARA_ID id) {
    Canvas& c = p.c;
    const int a = p.anim;
    switch (id) {
        case CHARA_TARGET:
            c.rect(9, 10, 2, 9, Rgba(150, 100, 60));
            c.rect(6, 18, 8, 1, Rgba(120, 80, 50));
            // The rings are full discs, so they must be painted from the largest to the smallest.
            // All three shift together by one column while the post stays still.
            c.disc(10 + (a ? 1 : 0), 7, 5.5f, kRed);
            c.disc(10 + (a ? 1 : 0), 7, 3.8f, kWhite);
            c.disc(10 + (a ? 1 : 0), 7, 2.0f, kRed);
            break;
        case CHARA_SLIME:
            // Squashing widens and lowers the body around a centre one row further down, so the
            // bottom stays put: 15 + 4.5 and 16 + 3.5 are both 19.5.
            c.ellipse(10, a ? 16.0f : 15.0f, a ? 7.0f : 5.5f, a ? 3.5f : 4.5f, Rgba(80, 170, 250));
            c.triangle(8, 12, 12, 12, 10, a ? 10 : 8, Rgba(80, 170, 250));
            c.put(8, 13, kWhite);
            eyes(c, 10, 15, kBlack);
            break;
        case CHARA_BAT:
            bat(p, Rgba(110, 60, 150), Rgba(80, 40, 110), 3.0f);
            break;
        case CHARA_EYE: {
            // Everything is placed from y, so ball and trailing threads rise together by two rows.
            // The threads start inside the disc, which is painted over their upper ends.
            const int y = a ? 7 : 9;
            c.line(10, y + 4, 9, y + 9, Rgba(200, 80, 100));
            c.line(10, y + 4, 12, y + 8, Rgba(200, 80, 100));
            c.disc(10, y, 5, kWhite);
            c.line(6, y - 2, 8, y - 1, kRed);
            c.disc(11, y, 2.5f, Rgba(60, 140, 230));
            c.disc(11.5f, y, 1.2f, kBlack);
        } break;
        case CHARA_HELL_HARE: {
            // The hop belongs to the move frame; pose 2 looks like rest. Each part adds `lift`,
            // and a new part must do so too or it would stay behind on the ground.
            const int lift = a == 1 ? -3 : 0;
            c.ellipse(10, 15 + lift, 4.5f, 3.5f, Rgba(60, 40, 60));
            c.disc(13, 11 + lift, 3, Rgba(60, 40, 60));
            c.rect(11, 3 + lift, 2, 6, Rgba(60, 40, 60));
            c.rect(14, 4 + lift, 2, 5, Rgba(60, 40, 60));
            c.put(12, 5 + lift, Rgba(240, 120, 150));
            c.put(14, 11 + lift, kRed);
            c.put(16, 12 + lift, kWhite);
            c.disc(5.5f, 15 + lift, 1.5f, kWhite);
        } break;
        case CHARA_SKELETON:
            skeleton(p, Rgba(235, 230, 210), Rgba(200, 190, 160), false);
            break;
        case CHARA_MUSH: {
            // In pose 2 the cap swells by one pixel on either side and three loose specks appear
            // above it; the move frame equals rest.
            const float capR = a == 2 ? 7.5f : 6.5f;
            c.rect(7, 12, 6, 6, Rgba(245, 230, 200));
            c.rect(7, 18, 2, 1, Rgba(120, 80, 50));
            c.rect(11, 18, 2, 1, Rgba(120, 80, 50));
            c.ellipse(10, 10, capR, 5, kRed);
            c.rect(3, 10, 15, 2, kRed);
            c.put(7, 7, kWhite);
            c.put(12, 6, kWhite);
            c.put(14, 9, kWhite);
            c.put(5, 10, kWhite);
            eyes(c, 10, 14, kBlack);
            if (a == 2) {
                c.put(4, 3, Rgba(230, 220, 150));
                c.put(15, 2, Rgba(230, 220, 150));
                c.put(10, 1, Rgba(230, 220, 150));
            }
        } break;
        case CHARA_OSTRICH: {
            // The stride spreads the feet by two columns each, from 6 and 11 to 4 and 13, while
            // the hips stay in place.
            const int s = a ? 2 : 0;
            c.ellipse(8, 10, 5, 3.5f, Rgba(80, 70, 70));
            c.rect(4, 8, 3, 2, kWhite);
            c.rect(12, 3, 2, 7, Rgba(230, 180, 170));
            c.disc(14, 3, 2, Rgba(230, 180, 170));
            c.triangle(15, 2, 15, 4, 18, 4, Rgba(240, 170, 60));
            c.put(14, 2, kBlack);
            c.line(8, 13, 6 - s, 19, Rgba(230, 180, 170));
            c.line(9, 13, 11 + s, 19, Rgba(230, 180, 170));
        } break;
        case CHARA_HOT_STUFF: {
            // The outer flame leans right and the inner one left by the same pixel, which gives a
            // flicker without moving the base.
            const int f = a ? 1 : 0;
            c.triangle(4, 16, 16, 16, 10 + f, 1, Rgba(240, 90, 20));
            c.ellipse(10, 14, 6, 4, Rgba(240, 90, 20));
            c.triangle(6, 16, 14, 16, 10 - f, 5, kYellow);
            c.ellipse(10, 14, 4, 2.5f, kYellow);
            eyes(c, 10, 12, kBlack);
        } break;
        case CHARA_TORNADO:
            for (int row = 0; row < 8; ++row) {
                // Integer division narrows the funnel unevenly: the widths are 14, 13, 11, 10, 8,
                // 7, 5 and 4. Neighbouring rows sway to opposite sides, and pose 1 swaps the
                // sides: row 3 is 10 wide and starts at column 6 at rest, at column 4 when moving.
                // Pose 2 has the same parity as rest and so the same picture.
                const int w = 14 - row * 3 / 2, x = 10 - w / 2 + ((row + a) % 2 ? 1 : -1);
                c.rect(x, 2 + row * 2, w, 2, row % 2 ? Rgba(190, 200, 210) : Rgba(150, 160, 175));
            }
            eyes(c, 9, 6, kBlack, 3);
            break;
        case CHARA_GRIFFON:
            griffon(p, Rgba(200, 150, 70), Rgba(245, 245, 235), Rgba(170, 110, 50));
            break;
        case CHARA_SABO: {
            // In pose 2 the upright parts of the arms rise by two rows on top of the lift, the
            // left one from row 6 to row 2.
            const int lift = a == 2 ? -2 : 0;
            c.rect(7, 5 + lift, 6, 14, Rgba(70, 160, 70));
            c.rect(3, 9 + lift, 4, 2, Rgba(70, 160, 70));
            c.rect(3, a == 2 ? 4 + lift : 6 + lift, 2, 4, Rgba(70, 160, 70));
            c.rect(13, 11 + lift, 4, 2, Rgba(70, 160, 70));
            c.rect(15, a == 2 ? 6 + lift : 8 + lift, 2, 4, Rgba(70, 160, 70));
            c.put(9, 4 + lift, Rgba(250, 120, 180));
            c.put(10, 3 + lift, Rgba(250, 120, 180));
            eyes(c, 9, 8 + lift, kBlack);
            for (int k = 0; k < 4; ++k)
                c.put(8 + (k % 2) * 3, 11 + k * 2 + lift, Rgba(220, 240, 180));
        } break;
        case CHARA_BALLER:
            baller(p, Rgba(250, 150, 40));
            break;
        case CHARA_STONE_MAN: {
            // One arm goes down and the other up by a pixel, and the left leg loses its lowest
            // row, so that the foot seems to leave the ground.
            const int s = a ? 1 : 0;
            c.rect(4, 5, 12, 9, Rgba(140, 135, 130));
            c.rect(6, 1, 8, 5, Rgba(160, 155, 150));
            c.rect(10, 3, 3, 1, Rgba(120, 230, 255));
            c.rect(1, 6 + s, 3, 7, Rgba(120, 115, 110));
            c.rect(16, 6 - s, 3, 7, Rgba(120, 115, 110));
            c.rect(5, 14, 4, 5 - s, Rgba(110, 105, 100));
            c.rect(11, 14, 4, 5, Rgba(110, 105, 100));
            c.put(7, 8, Rgba(100, 95, 90));
            c.put(12, 10, Rgba(100, 95, 90));
        } break;
        case CHARA_GRIFFON_2:
            griffon(p, Rgba(120, 160, 230), Rgba(250, 250, 255), Rgba(80, 110, 200));
            break;
        case CHARA_GRIFFON_3:
            griffon(p, Rgba(210, 70, 50), Rgba(250, 210, 120), Rgba(170, 40, 40));
            break;
        case CHARA_MERMAID: {
            const int lift = a == 1 ? -3 : 0;
            c.ellipse(9, 14 + lift, 3, 4, Rgba(40, 180, 170));
            c.triangle(6, 18 + lift, 3, 15 + lift, 3, 20 + lift, Rgba(40, 150, 150));
            c.rect(8, 7 + lift, 4, 5, Rgba(250, 210, 180));
            c.disc(10, 5 + lift, 2.8f, Rgba(250, 210, 180));
            c.rect(7, 2 + lift, 3, 8, Rgba(240, 90, 150));
            c.put(11, 5 + lift, kBlack);
            c.rect(8, 9 + lift, 4, 1, Rgba(250, 230, 100));
        } break;
        case CHARA_PIERROT: {
            const int s = a ? 1 : 0;
            // The tip of the hat lies at row -1, above the cell, and the pompon is set on row 0 to
            // stay visible.
            c.triangle(6, 5, 14, 5, 9, -1, Rgba(230, 60, 160));
            c.put(9, 0, kYellow);
            c.disc(10, 7, 3, kWhite);
            c.put(11, 7, kBlack);
            c.put(11, 6, Rgba(60, 120, 230));
            c.put(12, 8, kRed);
            c.rect(6, 10, 9, 2, Rgba(250, 250, 200));
            c.rect(7, 12, 6, 4, Rgba(250, 200, 40));
            c.rect(10, 12, 3, 4, Rgba(60, 120, 230));
            c.rect(7, 16, 2, 3, kRed);
            c.rect(11, 16, 2, 3, Rgba(60, 120, 230));
            // The two balls trade heights: rows 4 and 6 at rest, 6 and 4 in the other poses, as if
            // juggled.
            c.disc(16, 4 + s * 2, 1.5f, kRed);
            c.disc(3, 6 - s * 2, 1.5f, Rgba(60, 200, 80));
        } break;
        case CHARA_STONE_BABY: {
            const int lift = a == 1 ? -3 : 0;
            c.ellipse(10, 15 + lift, 5, 4, Rgba(160, 150, 140));
            c.put(8, 13 + lift, Rgba(200, 190, 180));
            eyes(c, 10, 14 + lift, kBlack);
            c.rect(10, 16 + lift, 2, 1, Rgba(230, 130, 130));
        } break;
        case CHARA_BALLOON: {
            // The balloon drifts right while the end of its string goes left, so the string tilts
            // by two columns over its length.
            const int s = a ? 1 : 0;
            c.line(10, 13, 10 - s, 19, Rgba(200, 200, 200));
            c.ellipse(10 + s, 7, 5, 6, Rgba(250, 120, 170));
            c.put(8 + s, 4, kWhite);
            c.put(8 + s, 5, kWhite);
            eyes(c, 10 + s, 7, kBlack);
            c.rect(10 + s, 10, 2, 1, Rgba(160, 40, 80));
            c.triangle(9 + s, 13, 11 + s, 13, 10 + s, 12, Rgba(220, 90, 140));
        } break;
        case CHARA_TREX: {
            const int lift = a == 2 ? -3 : 0;
            c.ellipse(8, 12 + lift, 5, 4, Rgba(90, 160, 70));
            c.rect(10, 3 + lift, 8, 5, Rgba(90, 160, 70));
            // In pose 2 the lower jaw drops by one row relative to the head, and the red line
            // fills the row of the head just above it as an open mouth.
            c.rect(13, a == 2 ? 8 + lift : 7 + lift, 6, 2, Rgba(90, 160, 70));
            if (a == 2) c.rect(13, 7 + lift, 5, 1, kRed);
            c.put(14, 4 + lift, kBlack);
            c.put(14, 8 + lift, kWhite);
            c.line(3, 12 + lift, 0, 16 + lift, Rgba(90, 160, 70));
            c.rect(6, 15 + lift, 2, 4, Rgba(70, 130, 55));
            c.rect(10, 15 + lift, 2, 4, Rgba(70, 130, 55));
            c.put(13, 11 + lift, Rgba(70, 130, 55));
        } break;
        case CHARA_JELLYFISH: {
            c.ellipse(10, 6, 6, 4, Rgba(240, 150, 220));
            c.rect(4, 6, 13, 2, Rgba(240, 150, 220));
            for (int k = 0; k < 4; ++k) {
                // Odd tentacles slant right and even ones left. Out of rest the odd ones also
                // shift by one column, and all are pulled up from row 17 to row 14, like a
                // swimming stroke.
                const int x = 5 + k * 3 + (a && k % 2 ? 1 : 0);
                c.line(x, 8, x + (k % 2 ? 1 : -1), a ? 14 : 17, Rgba(220, 120, 200));
            }
            eyes(c, 9, 6, kBlack, 3);
        } break;
        // Nothing here depends on `a`, so the three poses give the same picture.
        case CHARA_SHELLSHOULDER:
            c.ellipse(9, 11, 6, 5, Rgba(60, 120, 200));
            c.ring(9, 11, 3.5f, 1, Rgba(40, 80, 150));
            c.rect(12, 13, 6, 4, Rgba(230, 110, 60));
            c.put(15, 12, kBlack);
            c.put(17, 12, kBlack);
            c.disc(18, 15, 1.8f, Rgba(230, 110, 60));
            c.rect(5, 16, 2, 3, Rgba(200, 90, 50));
            c.rect(12, 17, 2, 2, Rgba(200, 90, 50));
            break;
        case CHARA_DARKKNIGHT:
            knightish(p, Rgba(60, 55, 75), kRed, false);
            break;
        case CHARA_GHOSTKNIGHT:
            knightish(p, Rgba(150, 200, 230), Rgba(60, 255, 220), true);
            break;
        case CHARA_FLYEYE:
            flyingEye(p, Rgba(200, 60, 80), Rgba(250, 200, 40), Rgba(120, 40, 60), false);
            break;
        case CHARA_AHRIMAN:
            flyingEye(p, Rgba(120, 60, 170), kRed, Rgba(70, 30, 100), true);
            break;
        case CHARA_SALAMANDER: {
            // Only the tail, its flame and the three sparks on the back move, each up by one
            // pixel; the body stays still.
            const int f = a ? 1 : 0;
            c.ellipse(9, 10, 5, 2.5f, Rgba(220, 60, 40));
            c.disc(15, 9, 2.5f, Rgba(220, 60, 40));
            c.put(16, 8, kYellow);
            c.line(4, 10, 1, 7 - f, Rgba(250, 140, 30), 2);
            c.put(1, 5 - f, kYellow);
            c.put(6, 13, Rgba(180, 40, 30));
            c.put(12, 13, Rgba(180, 40, 30));
            for (int k = 0; k < 3; ++k) c.put(7 + k * 2, 7 - f, Rgba(250, 170, 40));
        } break;
        case CHARA_PHOENIX:
            // Unlike in griffon, the wings come before the body here, so the body covers their
            // roots. They are down in pose 1 alone.
            featherWings(c, 10, 9, a != 1, Rgba(250, 120, 30));
            c.ellipse(10, 10, 4, 3, Rgba(250, 80, 30));
            c.disc(14, 6, 2.5f, Rgba(250, 170, 40));
            c.triangle(16, 5, 16, 7, 19, 6, kYellow);
            c.put(15, 5, kBlack);
            c.line(6, 12, 2, 17, kYellow);
            c.line(7, 12, 5, 18, Rgba(250, 120, 30));
            break;
        case CHARA_DEATH: {
            // Robe, skull and scythe share the one-row bob, so the blade keeps its place on the
            // shaft.
            const int bob = a ? 1 : 0;
            c.triangle(4, 18 + bob, 15, 18 + bob, 10, 4 + bob, Rgba(40, 30, 50));
            c.disc(10, 6 + bob, 3.5f, Rgba(40, 30, 50));
            c.disc(11, 6 + bob, 2.2f, Rgba(235, 235, 220));
            c.put(11, 6 + bob, kBlack);
            c.put(12, 6 + bob, kRed);
            c.line(16, 2 + bob, 16, 18 + bob, Rgba(130, 90, 60));
            c.line(16, 2 + bob, 10, 1 + bob, Rgba(210, 220, 230));
            c.line(10, 1 + bob, 8, 3 + bob, Rgba(210, 220, 230));
        } break;
        case CHARA_SPIDER: {
            const int lift = a == 2 ? -4 : 0;
            // The legs of a side start one row apart, but k cancels out in y + 4 - k, so they all
            // end on row 16 + lift: 16 at rest, 12 in the leap. There the feet also spread by one
            // column.
            for (int k = 0; k < 4; ++k) {
                const int y = 12 + lift + k;
                c.line(8, y, 2 - (a == 2 ? 1 : 0), y + 4 - k, Rgba(50, 30, 60));
                c.line(12, y, 18 + (a == 2 ? 1 : 0), y + 4 - k, Rgba(50, 30, 60));
            }
            c.ellipse(10, 12 + lift, 4, 3.5f, Rgba(70, 40, 90));
            c.disc(13, 11 + lift, 2, Rgba(70, 40, 90));
            c.put(13, 10 + lift, kRed);
            c.put(14, 11 + lift, kRed);
            c.put(9, 10 + lift, Rgba(220, 40, 60));
        } break;
        case CHARA_DEADBODY: {
            // The head sags by one row and the front leg moves forward, while the torso and the
            // outstretched arm stay fixed.
            const int s = a ? 1 : 0;
            c.rect(7, 3 + s, 6, 5, Rgba(140, 180, 110));
            c.put(11, 5 + s, kRed);
            c.put(9, 5 + s, kBlack);
            c.rect(6, 8, 7, 6, Rgba(110, 90, 130));
            c.put(8, 10, Rgba(140, 180, 110));
            c.rect(12, 9, 6, 2, Rgba(140, 180, 110));
            c.rect(7, 14, 2, 5, Rgba(80, 70, 90));
            c.rect(10 + s, 14, 2, 5, Rgba(80, 70, 90));
        } break;
        case CHARA_GHOST:
            ghost(p, Rgba(240, 245, 255), Rgba(40, 40, 60));
            break;
        case CHARA_GHOST_2:
            ghost(p, Rgba(160, 120, 230), Rgba(255, 240, 120));
            break;
        case CHARA_DRAGON:
            dragonBody(p, Rgba(60, 170, 90), Rgba(230, 220, 120), true);
            break;
        case CHARA_BEHEMOTH: {
            const int lift = a == 2 ? -3 : 0;
            c.ellipse(9, 11 + lift, 7, 4.5f, Rgba(120, 70, 150));
            c.disc(15, 9 + lift, 3.5f, Rgba(120, 70, 150));
            c.line(14, 6 + lift, 12, 2 + lift, Rgba(240, 230, 200));
            c.line(17, 6 + lift, 18, 2 + lift, Rgba(240, 230, 200));
            c.put(16, 9 + lift, kYellow);
            c.put(17, 11 + lift, kWhite);
            for (int x : {3, 7, 11, 14}) c.rect(x, 14 + lift, 2, 5, Rgba(90, 50, 120));
            c.line(2, 9 + lift, 0, 6 + lift, Rgba(120, 70, 150));
        } break;
        case CHARA_BAT_2:
            bat(p, Rgba(200, 50, 50), Rgba(140, 30, 30), 3.0f);
            break;
        case CHARA_BALLER_2:
            baller(p, Rgba(60, 140, 240));
            break;
        case CHARA_GRIFFON_4:
            griffon(p, Rgba(50, 50, 60), Rgba(240, 200, 60), Rgba(30, 30, 40));
            break;
        case CHARA_BUSHI: {
            const int lift = a == 2 ? -3 : 0;
            c.rect(7, 3 + lift, 6, 5, Rgba(240, 205, 165));
            c.rect(6, 1 + lift, 8, 3, Rgba(60, 60, 80));
            // Both horns end above the cell, at row -2 at rest and -5 in pose 2, so only their
            // lower part can show.
            c.line(8, 1 + lift, 6, -2 + lift, kYellow);
            c.line(12, 1 + lift, 14, -2 + lift, kYellow);
            c.put(11, 5 + lift, kBlack);
            c.rect(5, 8 + lift, 10, 6, Rgba(60, 60, 80));
            c.rect(5, 10 + lift, 10, 1, kRed);
            c.rect(7, 14 + lift, 2, 5, Rgba(40, 40, 50));
            c.rect(11, 14 + lift, 2, 5, Rgba(40, 40, 50));
            // The blade points down to row 12 at rest and up to row -1 in pose 2, turning about a
            // hilt that rises with the lift.
            c.line(14, 9 + lift, 19, a == 2 ? 2 + lift : 12 + lift, Rgba(220, 230, 240));
        } break;
        case CHARA_SKYDRAGON: {
            const int w = a == 2 ? 2 : 0;
            // Six discs, 2.3 columns apart, follow a sine curve around row 12 with a swing of 3.
            // Pose 2 shifts the phase by 2 radians, so the body ripples while the head stays at
            // (16, 8).
            for (int k = 0; k < 6; ++k) {
                const float x = 3 + k * 2.3f, y = 12 + std::sin(k * 1.1f + w) * 3;
                c.disc(x, y, 2.2f, Rgba(80, 140, 230));
                c.put(static_cast<int>(x), static_cast<int>(y) + 1, kWhite);
            }
            c.disc(16, 8, 3, Rgba(80, 140, 230));
            c.rect(17, 9, 3, 2, Rgba(80, 140, 230));
            c.line(15, 5, 12, 2, kWhite);
            c.put(17, 7, kYellow);
        } break;
        case CHARA_FLYEYE_2:
            flyingEye(p, Rgba(70, 170, 90), Rgba(230, 60, 200), Rgba(40, 110, 60), false);
            break;
        case CHARA_BAT_3:
            bat(p, Rgba(60, 50, 40), Rgba(220, 180, 60), 3.5f);
            break;
        case CHARA_UFO_GRAY: {
            const int bob = a ? 1 : 0;
            c.ellipse(10, 6 + bob, 5, 4.5f, Rgba(180, 185, 195));
            c.ellipse(8, 7 + bob, 1.3f, 2, kBlack);
            c.ellipse(12, 7 + bob, 1.3f, 2, kBlack);
            c.rect(8, 11 + bob, 4, 5, Rgba(160, 165, 175));
            // The bob lowers the shoulder but raises this hand, so the arm flattens: its drop
            // shrinks from three rows to one. The other arm simply moves along with the body.
            c.line(8, 12 + bob, 5, 15 - bob, Rgba(160, 165, 175));
            c.line(11, 12 + bob, 15, 9 + bob, Rgba(160, 165, 175));
            c.put(16, 8 + bob, Rgba(120, 255, 120));
            c.rect(8, 16 + bob, 1, 3, Rgba(160, 165, 175));
            c.rect(11, 16 + bob, 1, 3, Rgba(160, 165, 175));
        } break;
        case CHARA_UFO:
            c.ellipse(10, 8, 3.5f, 3, Rgba(150, 230, 250));
            c.ellipse(10, 11, 8, 2.5f, Rgba(170, 175, 190));
            // The lamps alternate in colour and swap in pose 1. Pose 2 has the parity of rest, so
            // there only the beam below tells the two apart.
            for (int k = 0; k < 4; ++k) c.put(5 + k * 3, 11, (k + a) % 2 ? kYellow : kRed);
            c.put(10, 7, Rgba(90, 200, 90));
            if (a) c.triangle(7, 13, 13, 13, 10, 19, Rgba(255, 255, 180, 120));
            break;
        case CHARA_SKELETON_2:
            skeleton(p, Rgba(220, 230, 200), Rgba(150, 40, 40), true);
            break;
        // An id without a case of its own gets a plain grey disc instead of an empty cell.
        default:
            c.disc(10, 12, 5, Rgba(200, 200, 200));
            break;
    }
}

// IDLE and HURT use the rest pose whatever their offset is. For the other roles offset 1 is the
// move frame, and any other offset, 0 included, counts as the special pose.
int animOf(const SheetLayout::Cell& cell) {
    if (cell.role == SheetLayout::Role::IDLE || cell.role == SheetLayout::Role::HURT) return 0;
    return cell.offset == 1 ? 1 : 2;
}

}  // namespace

// The figure is built on its own small canvas, so the outline is worked out from this figure alone
// and not from neighbours already on the sheet.
void EnemyArt::drawCell(Canvas& canvas, int x, int y, CHARA_ID id, const SheetLayout::Cell& cell) {
    Canvas scratch(kCell, kCell);
    Pen pen{scratch, animOf(cell)};
    drawKind(pen, id);
    // The outline has to wait until the figure is complete, and it comes before the tint so that
    // it is flushed too.
    scratch.outline(kInk);
    if (cell.role == SheetLayout::Role::HURT) {
        // Knocked back: shifted away from the facing side and flushed with red.
        Canvas moved(kCell, kCell);
        // The shift happens inside a second cell-sized canvas. Blitting straight to x - 1, y + 1
        // would push the figure into the cells to the left and below.
        moved.blit(scratch, -1, 1);
        moved.tint(Rgba(255, 80, 80), 0.45f);
        canvas.blit(moved, x, y);
        return;
    }
    canvas.blit(scratch, x, y);
}

// Kinds outside the id range are left out in both passes. The two tests must stay the same, or a
// kind could be painted that was not counted in the size.
Canvas EnemyArt::drawSheet(const std::vector<SheetLayout::Kind>& kinds) {
    // Starting at 1 gives a sheet of one row even when no kind qualifies.
    int cells = 1;
    for (const auto& k : kinds)
        if (k.id >= CHARA_TARGET && k.id <= CHARA_SKELETON_2)
            cells = std::max(cells, k.picNo + k.highestOffset() + 1);
    // Rounds up to whole rows: 25 cells need one row, 26 need two.
    const int rows = (cells + 24) / 25;
    Canvas sheet(25 * kCell, rows * kCell);
    std::set<int> painted;
    for (const auto& k : kinds) {
        if (k.id < CHARA_TARGET || k.id > CHARA_SKELETON_2) continue;
        for (const auto& cell : k.cells) {
            const int n = k.picNo + cell.offset;
            // Kinds may share picture numbers. The first one in `kinds` paints the cell and later
            // ones skip it, so the order of the list decides whose look is kept.
            if (!painted.insert(n).second) continue;
            // The picture number runs along the rows: n = 57 is column 7 of row 2, at pixel (140,
            // 40).
            drawCell(sheet, (n % 25) * kCell, (n / 25) * kCell, k.id, cell);
        }
    }
    return sheet;
}
