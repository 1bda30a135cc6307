/*
 * Paints the sheet of bullets, blasts and small creatures that fly or crawl as shots, 25 cells to
 * a row. drawSheet sizes the sheet from the kinds it is given, then has drawCell paint each cell
 * number once. drawCell works out how high the body sits from the kind's parameters, lets drawKind
 * draw the picture on an empty canvas of one cell, outlines it and copies it into place. Every
 * picture has two frames, chosen by whether the cell's offset is even or odd. Nothing is kept
 * between calls, so the same kinds and parameters give the same sheet.
 */
#include "tools/assetgen/BulletArt.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "Data/CharaParamData.h"
#include "Master/CharaParamMaster.h"

namespace {

// The coordinates in drawKind are written for a cell of this size, with its middle at x 10 and its
// bottom row at 19. Changing it alone would leave the pictures off centre.
constexpr int kCell = 20;
constexpr float kPi = 3.14159265f;
const Rgba kInk(22, 18, 28), kWhite(255, 255, 255), kYellow(255, 230, 80);

// In frame 1 only the outer disc grows, by 0.6, so the ball seems to pulse around a steady core.
// With r 4 the core has radius 2.6 and the glint lies 1.2 up and left of the centre. The order
// matters, since each part is painted over the one before.
void orb(Canvas& c, float cx, float cy, float r, Rgba outer, Rgba inner, int f) {
    c.disc(cx, cy, r + (f ? 0.6f : 0.0f), outer.withAlpha(200));
    c.disc(cx, cy, r * 0.65f, inner);
    c.put(static_cast<int>(cx - r * 0.3f), static_cast<int>(cy - r * 0.3f), kWhite);
}

// Draws an arrow flying at deg degrees, counted anticlockwise from the right. The sine is negated
// because y grows downwards: 90 degrees gives the direction (0, -1), which is up.
void arrow(Canvas& c, float cx, float cy, float deg) {
    const float a = deg * kPi / 180.0f, ux = std::cos(a), uy = -std::sin(a);
    // The direction turned by a quarter. It also has length 1, so distances across the arrow are
    // in pixels just like those along it.
    const float nx = -uy, ny = ux;
    // Gives the pixel t along the arrow from its centre and side across it; py does the same for
    // y. They round to the nearest pixel, as plain truncation would bend slanted arrows. At 0
    // degrees and cx 10 the shaft runs from x 3 to x 14.
    auto px = [&](float t, float side = 0) {
        return static_cast<int>(std::lround(cx + ux * t + nx * side));
    };
    auto py = [&](float t, float side = 0) {
        return static_cast<int>(std::lround(cy + uy * t + ny * side));
    };
    c.line(px(-7), py(-7), px(4), py(4), Rgba(170, 120, 70));  // shaft
    // The base of the head is 3 along, while the shaft goes on to 4, so they overlap and leave no
    // gap at any angle. The tip is 8 from the centre.
    c.triangle(cx + ux * 8, cy + uy * 8, cx + ux * 3 + nx * 2.5f, cy + uy * 3 + ny * 2.5f,
               cx + ux * 3 - nx * 2.5f, cy + uy * 3 - ny * 2.5f, Rgba(215, 225, 235));  // head
    // Each pass draws a pair of barbs that slant 2 back and 2 out to either side. The rearmost end
    // is 9 behind the centre, or x 1 for a level arrow in the middle of the cell.
    for (float t : {-7.0f, -5.5f}) {                                                    // fletching
        c.line(px(t), py(t), px(t - 2, 2), py(t - 2, 2), Rgba(230, 60, 60));
        c.line(px(t), py(t), px(t - 2, -2), py(t - 2, -2), Rgba(230, 60, 60));
    }
}

// Four rays a quarter turn apart. The white centre comes last because every ray starts on that
// pixel and would cover it.
void star(Canvas& c, float cx, float cy, float r, Rgba col) {
    for (int k = 0; k < 4; ++k) {
        const float a = k * kPi / 2;
        c.line(static_cast<int>(cx), static_cast<int>(cy),
               static_cast<int>(std::lround(cx + std::cos(a) * r)),
               static_cast<int>(std::lround(cy + std::sin(a) * r)), col);
    }
    c.put(static_cast<int>(cx), static_cast<int>(cy), kWhite);
}

// f is 0 or 1 and picks the frame, and cy is the height of the body's centre. Kinds that belong on
// the ground, such as the waves, the bomb and the rabbit, use fixed rows near the bottom and
// ignore cy. Pictures with a front, such as the rocket, the pigeon and the fire ball, face right,
// so new ones should too.
void drawKind(Canvas& c, CHARA_ID id, int f, float cy) {
    const float cx = 10.0f;
    switch (id) {
        case CHARA_STONE_BALL:
        case CHARA_MOLE_STONE:
            c.disc(cx, cy, 4, Rgba(150, 140, 130));
            c.disc(cx - 1, cy - 1, 1.5f, Rgba(190, 180, 170));
            c.put(11, static_cast<int>(cy) + 1, Rgba(110, 100, 95));
            break;
        case CHARA_EARTH_WAVE:
            for (int k = 0; k < 3; ++k) {
                // Neighbouring peaks differ and swap between frames: heights 4, 7, 4 in frame 0
                // and 7, 4, 7 in frame 1, which makes the ground seem to roll.
                const int h = 4 + ((k + f) % 2) * 3;
                c.triangle(4 + k * 4.0f, 19, 8 + k * 4.0f, 19, 6 + k * 4.0f, 19.0f - h,
                           Rgba(170, 120, 70));
            }
            c.put(6, 17, Rgba(200, 160, 110));
            break;
        case CHARA_BEAM:
            c.rect(2, static_cast<int>(cy) - 1, 16, 3, Rgba(255, 220, 60, 220));
            c.rect(2, static_cast<int>(cy), 16, 1, kWhite);
            if (f) c.rect(0, static_cast<int>(cy), 2, 1, kYellow);
            break;
        case CHARA_ENERGY_BALL_S:  // a small comet with its tail behind
            // The tail goes first so that the ball covers its wide end.
            c.triangle(cx - 8, cy, cx, cy - 2.5f, cx, cy + 2.5f, Rgba(180, 80, 240, 170));
            orb(c, cx, cy, 2.5f, Rgba(180, 80, 240), Rgba(240, 200, 255), f);
            break;
        case CHARA_ENERGY_BALL_M:  // a pink spark with four rays
            star(c, cx, cy, f ? 6.0f : 5.0f, Rgba(255, 120, 200));
            orb(c, cx, cy, 2.0f, Rgba(220, 60, 160), Rgba(255, 200, 230), f);
            break;
        case CHARA_ENERGY_BALL_L:
            orb(c, cx, cy, 4.0f, Rgba(160, 60, 230), Rgba(230, 190, 255), f);
            break;
        case CHARA_ENERGY_BALL_XL:
            orb(c, cx, cy, 5.0f, Rgba(120, 30, 200), Rgba(250, 120, 255), f);
            break;
        case CHARA_ENERGY_BALL_S_2:  // a green orb in a halo
            c.ring(cx, cy, 5.0f, 1.0f, Rgba(120, 255, 170, 200));
            orb(c, cx, cy, 2.5f, Rgba(40, 200, 120), Rgba(200, 255, 220), f);
            break;
        case CHARA_ENERGY_BALL_L_2:
            orb(c, cx, cy, 4.0f, Rgba(30, 170, 100), Rgba(190, 255, 210), f);
            break;
        case CHARA_ENERGY_BALL_XL_2:
            orb(c, cx, cy, 5.0f, Rgba(20, 130, 80), Rgba(140, 255, 180), f);
            break;
        case CHARA_IRON_BALL:
            c.disc(cx, cy, 4, Rgba(70, 70, 80));
            c.put(8, static_cast<int>(cy) - 2, Rgba(170, 170, 180));
            c.line(6, static_cast<int>(cy) - 3, 3, static_cast<int>(cy) - 7, Rgba(130, 130, 140));
            break;
        case CHARA_ELEC_WAVE:
            for (int x = 2; x < 18; ++x) {
                // A square wave four columns long. f shifts it by two columns, half its length, so
                // high and low parts change places: column 2 is at row 14 in frame 0 and at row 17
                // in frame 1.
                const int y = 17 - ((x + f * 2) % 4 < 2 ? 0 : 3);
                c.rect(x, y, 1, 2, kYellow);
            }
            c.rect(2, 18, 16, 1, Rgba(120, 200, 255));
            break;
        case CHARA_ELEC_DARTS:
            c.line(5, static_cast<int>(cy) + 2, 15, static_cast<int>(cy) - 2, Rgba(120, 220, 255),
                   2);
            // Tilts from one row above to one row below the centre in frame 0 and lies flat in
            // frame 1, so the spark flickers across the dart.
            c.line(8, static_cast<int>(cy) - 1 + f, 12, static_cast<int>(cy) + 1 - f, kYellow);
            c.put(15, static_cast<int>(cy) - 2, kWhite);
            break;
        case CHARA_SPORE:
            c.disc(cx, cy, 2.0f + f * 0.5f, Rgba(220, 210, 120));
            c.put(9, static_cast<int>(cy) - 1, kWhite);
            break;
        case CHARA_ALIEN_SPORE:
            c.disc(cx, cy, 3.0f + f * 0.5f, Rgba(160, 240, 90));
            c.put(9, static_cast<int>(cy) - 1, Rgba(80, 160, 40));
            c.put(11, static_cast<int>(cy) + 1, Rgba(80, 160, 40));
            break;
        case CHARA_SPARKS:
            star(c, cx, cy, f ? 3.0f : 2.0f, Rgba(255, 180, 60));
            break;
        case CHARA_AIR_BALL:
        case CHARA_TYPHOON:
            // A funnel of four flat rings, with half-widths 5, 4, 3 and 2 from top to bottom. Each
            // ring leans one pixel to the opposite side of its neighbour, and the frame swaps the
            // sides, which reads as spinning.
            for (int k = 0; k < 4; ++k)
                c.ellipse(cx + ((k + f) % 2 ? 1.0f : -1.0f), cy - 3 + k * 2.0f, 5.0f - k, 1.0f,
                          Rgba(200, 240, 230, 220));
            c.ellipse(cx, cy + 4, 1.5f, 1, Rgba(200, 240, 230));
            break;
        case CHARA_BOM:
            c.disc(cx, 15, 3.5f, Rgba(40, 40, 50));
            c.put(9, 13, Rgba(150, 150, 170));
            c.line(11, 11, 13, 9, Rgba(160, 120, 80));
            c.put(13, 8, f ? kYellow : Rgba(255, 120, 40));
            break;
        case CHARA_BLAST:
        case CHARA_FIREWORKS_BLAST:
        case CHARA_CRACKER_BLAST: {
            const bool fire = id == CHARA_BLAST;
            // Frame 1 is one pixel smaller, so the blast throbs: the plain one goes from 7 to 6
            // and the cracker's from 4.5 to 3.5.
            const float r = (id == CHARA_FIREWORKS_BLAST ? 8.5f
                             : id == CHARA_BLAST         ? 7.0f
                                                         : 4.5f) -
                            f;
            const Rgba outer = fire                          ? Rgba(240, 90, 30)
                               : id == CHARA_FIREWORKS_BLAST ? Rgba(120, 200, 255)
                                                             : Rgba(250, 90, 200);
            // The plain blast is a solid fireball painted from the outside in. The other two are
            // bursts of eight rays in alternating colours, each with a white spark one pixel past
            // its end.
            if (fire) {
                c.disc(cx, cy, r, outer);
                c.disc(cx, cy, r * 0.6f, kYellow);
                c.disc(cx, cy, r * 0.25f, kWhite);
            } else {
                for (int k = 0; k < 8; ++k) {
                    // Rays are 45 degrees apart and frame 1 turns them by 0.4 radians, about 23
                    // degrees. They land nearly midway between those of frame 0, so the burst
                    // twinkles and does not seem to rotate.
                    const float a = k * kPi / 4 + f * 0.4f;
                    c.line(static_cast<int>(cx), static_cast<int>(cy),
                           static_cast<int>(std::lround(cx + std::cos(a) * r)),
                           static_cast<int>(std::lround(cy + std::sin(a) * r)),
                           k % 2 ? outer : kYellow);
                    c.put(static_cast<int>(std::lround(cx + std::cos(a) * (r + 1))),
                          static_cast<int>(std::lround(cy + std::sin(a) * (r + 1))), kWhite);
                }
            }
        } break;
        // The five arrows fan out from steeply up to steeply down in steps of 35 degrees. arrow()
        // takes no frame, so both of their frames look the same.
        case CHARA_ARROW_1:
        case CHARA_GUN:
            arrow(c, cx, cy, 70);
            break;
        case CHARA_ARROW_2:
            arrow(c, cx, cy, 35);
            break;
        case CHARA_ARROW_3:
            arrow(c, cx, cy, 0);
            break;
        case CHARA_ARROW_4:
            arrow(c, cx, cy, -35);
            break;
        case CHARA_ARROW_5:
            arrow(c, cx, cy, -70);
            break;
        case CHARA_FIRE_BALL:
            // Only the tip of the tail moves, one pixel down or up, so the flame wags behind a
            // steady head.
            c.triangle(cx - 8, cy + (f ? 1 : -1), cx, cy - 3, cx, cy + 3, Rgba(240, 90, 30, 200));
            c.disc(cx + 1, cy, 3.5f, Rgba(250, 110, 30));
            c.disc(cx + 2, cy, 2.0f, kYellow);
            break;
        case CHARA_WATER_BALL:
            c.disc(cx, cy, 3.5f + f * 0.5f, Rgba(60, 140, 240, 220));
            c.triangle(cx - 2, cy - 2, cx + 2, cy - 2, cx, cy - 6, Rgba(60, 140, 240, 220));
            c.put(9, static_cast<int>(cy) - 1, kWhite);
            break;
        case CHARA_ELEC_BALL:
            c.disc(cx, cy, 4, Rgba(120, 200, 255, 200));
            c.line(8, static_cast<int>(cy) - 3 + f, 11, static_cast<int>(cy) - f, kYellow);
            c.line(11, static_cast<int>(cy) - f, 9, static_cast<int>(cy) + 3, kYellow);
            break;
        case CHARA_ELEC_CROSS:
            star(c, cx, cy, 3.5f, Rgba(120, 220, 255));
            if (f) {
                c.put(7, static_cast<int>(cy) - 3, kYellow);
                c.put(13, static_cast<int>(cy) + 3, kYellow);
            }
            break;
        case CHARA_ICE_BALL:
            // Two halves that share the upright middle line, the right one lighter, give the
            // crystal a lit and a shaded face.
            c.triangle(cx, cy - 4, cx + 3.5f, cy, cx, cy + 4, Rgba(170, 230, 255));
            c.triangle(cx, cy - 4, cx - 3.5f, cy, cx, cy + 4, Rgba(120, 200, 250));
            c.put(10, static_cast<int>(cy) - 2, kWhite);
            if (f) c.put(14, static_cast<int>(cy) - 3, kWhite);
            break;
        case CHARA_MAKIBISHI:
            c.line(6, static_cast<int>(cy) + 3, 14, static_cast<int>(cy) - 3, Rgba(90, 90, 100));
            c.line(6, static_cast<int>(cy) - 3, 14, static_cast<int>(cy) + 3, Rgba(90, 90, 100));
            c.line(10, static_cast<int>(cy) - 4, 10, static_cast<int>(cy) + 4, Rgba(130, 130, 140));
            break;
        case CHARA_KUNAI:
            c.triangle(9, cy - 1, 9, cy + 2, 15, cy + 0.5f, Rgba(200, 210, 220));
            c.rect(5, static_cast<int>(cy), 4, 1, Rgba(60, 50, 50));
            c.ring(4, cy + 0.5f, 1.5f, 1, Rgba(60, 50, 50));
            break;
        case CHARA_ROCKET:
            c.rect(5, static_cast<int>(cy) - 2, 8, 4, Rgba(220, 220, 230));
            c.triangle(13, cy - 2, 13, cy + 2, 17, cy, Rgba(220, 50, 50));
            c.triangle(5, cy - 2, 5, cy - 5, 8, cy - 2, Rgba(220, 50, 50));
            c.triangle(5, cy + 2, 5, cy + 5, 8, cy + 2, Rgba(220, 50, 50));
            c.rect(2, static_cast<int>(cy) - 1, 3, 2, Rgba(255, 160, 40));
            break;
        case CHARA_NECRO_SHADOW:
            c.ellipse(cx, 15, 4.5f, 4, Rgba(50, 30, 70, 220));
            c.rect(6, 15, 9, 4, Rgba(50, 30, 70, 220));
            c.put(11, 14, Rgba(140, 255, 140));
            c.put(13, 14, Rgba(140, 255, 140));
            c.put(5 + f, 19, Rgba(50, 30, 70));
            break;
        case CHARA_NECRO_GHOST:
            c.disc(cx, cy - 1, 3.5f, Rgba(200, 255, 210, 210));
            // The left end of the trailing wisp stretches by one pixel in frame 1, while the head
            // and eyes stay still.
            c.triangle(cx - 3.5f, cy, cx + 3.5f, cy, cx - 5 - f, cy + 5, Rgba(200, 255, 210, 210));
            c.put(11, static_cast<int>(cy) - 2, kInk);
            c.put(13, static_cast<int>(cy) - 2, kInk);
            break;
        case CHARA_NECRO_FRAME:
            // The tip leans a pixel to the left or right with the frame. The pale inner flame is
            // painted last, as the body would otherwise hide it.
            c.triangle(cx - 4, cy + 3, cx + 4, cy + 3, cx + (f ? 1 : -1), cy - 6,
                       Rgba(120, 250, 140, 220));
            c.ellipse(cx, cy + 2, 4, 2.5f, Rgba(120, 250, 140, 220));
            c.triangle(cx - 2, cy + 3, cx + 2, cy + 3, cx, cy - 2, Rgba(230, 255, 230));
            break;
        case CHARA_GOM_BALL:
            c.disc(cx, cy, 4, Rgba(240, 80, 80));
            c.rect(6, static_cast<int>(cy), 9, 1, kWhite);
            c.put(8, static_cast<int>(cy) - 2, Rgba(255, 200, 200));
            break;
        case CHARA_HOLY:
            c.disc(cx, cy, 7.0f + f, Rgba(255, 250, 200, 140));
            c.rect(9, static_cast<int>(cy) - 6, 3, 12, Rgba(255, 240, 150));
            c.rect(5, static_cast<int>(cy) - 3, 11, 3, Rgba(255, 240, 150));
            c.put(10, static_cast<int>(cy) - 2, kWhite);
            break;
        case CHARA_SLIME_BALL:
            // Frame 1 is wider and flatter, and its centre drops by half a pixel. The underside
            // stays at cy + 3.5 in both frames (0 + 3.5 and 0.5 + 3), so the slime squashes
            // without leaving its resting height.
            c.ellipse(cx, cy + f * 0.5f, 4.0f + f, 3.5f - f * 0.5f, Rgba(110, 210, 90));
            c.put(8, static_cast<int>(cy) - 1, kWhite);
            c.put(10, static_cast<int>(cy), kInk);
            c.put(12, static_cast<int>(cy), kInk);
            break;
        case CHARA_PIGEON:
            c.ellipse(cx, cy, 4, 2.5f, Rgba(200, 200, 210));
            c.disc(14, cy - 2, 2, Rgba(200, 200, 210));
            c.put(16, static_cast<int>(cy) - 2, Rgba(240, 160, 60));
            c.put(14, static_cast<int>(cy) - 3, kInk);
            // The wing tip is below the body in frame 0 and above it in frame 1, which makes one
            // flap.
            c.triangle(cx - 1, cy - 1, cx + 2, cy - 1, cx - 3, f ? cy - 6 : cy + 3,
                       Rgba(170, 170, 190));
            break;
        case CHARA_ROSE:
            c.line(5, static_cast<int>(cy) + 2, 11, static_cast<int>(cy), Rgba(60, 150, 60));
            c.disc(13, cy - 1, 2.8f, Rgba(220, 30, 60));
            c.put(13, static_cast<int>(cy) - 1, Rgba(150, 10, 40));
            c.put(8, static_cast<int>(cy) + f, Rgba(60, 150, 60));
            break;
        case CHARA_FIREWORKS_BALL:  // a shell climbing on a trail of sparks
            c.rect(8, static_cast<int>(cy) - 4, 5, 7, Rgba(230, 60, 60));
            c.rect(8, static_cast<int>(cy) - 2, 5, 1, kYellow);
            c.triangle(8, cy - 4, 13, cy - 4, 10.5f, cy - 7, Rgba(250, 200, 60));
            // Three sparks 4, 6 and 8 pixels below the centre zigzag between columns 10 and 11,
            // and the frame swaps their columns.
            for (int k = 0; k < 3; ++k)
                c.put(10 + (k + f) % 2, static_cast<int>(cy) + 4 + k * 2, kYellow);
            break;
        case CHARA_CRACKER_BALL:  // a party popper cone with streamers
            c.triangle(6, cy + 4, 13, cy - 3, 14, cy + 4, Rgba(250, 90, 200));
            c.line(7, static_cast<int>(cy) + 3, 13, static_cast<int>(cy) - 2, kYellow);
            c.line(13, static_cast<int>(cy) - 3, 16, static_cast<int>(cy) - 7 + f,
                   Rgba(120, 220, 255));
            c.line(12, static_cast<int>(cy) - 3, 11, static_cast<int>(cy) - 8, Rgba(120, 255, 140));
            break;
        case CHARA_RAIN:
            c.triangle(cx - 1.5f, cy, cx + 1.5f, cy, cx, cy - 5, Rgba(120, 180, 255));
            c.disc(cx, cy + 0.5f, 1.6f, Rgba(120, 180, 255));
            break;
        case CHARA_RABBIT: {
            // Negative is up. Every part of the rabbit has to add lift, or that part would stay on
            // the ground while the rest hops two pixels.
            const int lift = f ? -2 : 0;
            c.ellipse(9, 15 + lift, 4, 3, kWhite);
            c.disc(13, 12 + lift, 2.5f, kWhite);
            c.rect(12, 6 + lift, 1, 5, kWhite);
            c.rect(14, 7 + lift, 1, 4, kWhite);
            c.put(14, 12 + lift, Rgba(230, 60, 90));
            c.put(5, 15 + lift, Rgba(240, 240, 240));
        } break;
        case CHARA_ALIEN_BEAM:
            c.ellipse(cx, cy, 6, 2, Rgba(200, 80, 230, 220));
            c.ellipse(cx, cy, 4, 1, Rgba(250, 200, 255));
            if (f) c.ring(cx, cy, 5, 1, Rgba(250, 200, 255, 140));
            break;
        case CHARA_BOTTOM_BEAM:
            c.rect(8, static_cast<int>(cy) - 7, 4, 9, Rgba(255, 120, 60, 220));
            c.rect(9, static_cast<int>(cy) - 7, 2, 9, kYellow);
            if (f) c.rect(7, static_cast<int>(cy) + 1, 6, 1, kWhite);
            break;
        // A kind without a picture of its own gets a plain grey ball, so its cells are still
        // visible on the sheet.
        default:
            c.disc(cx, cy, 3, Rgba(200, 200, 200));
            break;
    }
}

}  // namespace

// Paints one cell with its top left corner at x, y. The frame must be 0 or 1, since several
// pictures use it directly as a distance in pixels.
void BulletArt::drawCell(Canvas& canvas, int x, int y, CHARA_ID id, int frame) {
    CharaParamData param;
    CharaParamMaster::setCharaParamData(id, &param);
    // The entity's foot point is the bottom centre of its cell and its body centre
    // lies bodyHeight/2 points (a quarter in pixels at scale 2) above it.
    const float cy = std::clamp(19.5f - param.bodyHeight / 4.0f, 6.0f, 16.0f);
    // Drawn apart from the sheet so that the outline follows this picture alone and does not run
    // around neighbours already painted.
    Canvas scratch(kCell, kCell);
    drawKind(scratch, id, frame, cy);
    scratch.outline(kInk.withAlpha(230));
    canvas.blit(scratch, x, y);
}

Canvas BulletArt::drawSheet(const std::vector<SheetLayout::Kind>& kinds) {
    // Starts at one so that a list without any bullets still gives a sheet one row high, not one
    // of no height.
    int cells = 1;
    // Finds the highest cell number in use, plus one. It skips the same ids as the painting loop
    // below; the two tests must agree, or a painted cell could lie beyond the rows counted here.
    for (const auto& k : kinds)
        if (k.id >= CHARA_STONE_BALL) cells = std::max(cells, k.picNo + k.highestOffset() + 1);
    // Rounds up to whole rows: 25 cells need one row, and 26 need two, which makes a sheet of 500
    // x 40 pixels.
    Canvas sheet(25 * kCell, ((cells + 24) / 25) * kCell);
    // Several kinds may point at the same cell. The first in the list paints it and later ones are
    // skipped, so the order of kinds decides whose picture is seen.
    std::set<int> painted;
    for (const auto& k : kinds) {
        if (k.id < CHARA_STONE_BALL) continue;
        for (const auto& cell : k.cells) {
            const int n = k.picNo + cell.offset;
            if (!painted.insert(n).second) continue;
            // Cell 27 is column 2 of row 1 and so starts at pixel (40, 20). Offsets above 1 repeat
            // the two frames in turn.
            drawCell(sheet, (n % 25) * kCell, (n / 25) * kCell, k.id, cell.offset % 2);
        }
    }
    return sheet;
}
