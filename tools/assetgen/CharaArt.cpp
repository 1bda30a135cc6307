/*
 * Paints the character cells of a sprite sheet, and small portraits, from code instead of image
 * files. lookOf picks a fixed set of colours and features by id, and poseFor turns a sheet cell's
 * role, action type, band and frame into body offsets, stance, arm angle and effect. drawFigure
 * then layers the body from back to front on a 32 x 32 scratch canvas, and renderCell adds
 * outline, tint and effect in that order before turning a fallen figure on its back. Figures face
 * right, y grows downwards, and no state survives a call apart from the canvas passed in.
 */
#include "tools/assetgen/CharaArt.h"

#include <algorithm>
#include <cmath>

namespace {

// The scratch size that the drawing code is built around: the body is centred on column 16 and
// stands on row 31, the last one.
constexpr int kCell = 32;
constexpr Rgba kInk(22, 18, 28);
constexpr float kPi = 3.14159265f;

// Selects headgear, but drawFigure also tests it for body details: TIARA adds a skirt, CAT a tail,
// MITRE a stripe and BALD a row of beads.
enum class Head {
    HELM,
    WIZARD_HAT,
    KABUTO,
    DRAGON_HELM,
    HOOD,
    HEADBAND,
    ROBOT,
    NINJA,
    OGRE,
    GOGGLES,
    DEMON,
    BALD,
    COWBOY,
    NECRO_HOOD,
    TRICORN,
    BIRD,
    MITRE,
    CAT,
    BANDANA,
    CROWN,
    TOP_HAT,
    MINER,
    HALO,
    HARDHAT,
    FROG,
    TIARA,
    ALIEN
};
// A new value needs a case in drawWeapon, and one in melee if it is to swing, because melee's
// default treats it as ranged.
enum class Weapon {
    SWORD,
    STAFF,
    KATANA,
    LANCE,
    BOW,
    FIST,
    CANNON,
    DAGGER,
    CLUB,
    FLASK,
    ORB,
    GUN,
    SKULL_STAFF,
    CUTLASS,
    NONE,
    CROSS,
    CLAW,
    GREATSWORD,
    WAND,
    SPIKED_CLUB,
    CANE,
    DRILL,
    HARP,
    TORCH,
    PARASOL,
    RAYGUN
};
// BLOB bypasses the jointed figure and goes to drawBlob, so wings and headgear have no effect on
// it.
enum class Build { HUMAN, BIG, BLOB, MECH, SLIM };
enum class Wings { NONE, BAT, FEATHER, WHITE };

// The table below fills these fields by position, so their order matters, and a row that sets
// wings has to spell out its build as well. trim colours the belt and, except on MECH, the legs.
struct Look {
    Rgba skin, hair, outfit, trim, accent;
    Head head;
    Weapon weapon;
    Build build = Build::HUMAN;
    Wings wings = Wings::NONE;
};

// Index = CHARA_ID - 1. Colours and features are chosen so that no two
// characters share both their main colour and their silhouette.
const Look kLooks[30] = {
    /* knight */ {{250, 214, 180},
                  {200, 40, 40},
                  {150, 160, 185},
                  {90, 100, 130},
                  {230, 200, 60},
                  Head::HELM,
                  Weapon::SWORD},
    /* wizard */
    {{250, 214, 180},
     {235, 235, 240},
     {60, 70, 190},
     {40, 40, 120},
     {250, 220, 70},
     Head::WIZARD_HAT,
     Weapon::STAFF},
    /* samurai */
    {{245, 205, 165},
     {30, 28, 35},
     {170, 30, 40},
     {60, 20, 30},
     {240, 190, 50},
     Head::KABUTO,
     Weapon::KATANA},
    /* dragoon */
    {{250, 214, 180},
     {60, 200, 200},
     {30, 150, 160},
     {20, 90, 100},
     {220, 240, 250},
     Head::DRAGON_HELM,
     Weapon::LANCE},
    /* hunter */
    {{240, 200, 160},
     {120, 80, 40},
     {60, 140, 60},
     {40, 90, 40},
     {230, 60, 50},
     Head::HOOD,
     Weapon::BOW},
    /* fighter */
    {{235, 190, 150},
     {110, 60, 30},
     {230, 110, 30},
     {120, 50, 20},
     {220, 30, 30},
     Head::HEADBAND,
     Weapon::FIST},
    /* robot */
    {{190, 200, 210},
     {120, 130, 140},
     {200, 140, 60},
     {110, 80, 40},
     {240, 60, 50},
     Head::ROBOT,
     Weapon::CANNON,
     Build::HUMAN},
    /* ninja */
    {{240, 200, 160},
     {35, 35, 50},
     {45, 45, 70},
     {25, 25, 40},
     {220, 40, 50},
     Head::NINJA,
     Weapon::DAGGER},
    /* ogre */
    {{120, 170, 70},
     {60, 90, 30},
     {140, 90, 50},
     {90, 60, 30},
     {240, 240, 220},
     Head::OGRE,
     Weapon::CLUB,
     Build::BIG},
    /* scientist */
    {{250, 214, 180},
     {230, 230, 230},
     {245, 245, 250},
     {160, 170, 190},
     {80, 220, 120},
     Head::GOGGLES,
     Weapon::FLASK},
    /* lucifer */
    {{225, 200, 215},
     {40, 20, 50},
     {70, 20, 80},
     {30, 10, 40},
     {230, 40, 60},
     Head::DEMON,
     Weapon::ORB,
     Build::SLIM,
     Wings::BAT},
    /* monk */
    {{240, 195, 150},
     {240, 195, 150},
     {240, 150, 40},
     {160, 80, 20},
     {140, 60, 30},
     Head::BALD,
     Weapon::NONE},
    /* gunman */
    {{235, 190, 150},
     {100, 60, 30},
     {180, 140, 80},
     {110, 70, 40},
     {150, 100, 50},
     Head::COWBOY,
     Weapon::GUN},
    /* necromancer */
    {{140, 150, 140},
     {60, 30, 90},
     {70, 40, 100},
     {35, 20, 55},
     {140, 255, 140},
     Head::NECRO_HOOD,
     Weapon::SKULL_STAFF},
    /* pirates */
    {{240, 200, 160},
     {30, 30, 30},
     {190, 40, 50},
     {240, 200, 80},
     {240, 240, 240},
     Head::TRICORN,
     Weapon::CUTLASS},
    /* birdman */
    {{90, 170, 230},
     {40, 110, 200},
     {60, 130, 210},
     {30, 80, 150},
     {250, 200, 40},
     Head::BIRD,
     Weapon::NONE,
     Build::HUMAN,
     Wings::FEATHER},
    /* priest */
    {{250, 214, 180},
     {240, 220, 120},
     {240, 240, 245},
     {200, 170, 60},
     {240, 200, 60},
     Head::MITRE,
     Weapon::CROSS},
    /* cats */
    {{245, 160, 60},
     {245, 160, 60},
     {250, 240, 230},
     {200, 110, 40},
     {255, 150, 170},
     Head::CAT,
     Weapon::CLAW},
    /* swordsman */
    {{250, 214, 180},
     {200, 210, 230},
     {70, 80, 110},
     {40, 45, 70},
     {220, 50, 60},
     Head::BANDANA,
     Weapon::GREATSWORD},
    /* slimeking */
    {{110, 210, 90},
     {110, 210, 90},
     {80, 180, 70},
     {50, 130, 50},
     {250, 210, 40},
     Head::CROWN,
     Weapon::WAND,
     Build::BLOB},
    /* ogre2 */
    {{90, 130, 210},
     {40, 60, 120},
     {60, 60, 70},
     {30, 30, 40},
     {250, 250, 230},
     Head::OGRE,
     Weapon::SPIKED_CLUB,
     Build::BIG},
    /* scientist2 */
    {{250, 214, 180},
     {230, 230, 230},
     {200, 170, 60},
     {120, 100, 40},
     {80, 220, 240},
     Head::GOGGLES,
     Weapon::CANNON,
     Build::MECH},
    /* lucifer2 */
    {{240, 230, 235},
     {230, 230, 240},
     {30, 30, 40},
     {10, 10, 20},
     {200, 30, 40},
     Head::DEMON,
     Weapon::ORB,
     Build::SLIM,
     Wings::BAT},
    /* gentleman */
    {{250, 214, 180},
     {60, 40, 30},
     {40, 40, 50},
     {200, 200, 210},
     {180, 30, 40},
     Head::TOP_HAT,
     Weapon::CANE},
    /* mole */
    {{150, 100, 70},
     {120, 80, 50},
     {110, 90, 140},
     {70, 60, 100},
     {255, 240, 120},
     Head::MINER,
     Weapon::DRILL},
    /* angel */
    {{250, 220, 190},
     {250, 220, 100},
     {245, 245, 255},
     {170, 200, 240},
     {255, 240, 120},
     Head::HALO,
     Weapon::HARP,
     Build::HUMAN,
     Wings::WHITE},
    /* pyrotechnist */
    {{240, 200, 160},
     {220, 90, 30},
     {210, 60, 40},
     {120, 30, 20},
     {255, 160, 30},
     Head::HARDHAT,
     Weapon::TORCH},
    /* frogman */
    {{90, 190, 80},
     {60, 150, 60},
     {60, 150, 200},
     {30, 90, 140},
     {240, 90, 120},
     Head::FROG,
     Weapon::NONE},
    /* princess */
    {{250, 220, 195},
     {250, 190, 80},
     {240, 110, 190},
     {180, 60, 140},
     {120, 220, 255},
     Head::TIARA,
     Weapon::PARASOL},
    /* alien */
    {{160, 220, 170},
     {120, 190, 140},
     {150, 150, 170},
     {90, 90, 110},
     {200, 80, 230},
     Head::ALIEN,
     Weapon::RAYGUN,
     Build::SLIM},
};

// TUCK and CROUCH also shorten the legs by a pixel in drawFigure. The blob reads TUCK as stretched
// and SPREAD as flattened.
enum class Legs { STAND, RUN, TUCK, SPREAD, CROUCH };
enum class Eyes { OPEN, SHUT, CROSS };
enum class Effect { NONE, SPEED, SPARK, SLASH, WARP };

// dx and dy move the whole body, while lean leaves the legs and the lower torso in place. The
// defaults give a plain standing figure.
struct Pose {
    int dx = 0, dy = 0;  // body offset (dy < 0 lifts)
    int lean = 0;        // head and torso shift toward the facing side
    Legs legs = Legs::STAND;
    float arm = -30.0f;  // degrees of the weapon arm, 0 forward, 90 up
    bool reach = false;  // weapon held out at full length
    Eyes eyes = Eyes::OPEN;
    Effect effect = Effect::NONE;
};

// Sizes in pixels. Head, torso and legs are stacked without gaps, so a HUMAN is 7 + 5 + 3 = 15
// rows tall and a MECH 7 + 8 + 5 = 20.
struct Dims {
    int headW, headH, torsoW, torsoH, legH;
};

Dims dimsOf(Build b) {
    switch (b) {
        case Build::BIG:
            return {10, 8, 10, 7, 4};
        case Build::MECH:
            return {8, 7, 12, 8, 5};
        case Build::SLIM:
            return {8, 7, 6, 6, 4};
        case Build::BLOB:
            // drawBlob has its own proportions and does not read these.
            return {12, 0, 0, 0, 0};
        default:
            return {8, 7, 6, 5, 3};
    }
}

// Resolved positions of one pose. ground is the row of the soles, and headLeft already includes
// the lean, so face and headgear need not add it.
struct Frame {
    int cx, ground, torsoTop, headTop, headLeft;
    Dims d;
};

// The wing root (sx, sy) lies near the back of the torso. The triangles run to the left, behind a
// figure that faces right, and drawFigure calls this first so that the body covers the root.
void drawWings(Canvas& c, const Look& L, int sx, int sy, bool up) {
    if (L.wings == Wings::NONE) return;
    // BAT and WHITE have fixed colours, so FEATHER is the one that follows the outfit.
    const Rgba col = L.wings == Wings::BAT     ? Rgba(40, 30, 50)
                     : L.wings == Wings::WHITE ? Rgba(250, 250, 255)
                                               : L.outfit.shade(1.2f);
    // Rows count downwards, so -7 lifts the tip higher than -3. The wings are raised while the
    // body is lifted or tucked.
    const int tip = up ? -7 : -3;
    c.triangle(sx, sy, sx - 8, sy + tip, sx - 3, sy + 5, col);
    c.triangle(sx, sy, sx - 7, sy + tip + 4, sx - 6, sy + 4, col.shade(0.85f));
    if (L.wings == Wings::BAT) {
        c.put(sx - 6, sy + 3, L.accent);
    }
}

// Builds a weapon along an axis that starts at the hand (hx, hy) and points at deg degrees. Parts
// are placed by their distance along it in pixels, so one description serves different arm angles;
// details set with plain x and y offsets stay upright instead.
void drawWeapon(Canvas& c, const Look& L, float hx, float hy, float deg, bool reach) {
    const float a = deg * kPi / 180.0f;
    // The sine is negated because rows grow downwards: at 90 degrees uy is -1, which is up.
    const float ux = std::cos(a), uy = -std::sin(a);
    // Without reach, lengths multiplied by len shrink to 80 percent: a sword tip sits at 6.4
    // pixels instead of 8.
    const float len = reach ? 1.0f : 0.8f;
    // Point at distance t from the hand, rounded to a pixel. A negative t lies behind the hand,
    // which gives poles their lower end.
    auto at = [&](float t) {
        return std::pair<int, int>{static_cast<int>(std::lround(hx + ux * t)),
                                   static_cast<int>(std::lround(hy + uy * t))};
    };
    auto seg = [&](float t0, float t1, Rgba col, int th = 1) {
        auto [x0, y0] = at(t0);
        auto [x1, y1] = at(t1);
        c.line(x0, y0, x1, y1, col, th);
    };
    // Bar at right angles to the axis, reaching half to each side of the point at t. (-uy, ux) is
    // the direction turned a quarter, so a level arm gets a vertical bar.
    auto cross = [&](float t, float half, Rgba col) {
        const float px = -uy, py = ux;
        auto [x, y] = at(t);
        c.line(static_cast<int>(std::lround(x - px * half)),
               static_cast<int>(std::lround(y - py * half)),
               static_cast<int>(std::lround(x + px * half)),
               static_cast<int>(std::lround(y + py * half)), col);
    };
    const Rgba steel(215, 225, 235), wood(140, 90, 50), dark(60, 60, 70), gold(240, 200, 60);
    switch (L.weapon) {
        case Weapon::SWORD:
            seg(0, 1, wood);
            cross(1, 1.5f, gold);
            seg(2, 8 * len, steel, 2);
            break;
        case Weapon::KATANA:
            seg(0, 2, dark);
            seg(2, 10 * len, steel);
            break;
        case Weapon::LANCE:
            seg(-3, 9 * len, wood);
            // The head starts where the shaft ends because both use 9 * len, so the two stay
            // joined with and without reach.
            seg(9 * len, 12 * len, steel, 2);
            break;
        case Weapon::STAFF:
            seg(-4, 7 * len, wood);
            {
                auto [x, y] = at(7 * len + 1);
                // Adding 0.5 puts the disc's centre in the middle of pixel (x, y), since ellipse
                // tests pixel centres. Without it the tip would sit off the shaft's axis.
                c.disc(x + 0.5f, y + 0.5f, 1.8f, L.accent);
            }
            break;
        case Weapon::BOW: {
            // The bow is an arc of radius 4 around the hand, 70 degrees to each side of the aim.
            // The string spans 3.5 to each side, close to the arc's ends at about 3.8.
            for (int t = -70; t <= 70; t += 10) {
                const float b = a + t * kPi / 180.0f;
                c.put(static_cast<int>(std::lround(hx + std::cos(b) * 4)),
                      static_cast<int>(std::lround(hy - std::sin(b) * 4)), wood);
            }
            cross(0.5f, 3.5f, Rgba(230, 230, 230));
            // poseFor sets reach for ACTION cells, so the arrow shows while acting and not while
            // aiming.
            if (reach) seg(0, 7, Rgba(200, 200, 200));
        } break;
        case Weapon::FIST: {
            // The fist moves out by one pixel on reach instead of scaling with len.
            auto [x, y] = at(reach ? 2 : 1);
            c.disc(x + 0.5f, y + 0.5f, 2.0f, L.accent);
        } break;
        case Weapon::CANNON:
            seg(0, 5 * len, dark, 3);
            {
                auto [x, y] = at(5 * len);
                c.put(x, y, L.accent);
            }
            break;
        case Weapon::DAGGER:
            seg(0, 1, dark);
            seg(1, 4, steel);
            break;
        case Weapon::CLUB:
            seg(0, 5 * len, wood, 2);
            {
                // The head's centre lies past the end of the shaft, by 1 pixel at full reach and
                // 0.8 otherwise, and the radius of 2.3 bridges that gap.
                auto [x, y] = at(6 * len);
                c.disc(x + 0.5f, y + 0.5f, 2.3f, wood.shade(0.8f));
            }
            break;
        case Weapon::SPIKED_CLUB:
            seg(0, 6 * len, dark, 2);
            {
                auto [x, y] = at(7 * len);
                c.disc(x + 0.5f, y + 0.5f, 2.5f, Rgba(110, 110, 120));
                // The spikes sit three pixels from the centre on the screen axes and do not turn
                // with the arm. A disc radius of 2.5 leaves them just outside it.
                c.put(x, y - 3, steel);
                c.put(x + 3, y, steel);
                c.put(x - 3, y, steel);
                c.put(x, y + 3, steel);
            }
            break;
        case Weapon::FLASK: {
            auto [x, y] = at(1.5f);
            c.disc(x + 0.5f, y + 1.0f, 2.0f, L.accent);
            // The neck goes straight up from the bottle rather than along the axis, so the flask
            // stays upright when the arm turns.
            c.put(x, y - 2, Rgba(220, 230, 240));
            c.put(x, y - 1, Rgba(220, 230, 240));
        } break;
        case Weapon::ORB: {
            auto [x, y] = at(2);
            c.disc(x + 0.5f, y + 0.5f, 2.2f, L.accent);
            c.put(x, y - 1, Rgba(255, 200, 210));
        } break;
        case Weapon::GUN:
            seg(0, 3, dark, 2);
            {
                auto [x, y] = at(0);
                c.put(x, y + 1, wood);
            }
            break;
        case Weapon::SKULL_STAFF:
            seg(-4, 7 * len, Rgba(80, 60, 60));
            {
                auto [x, y] = at(7 * len + 1);
                c.disc(x + 0.5f, y + 0.5f, 1.8f, Rgba(235, 235, 220));
                c.put(x, y, L.accent);
                c.put(x + 1, y, L.accent);
            }
            break;
        case Weapon::CUTLASS:
            seg(0, 1, gold, 2);
            seg(1, 7 * len, steel, 2);
            break;
        case Weapon::CROSS:
            seg(-3, 7 * len, gold);
            cross(6 * len, 2, gold);
            break;
        case Weapon::CLAW: {
            auto [x, y] = at(2);
            // Three parallel claws, two rows apart. Their tips flip to the left when the arm
            // points backwards, as it does at 140 degrees in the HURT pose.
            for (int k = -1; k <= 1; ++k)
                c.line(x, y + k * 2, x + (ux > 0 ? 3 : -3), y + k * 2 - 1, Rgba(250, 250, 250));
        } break;
        case Weapon::GREATSWORD:
            seg(0, 2, wood, 2);
            cross(2, 2.5f, dark);
            seg(3, 12 * len, steel, 3);
            break;
        case Weapon::WAND:
            seg(0, 4, gold);
            {
                auto [x, y] = at(5);
                c.put(x, y, Rgba(255, 255, 150));
                c.put(x + 1, y, L.accent);
                c.put(x - 1, y, L.accent);
                c.put(x, y + 1, L.accent);
                c.put(x, y - 1, L.accent);
            }
            break;
        case Weapon::CANE:
            seg(0, 6 * len, Rgba(30, 30, 30));
            {
                auto [x, y] = at(6 * len);
                c.put(x, y, Rgba(250, 250, 250));
            }
            break;
        case Weapon::DRILL: {
            auto [x0, y0] = at(0);
            auto [x1, y1] = at(6 * len);
            // Half the width of the drill's base, at right angles to the arm: 2.5 to each side of
            // the hand, tapering to a point at 6 * len.
            const float px = -uy * 2.5f, py = ux * 2.5f;
            c.triangle(x0 + px, y0 + py, x0 - px, y0 - py, x1, y1, Rgba(200, 200, 210));
            seg(1, 3, Rgba(120, 120, 130));
        } break;
        case Weapon::HARP: {
            auto [x, y] = at(1.5f);
            // The harp stays upright too. Its strings fill the inside of the 4 x 5 frame exactly:
            // columns x and x + 1, rows y - 2 to y.
            c.frame(x - 1, y - 3, 4, 5, gold);
            c.line(x, y - 2, x, y, Rgba(250, 250, 250));
            c.line(x + 1, y - 2, x + 1, y, Rgba(250, 250, 250));
        } break;
        case Weapon::TORCH:
            seg(0, 4, wood);
            {
                auto [x, y] = at(5);
                c.disc(x + 0.5f, y + 0.5f, 1.8f, Rgba(255, 140, 30));
                c.put(x, y, Rgba(255, 240, 120));
            }
            break;
        case Weapon::PARASOL:
            seg(-2, 5, wood);
            {
                // Fixed distances, so reach makes no difference to the parasol.
                auto [x, y] = at(6);
                c.disc(x + 0.5f, y + 0.5f, 3.5f, L.outfit.shade(1.2f));
                c.put(x, y, L.accent);
            }
            break;
        case Weapon::RAYGUN:
            seg(0, 3, Rgba(200, 200, 220), 2);
            {
                auto [x, y] = at(3.5f);
                c.put(x, y, L.accent);
            }
            break;
        case Weapon::NONE: {
            // An unarmed character still gets a fist of 2 x 2 skin pixels, one step past the hand.
            auto [x, y] = at(1);
            c.rect(x, y, 2, 2, L.skin);
        } break;
    }
}

// Paints the bare head. drawHeadgear comes afterwards and for some heads, such as ROBOT or NINJA,
// lays a face of its own on top, so there the eyes chosen here are mostly hidden.
void drawFace(Canvas& c, const Look& L, const Frame& f, Eyes eyes) {
    const int hx = f.headLeft, hy = f.headTop, w = f.d.headW, h = f.d.headH;
    // Two overlapping rectangles leave out the four corner pixels, which rounds the head.
    c.rect(hx + 1, hy, w - 2, h, L.skin);
    c.rect(hx, hy + 1, w, h - 2, L.skin);
    // The eyes sit right of the middle because figures face right: on a head 8 wide they are at
    // columns 5 and 7.
    const int ey = hy + h / 2, ex = hx + w / 2 + 1;
    const Rgba eye(30, 30, 40);
    switch (eyes) {
        case Eyes::OPEN:
            c.put(ex, ey, eye);
            c.put(ex + 2, ey, eye);
            break;
        case Eyes::SHUT:
            c.line(ex - 1, ey - 1, ex, ey, eye);
            c.line(ex + 3, ey - 1, ex + 2, ey, eye);
            break;
        case Eyes::CROSS:
            for (int k : {ex - 1, ex + 2}) {
                c.put(k, ey - 1, eye);
                c.put(k + 1, ey, eye);
                c.put(k, ey + 1, eye);
                c.put(k + 1, ey - 1, eye);
                c.put(k, ey, eye);
                c.put(k + 1, ey + 1, eye);
            }
            break;
    }
}

// Draws over the finished face, so a case may hide as much of it as it needs. Negative y offsets
// rise above the head and negative x offsets trail behind it. Offsets built from w and h follow
// the head size of the build; plain numbers do not.
void drawHeadgear(Canvas& c, const Look& L, const Frame& f) {
    const int x = f.headLeft, y = f.headTop, w = f.d.headW, h = f.d.headH;
    const int ey = y + h / 2;
    switch (L.head) {
        case Head::HELM:
            // One row short of the head, which leaves the chin bare below the helmet.
            c.rect(x, y, w, h - 1, L.outfit);
            c.rect(x + w / 2, ey - 1, w / 2, 2, Rgba(30, 30, 40));
            c.rect(x + w / 2 + 1, ey, 1, 1, Rgba(255, 255, 255));
            c.rect(x + 2, y - 3, 3, 3, L.hair);  // plume
            c.put(x + 1, y - 2, L.hair);
            break;
        case Head::WIZARD_HAT:
            // The tip is above the back of the head, at x + 1, so the hat bends backwards. The
            // brim comes next because it has to cover the cone's lower edge.
            c.triangle(x - 2, y + 2, x + w + 1, y + 2, x + 1, y - 8, L.outfit);
            c.rect(x - 2, y + 1, w + 4, 2, L.outfit.shade(0.8f));
            c.put(x + 3, y - 3, L.accent);
            // Hangs one row below the head, over the torso, which is already painted by now.
            c.rect(x + w / 2, y + h - 2, w / 2 + 1, 3, L.hair);  // beard
            break;
        case Head::KABUTO:
            c.rect(x - 1, y - 1, w + 2, 3, L.outfit);
            c.rect(x - 1, y + 2, 2, 4, L.outfit.shade(0.8f));
            c.line(x + 2, y - 1, x, y - 5, L.accent);
            c.line(x + 5, y - 1, x + 7, y - 5, L.accent);
            break;
        case Head::DRAGON_HELM:
            c.rect(x, y, w, 3, L.outfit);
            c.rect(x, y + 3, 2, 3, L.outfit);
            c.line(x + 1, y, x - 2, y - 3, L.accent);
            c.line(x + 3, y, x + 1, y - 4, L.accent);
            c.rect(x + w - 1, y + 2, 2, 1, L.outfit.shade(0.7f));
            break;
        case Head::HOOD:
            c.rect(x - 1, y - 1, w + 1, 3, L.outfit);
            c.rect(x - 1, y + 2, 3, h - 1, L.outfit);
            c.triangle(x - 1, y, x - 4, y + 4, x, y + 3, L.outfit.shade(0.8f));
            c.line(x + 1, y - 1, x - 1, y - 4, L.accent);  // feather
            break;
        case Head::HEADBAND:
            c.rect(x, y, w, 2, L.hair);
            c.put(x + 1, y - 1, L.hair);
            c.put(x + 4, y - 1, L.hair);
            c.put(x + 6, y - 2, L.hair);
            c.rect(x, y + 2, w, 1, L.accent);
            c.line(x - 1, y + 2, x - 3, y + 4, L.accent);
            break;
        case Head::ROBOT:
            // Fills the corners that drawFace left out, which makes the head square.
            c.rect(x, y, w, h, L.skin);
            c.rect(x + 3, ey - 1, w - 3, 2, Rgba(30, 30, 40));
            c.rect(x + w - 3, ey - 1, 2, 2, L.accent);
            c.line(x + 3, y - 1, x + 3, y - 3, L.trim);
            c.put(x + 3, y - 4, L.accent);
            break;
        case Head::NINJA:
            // The mask covers the whole head; a strip of skin is then put back and gets two eyes
            // of its own.
            c.rect(x, y, w, h, L.hair);
            c.rect(x + 2, ey - 1, w - 2, 2, L.skin);
            c.put(x + w - 3, ey - 1, Rgba(30, 30, 40));
            c.put(x + w - 1, ey - 1, Rgba(30, 30, 40));
            c.line(x, y + 2, x - 4, y + 4, L.accent, 1);
            c.line(x, y + 3, x - 3, y + 6, L.accent, 1);
            break;
        case Head::OGRE:
            c.rect(x, y, w, 2, L.hair);
            c.line(x + 1, y, x, y - 3, L.accent);
            c.line(x + w - 2, y, x + w - 1, y - 3, L.accent);
            // Measured from w, so these pixels stay near the front of the 10-wide head that BIG
            // uses.
            c.put(x + w - 2, y + h - 2, L.accent);
            c.put(x + w - 4, y + h - 2, L.accent);
            c.rect(x + w / 2, ey - 2, 4, 1, L.hair.shade(0.6f));  // brow
            break;
        case Head::GOGGLES:
            c.rect(x - 1, y - 1, 4, 4, L.hair);
            c.put(x + 2, y - 2, L.hair);
            c.put(x + 5, y - 2, L.hair);
            c.put(x - 2, y + 1, L.hair);
            c.rect(x, y, w, 1, L.hair);
            // The lenses end one row above the eye row, so open eyes stay visible below them.
            c.rect(x + 3, ey - 2, 2, 2, L.accent);
            c.rect(x + 6, ey - 2, 2, 2, L.accent);
            break;
        case Head::DEMON:
            c.rect(x, y, w, 2, L.hair);
            c.rect(x, y + 2, 2, h - 2, L.hair);
            c.line(x + 1, y, x - 1, y - 3, L.accent);
            c.line(x + w - 2, y, x + w, y - 3, L.accent);
            break;
        case Head::BALD:
            c.put(x + 2, y + 1, Rgba(255, 240, 220));
            c.put(x + 3, y + 1, Rgba(255, 240, 220));
            c.put(x + 1, y + 4, L.trim);
            break;
        case Head::COWBOY:
            c.rect(x - 2, y + 1, w + 4, 1, L.accent);
            c.rect(x + 1, y - 2, w - 2, 3, L.accent);
            c.rect(x + 1, y, w - 2, 1, L.trim.shade(0.6f));
            c.rect(x, y + 2, 2, 3, L.hair);
            break;
        case Head::NECRO_HOOD:
            // Hood first, then a dark hollow over the face, then two accent pixels: each layer has
            // to come after the one it sits on.
            c.rect(x - 1, y - 1, w + 2, h + 1, L.hair);
            c.triangle(x, y - 1, x + 3, y - 5, x + 5, y - 1, L.hair);
            c.rect(x + 2, y + 2, w - 2, h - 3, Rgba(20, 10, 30));
            c.put(x + w - 3, ey, L.accent);
            c.put(x + w - 1, ey, L.accent);
            break;
        case Head::TRICORN:
            c.triangle(x - 2, y + 1, x + w + 2, y + 1, x + w / 2, y - 4, L.hair);
            c.put(x + w / 2, y - 1, Rgba(240, 240, 240));
            c.rect(x + w - 3, ey - 1, 3, 2, Rgba(20, 20, 20));  // eye patch
            c.line(x + 1, ey - 2, x + w - 1, ey - 1, Rgba(20, 20, 20));
            break;
        case Head::BIRD:
            c.rect(x, y, w, h, L.skin);
            c.triangle(x + w - 1, ey - 1, x + w - 1, ey + 2, x + w + 3, ey + 1, L.accent);
            c.line(x + 1, y, x - 1, y - 3, L.hair);
            c.line(x + 3, y, x + 2, y - 3, L.hair);
            c.put(x + w - 3, ey - 1, Rgba(255, 255, 255));
            break;
        case Head::MITRE:
            c.triangle(x, y + 1, x + w, y + 1, x + w / 2, y - 6, Rgba(250, 250, 250));
            c.line(x + w / 2, y - 4, x + w / 2, y, L.accent);
            c.line(x + w / 2 - 1, y - 2, x + w / 2 + 1, y - 2, L.accent);
            c.rect(x, y + 1, 2, 4, L.hair);
            break;
        case Head::CAT:
            c.triangle(x, y + 1, x + 1, y - 3, x + 3, y + 1, L.hair);
            c.triangle(x + w - 4, y + 1, x + w - 2, y - 3, x + w, y + 1, L.hair);
            c.put(x + 1, y - 1, L.accent);
            c.put(x + w - 2, y - 1, L.accent);
            c.put(x + w - 1, ey + 1, L.accent);  // nose
            c.line(x + w - 2, ey + 2, x + w + 1, ey + 2, Rgba(60, 40, 30));
            break;
        case Head::BANDANA:
            c.rect(x, y, w, 2, L.accent);
            c.line(x, y + 1, x - 3, y + 3, L.accent);
            c.rect(x - 1, y + 2, 2, h - 1, L.hair);
            c.put(x + 2, y - 1, L.hair);
            c.put(x + 5, y - 1, L.hair);
            break;
        case Head::CROWN:
            break;  // the blob build draws its own crown
        case Head::TOP_HAT:
            c.rect(x - 1, y, w + 2, 1, L.outfit);
            c.rect(x + 1, y - 5, w - 2, 5, L.outfit);
            c.rect(x + 1, y - 2, w - 2, 1, L.accent);
            c.ring(x + w - 2.5f, ey + 0.5f, 1.6f, 1, Rgba(240, 220, 120));  // monocle
            c.line(x + 3, y + h - 2, x + w - 1, y + h - 2, L.hair);         // moustache
            break;
        case Head::MINER:
            c.rect(x, y - 1, w, 3, Rgba(240, 200, 40));
            c.rect(x + w - 2, y, 2, 2, L.accent);
            c.put(x + w, y, Rgba(255, 255, 200));
            c.rect(x + w - 2, ey + 1, 3, 2, Rgba(250, 150, 170));  // nose
            break;
        case Head::HALO:
            c.ring(x + w / 2.0f, y - 2.5f, 3.0f, 1.0f, L.accent);
            c.rect(x, y, w, 2, L.hair);
            c.rect(x, y + 2, 2, h - 1, L.hair);
            break;
        case Head::HARDHAT:
            c.rect(x - 1, y - 1, w + 2, 3, L.outfit);
            c.rect(x + 1, y - 2, w - 2, 1, L.outfit);
            c.rect(x, y + 2, w, 1, Rgba(60, 60, 60));
            c.rect(x + w - 4, y + 2, 3, 2, Rgba(120, 200, 255));  // goggles
            break;
        case Head::FROG:
            // Skin goes over the eyes from drawFace, since the frog's own sit in two bumps on top
            // of the head. The bumps are centred at y + 0.5 with radius 2, so they rise above it.
            c.rect(x, y + 1, w, h - 1, L.skin);
            c.disc(x + w - 5.5f, y + 0.5f, 2.0f, L.skin);
            c.disc(x + w - 1.5f, y + 0.5f, 2.0f, L.skin);
            c.put(x + w - 5, y, Rgba(20, 20, 20));
            c.put(x + w - 1, y, Rgba(20, 20, 20));
            c.line(x + 2, ey + 2, x + w, ey + 2, L.accent);
            break;
        case Head::TIARA:
            c.rect(x - 1, y, w + 1, 2, L.hair);
            c.rect(x - 1, y + 2, 3, h + 2, L.hair);
            c.put(x + 2, y - 1, L.accent);
            c.put(x + 4, y - 2, L.accent);
            c.put(x + 6, y - 1, L.accent);
            c.put(x + 4, y - 1, Rgba(120, 200, 255));
            break;
        case Head::ALIEN:
            // The skull is one pixel wider than the head on each side and also rises above it. It
            // paints over the normal face, and the large dark eyes then take its place.
            c.ellipse(x + w / 2.0f, y + 2.0f, w / 2.0f + 1, h / 2.0f + 2, L.skin);
            c.ellipse(x + w - 3.0f, ey + 0.5f, 1.5f, 2.0f, Rgba(20, 20, 30));
            c.ellipse(x + w - 6.0f, ey + 0.5f, 1.2f, 2.0f, Rgba(20, 20, 30));
            c.line(x + 2, y - 2, x, y - 6, L.hair);
            c.put(x, y - 7, L.accent);
            break;
    }
}

// Draws the whole BLOB figure: body, crown, face and weapon. It reads the same Pose as the jointed
// figures but has no legs, so that field acts as a squash setting.
void drawBlob(Canvas& c, const Look& L, const Pose& p) {
    const float cx = 16.0f + p.dx, ground = 31.0f + p.dy;
    // Stretching keeps the area, as rx * ry stays 8.5 * 7 = 59.5. TUCK gives about 7.4 by 8.05 and
    // SPREAD 10 by 5.95; other stances leave it at 8.5 by 7.
    const float squash = p.legs == Legs::TUCK ? 1.15f : p.legs == Legs::SPREAD ? 0.85f : 1.0f;
    const float rx = 8.5f / squash, ry = 7.0f * squash;
    // The centre is placed so that the lowest point is ground + 1, the bottom edge of the ground
    // row, whatever the squash.
    c.ellipse(cx + p.lean, ground - ry + 1, rx, ry, L.skin);
    c.ellipse(cx + p.lean - 2, ground - ry - 2, 2.5f, 1.5f, L.skin.shade(1.4f));
    // crown
    const int top = static_cast<int>(ground - 2 * ry);
    // Left end of a crown seven pixels wide, three to each side of the centre column. Its height
    // comes from top, so it follows the squash.
    const int kx = static_cast<int>(cx) - 3 + p.lean;
    c.rect(kx, top - 1, 7, 2, L.accent);
    for (int k = 0; k < 3; ++k)
        c.put(kx + k * 3, top - 3, L.accent), c.put(kx + k * 3, top - 2, L.accent);
    c.put(kx + 3, top - 1, Rgba(230, 40, 60));
    // Eyes, mouth and weapon are all placed from this row, which depends on ry, so they move with
    // the squash as well.
    const int ey = static_cast<int>(ground - ry);
    const int ex = static_cast<int>(cx) + 2 + p.lean;
    const Rgba eye(20, 40, 20);
    if (p.eyes == Eyes::OPEN) {
        c.rect(ex, ey - 1, 1, 2, eye);
        c.rect(ex + 3, ey - 1, 1, 2, eye);
    } else if (p.eyes == Eyes::SHUT) {
        c.line(ex - 1, ey - 1, ex, ey, eye);
        c.line(ex + 4, ey - 1, ex + 3, ey, eye);
    } else {
        c.line(ex - 1, ey - 1, ex + 1, ey + 1, eye);
        c.line(ex - 1, ey + 1, ex + 1, ey - 1, eye);
        c.line(ex + 2, ey - 1, ex + 4, ey + 1, eye);
        c.line(ex + 2, ey + 1, ex + 4, ey - 1, eye);
    }
    c.line(ex, ey + 3, ex + 3, ey + 3, eye);
    const float a = p.arm * kPi / 180.0f;
    // There is no arm to draw, so the hand is set two pixels from a point near the blob's right
    // side, in the direction of p.arm.
    drawWeapon(c, L, cx + p.lean + 6 + std::cos(a) * 2, ey + 2 - std::sin(a) * 2, p.arm, p.reach);
}

// Paints from back to front: wings, legs, torso, details, face, headgear, arm, weapon and hand.
// put overwrites what is below, so changing the order changes what covers what. Positions are
// worked out from the ground up: a standing HUMAN has its soles on row 31, torsoTop at 31 - 3 - 5
// + 1 = 24 and headTop at 17.
void drawFigure(Canvas& c, const Look& L, const Pose& p) {
    if (L.build == Build::BLOB) {
        drawBlob(c, L, p);
        return;
    }
    const Dims d = dimsOf(L.build);
    Frame f;
    f.d = d;
    f.cx = 16 + p.dx;
    f.ground = 31 + p.dy;
    // Shorter legs on the same ground row lower the torso and head by one pixel, which reads as
    // bent knees.
    const int legH = p.legs == Legs::TUCK || p.legs == Legs::CROUCH ? d.legH - 1 : d.legH;
    f.torsoTop = f.ground - legH - d.torsoH + 1;
    f.headTop = f.torsoTop - d.headH;
    // The lean moves the head here. The torso's upper rows get the same shift further down, so the
    // neck stays joined.
    f.headLeft = f.cx - d.headW / 2 + p.lean;
    const int tl = f.cx - d.torsoW / 2;
    const Rgba shoe = L.trim.shade(0.6f);
    const Rgba legCol = L.build == Build::MECH ? Rgba(110, 110, 120) : L.trim;

    drawWings(c, L, tl + 1 + p.lean, f.torsoTop + 1, p.dy < 0 || p.legs == Legs::TUCK);
    // legs
    const int lw = L.build == Build::BIG || L.build == Build::MECH ? 3 : 2;
    // bottom is inclusive. The shoe is a pixel wider than the leg on the right, which points the
    // toes the way the figure faces.
    auto leg = [&](int x, int top, int bottom) {
        c.rect(x, top, lw, bottom - top + 1, legCol);
        c.rect(x, bottom, lw + 1, 1, shoe);
    };
    const int legTop = f.ground - legH + 1;
    switch (p.legs) {
        case Legs::STAND:
            leg(tl, legTop, f.ground);
            leg(tl + d.torsoW - lw, legTop, f.ground);
            break;
        // The legs part by two pixels each way and the rear foot is one row off the ground, as in
        // a stride.
        case Legs::RUN:
            leg(tl - 2, legTop, f.ground - 1);
            leg(tl + d.torsoW - lw + 2, legTop, f.ground);
            break;
        // Both feet leave the ground row and the front leg starts a row higher. On a HUMAN, with
        // legH down to 2, the rear leg is one row tall and the front one two.
        case Legs::TUCK:
            leg(tl + 1, legTop, f.ground - 1);
            leg(tl + d.torsoW - lw + 1, legTop - 1, f.ground - 1);
            break;
        case Legs::SPREAD:
        // Same stance as SPREAD; the crouch itself comes from the shorter legH above.
        case Legs::CROUCH:
            leg(tl - 1, legTop, f.ground);
            leg(tl + d.torsoW - lw + 1, legTop, f.ground);
            break;
    }
    // torso, the top rows shifted with the lean
    for (int row = 0; row < d.torsoH; ++row) {
        // Half the rows, rounded down, move with the lean: 2 of 5 on a HUMAN. The rest stay over
        // the legs, so the figure bends at the waist instead of sliding.
        const int shift = row < d.torsoH / 2 ? p.lean : 0;
        c.rect(tl + shift, f.torsoTop + row, d.torsoW, 1, L.outfit);
    }
    // The belt lies in the part that does not lean, so it takes no shift.
    c.rect(tl, f.torsoTop + d.torsoH - 2, d.torsoW, 1, L.trim);
    if (L.head == Head::TIARA) {  // a skirt that flares
        // Two rows from the last torso row down, so it also covers the top of the legs and has to
        // come after them.
        c.rect(tl - 1, f.torsoTop + d.torsoH - 1, d.torsoW + 2, 2, L.outfit);
    }
    // The tail starts at the hip and goes up behind the back, left of the torso.
    if (L.head == Head::CAT)
        c.line(tl - 1, f.torsoTop + d.torsoH - 1, tl - 3, f.torsoTop + 1, L.hair);
    if (L.head == Head::MITRE) c.rect(tl + d.torsoW / 2, f.torsoTop + 1, 1, 3, L.accent);
    if (L.head == Head::BALD) {
        // Beads on every other pixel of the top torso row. That row leans, so they add the same
        // shift.
        for (int k = 0; k < d.torsoW; k += 2) c.put(tl + k + p.lean, f.torsoTop, L.accent);
    }
    // The dome is opaque, so it must be down before drawFace or it would hide the head.
    if (L.build == Build::MECH) {
        c.rect(tl + 2, f.torsoTop + 2, d.torsoW - 4, 3, L.trim);
        c.rect(tl + d.torsoW / 2, f.torsoTop + 3, 2, 1, L.accent);
        // a glass dome for the pilot's head
        c.ellipse(f.headLeft + d.headW / 2.0f, f.headTop + d.headH / 2.0f + 0.5f,
                  d.headW / 2.0f + 1.5f, d.headH / 2.0f + 1.5f, Rgba(170, 230, 250, 255));
    }
    drawFace(c, L, f, p.eyes);
    drawHeadgear(c, L, f);
    // weapon arm
    const float a = p.arm * kPi / 180.0f;
    // The shoulder is near the front edge of the torso, and the hand three pixels from it along
    // the arm angle. On a standing HUMAN the shoulder is at x 17, so a level arm puts the hand at
    // 20.
    const float sx = tl + d.torsoW - 2 + p.lean, sy = f.torsoTop + 1;
    const float hx = sx + std::cos(a) * 3, hy = sy - std::sin(a) * 3;
    c.line(static_cast<int>(sx), static_cast<int>(sy), static_cast<int>(std::lround(hx)),
           static_cast<int>(std::lround(hy)), L.outfit.shade(0.85f), 2);
    // The weapon goes over the arm and the skin pixel over the weapon, so the hand seems to close
    // around the grip.
    drawWeapon(c, L, hx, hy, p.arm, p.reach);
    c.put(static_cast<int>(std::lround(hx)), static_cast<int>(std::lround(hy)), L.skin);
}

// Runs on the outlined figure, so the effects themselves get no ink edge. SPARK and SLASH use
// p.arm and therefore point where the weapon points.
void drawEffect(Canvas& c, const Look& L, const Pose& p) {
    const float a = p.arm * kPi / 180.0f;
    switch (p.effect) {
        case Effect::SPEED:
            // Three streaks behind the figure, on rows 18, 22 and 26 when dy is 0, each a pixel
            // shorter than the one above.
            for (int k = 0; k < 3; ++k)
                c.line(2, 18 + k * 4 + p.dy, 7 - k, 18 + k * 4 + p.dy, Rgba(255, 255, 255, 200));
            break;
        case Effect::SPARK: {
            // The spark's centre lies ten pixels along the arm direction from a point in front of
            // the body that moves with dx and dy.
            const int x = static_cast<int>(std::lround(20 + p.dx + std::cos(a) * 10));
            const int y = static_cast<int>(std::lround(24 + p.dy - std::sin(a) * 10));
            c.put(x, y, Rgba(255, 255, 220));
            c.put(x - 1, y, L.accent);
            c.put(x + 1, y, L.accent);
            c.put(x, y - 1, L.accent);
            c.put(x, y + 1, L.accent);
        } break;
        case Effect::SLASH:
            // An arc of radius 12 swept across the aim, from -50 to 46 degrees in steps of 6.
            // blend lets the figure show through where the arc crosses it.
            for (int t = -50; t <= 50; t += 6) {
                const float b = a + t * kPi / 180.0f;
                c.blend(static_cast<int>(std::lround(18 + p.dx + std::cos(b) * 12)),
                        static_cast<int>(std::lround(23 + p.dy - std::sin(b) * 12)),
                        Rgba(255, 255, 255, 190));
            }
            break;
        case Effect::WARP:
            // Starting at y & 1 picks a checkerboard, whose painted pixels, ink included, drop to
            // alpha 110. This needs put, as blend would mix with the old opaque pixel and leave it
            // opaque. get is absolute and put relative; they agree because the scratch canvas has
            // no origin or mirror set.
            for (int y = 0; y < kCell; ++y)
                for (int x = (y & 1); x < kCell; x += 2)
                    if (c.get(x, y).a) c.put(x, y, c.get(x, y).withAlpha(110));
            c.put(6, 10, Rgba(255, 255, 255));
            c.put(25, 14, Rgba(255, 255, 255));
            c.put(9, 26, L.accent);
            break;
        case Effect::NONE:
            break;
    }
}

// Arm angle for each band, from steeply up at 0 through level at 2 to steeply down at 4.
constexpr float kBandAngle[5] = {75, 40, 0, -40, -75};

// Decides two things in poseFor: how the weapon is held when idle, and whether an action shows a
// slash or a spark. Bare hands count as melee.
bool melee(Weapon w) {
    switch (w) {
        case Weapon::SWORD:
        case Weapon::KATANA:
        case Weapon::LANCE:
        case Weapon::FIST:
        case Weapon::DAGGER:
        case Weapon::CLUB:
        case Weapon::CUTLASS:
        case Weapon::CLAW:
        case Weapon::GREATSWORD:
        case Weapon::SPIKED_CLUB:
        case Weapon::CANE:
        case Weapon::DRILL:
        case Weapon::NONE:
            return true;
        default:
            return false;
    }
}

// Turns one sheet cell into a Pose. Fields that a role leaves alone keep their defaults. The band
// matters for AIM and ACTION cells, the type and frame for ACTION cells.
Pose poseFor(const Look& L, const SheetLayout::Cell& cell) {
    using R = SheetLayout::Role;
    Pose p;
    // Keeps the index inside the five entries of kBandAngle whatever the cell holds.
    const int band = std::clamp(cell.band, 0, 4);
    switch (cell.role) {
        case R::IDLE:
            // Melee weapons hang down in front; the others are held up.
            p.arm = melee(L.weapon) ? -35.0f : 70.0f;
            break;
        case R::HURT:
            // The body is knocked away from the side it faces, and the arm at 140 degrees flies up
            // and behind.
            p.dx = -2;
            p.lean = -1;
            p.arm = 140;
            p.eyes = Eyes::SHUT;
            p.legs = Legs::SPREAD;
            break;
        case R::DEAD:
            p.eyes = Eyes::CROSS;
            // Posed standing, with the arm close to the body; renderCell turns the result to the
            // ground.
            p.arm = -80;
            break;
        case R::AIM:
            // Pulled back like a sling: weight on the back foot, weapon toward the band.
            p.arm = kBandAngle[band];
            p.lean = band == 0 ? -1 : band == 1 ? 0 : 1;  // back for high shots, forward for low
            p.dx = -1;
            // Lower bands bring the body down: standing for the two high ones, feet apart when
            // level, crouched for the two low ones.
            p.legs = band >= 3 ? Legs::CROUCH : band == 2 ? Legs::SPREAD : Legs::STAND;
            break;
        case R::ACTION:
            // A non-zero frame swings the arm 25 degrees lower, so a level attack goes from 0 to
            // -25. A slash or spark follows because it reads the same angle.
            p.arm = kBandAngle[band] + (cell.frame ? -25.0f : 0.0f);
            p.reach = true;
            switch (cell.type) {
                case ActionInfoData::ACTION_JUMP:
                    p.dy = -3;
                    p.legs = Legs::TUCK;
                    p.effect = melee(L.weapon) ? Effect::SLASH : Effect::SPARK;
                    break;
                case ActionInfoData::ACTION_DASH:
                    p.dx = 2;
                    p.lean = 1;
                    p.legs = Legs::RUN;
                    p.effect = Effect::SPEED;
                    break;
                // The legs stay at STAND, so with dy at -2 the figure hovers.
                case ActionInfoData::ACTION_WARP:
                    p.dy = -2;
                    p.effect = Effect::WARP;
                    break;
                default:
                    p.legs = Legs::SPREAD;
                    p.effect = melee(L.weapon) ? Effect::SLASH : Effect::SPARK;
                    break;
            }
            // A dash alternates between a stride and a plain stand; the other stances are the same
            // in both frames.
            if (cell.frame) p.legs = p.legs == Legs::RUN ? Legs::STAND : p.legs;
            break;
    }
    return p;
}

// Ids start at 1 and the table at 0. Ids out of range are clamped, so 0 shows the first look and
// 31 the last.
const Look& lookOf(CHARA_ID id) {
    const int i = std::clamp(static_cast<int>(id), 1, 30) - 1;
    return kLooks[i];
}

// Draws the figure into a 32 x 32 scratch cell (lying down for the fallen pose).
Canvas renderCell(CHARA_ID id, const SheetLayout::Cell& cell) {
    const Look& L = lookOf(id);
    const Pose p = poseFor(L, cell);
    Canvas scratch(kCell, kCell);
    drawFigure(scratch, L, p);
    // The outline goes before the effect, or sparks and streaks would be outlined as if they were
    // body parts.
    scratch.outline(kInk);
    // The ink is already there and is tinted as well: its red channel goes from 22 to 22 * 0.65 +
    // 255 * 0.35, about 104.
    if (cell.role == SheetLayout::Role::HURT) scratch.tint(Rgba(255, 90, 90), 0.35f);
    drawEffect(scratch, L, p);
    if (cell.role != SheetLayout::Role::DEAD) return scratch;
    // Fallen: turned a quarter on its back, resting on the ground line.
    Canvas lying(kCell, kCell);
    int minY = kCell;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (scratch.get(x, y).a) minY = std::min(minY, kCell - 1 - x);
    (void)minY;
    // Lowest row the turned figure would reach. The quarter turn sends column x to row 31 - x, so
    // the leftmost pixel ends up lowest.
    int maxNewY = 0;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x)
            if (scratch.get(x, y).a) maxNewY = std::max(maxNewY, kCell - 1 - x);
    // Drops the figure onto row 31: if its leftmost column is 9, the lowest turned row is 22 and
    // the shift is 9.
    const int shift = kCell - 1 - maxNewY;
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const Rgba px = scratch.get(x, y);
            // Old rows become columns, so the head lies on the left, and the front of the body
            // ends up on top.
            if (px.a) lying.put(y, kCell - 1 - x + shift, px);
        }
    return lying;
}

}  // namespace

// Blends the rendered cell in with its corner at (x, y), so what is already on the canvas stays
// where the cell is transparent. The canvas's origin, clip and mirror apply.
void CharaArt::drawCell(Canvas& canvas, int x, int y, CHARA_ID id, const SheetLayout::Cell& cell) {
    canvas.blit(renderCell(id, cell), x, y);
}

// Makes a sheet big enough for the highest cell number and fills the cells that the kind lists;
// the others stay transparent. kind.columns must not be zero, as it is a divisor here.
Canvas CharaArt::drawSheet(const SheetLayout::Kind& kind) {
    const int cells = kind.picNo + kind.highestOffset() + 1;
    // Rounds up to whole rows: 45 cells in 10 columns need (45 + 9) / 10 = 5.
    const int rows = (cells + kind.columns - 1) / kind.columns;
    Canvas sheet(kind.columns * kind.cellSize, rows * kind.cellSize);
    for (const SheetLayout::Cell& cell : kind.cells) {
        // Cells are numbered along the rows from the top-left corner, so number 23 with 10 columns
        // lands in column 3 of row 2, counting from 0.
        const int n = kind.picNo + cell.offset;
        drawCell(sheet, (n % kind.columns) * kind.cellSize, (n / kind.columns) * kind.cellSize,
                 kind.id, cell);
    }
    return sheet;
}

// Draws a 20 x 20 portrait cut from the idle cell, so it matches the look on the sheet. A locked
// one keeps its shape but loses its colours and gets a padlock.
void CharaArt::drawIcon(Canvas& canvas, int x, int y, CHARA_ID id, bool open) {
    // Setting the role is enough, because the IDLE pose does not depend on type, frame or band.
    SheetLayout::Cell idle;
    idle.role = SheetLayout::Role::IDLE;
    const Canvas full = renderCell(id, idle);
    // The portrait is the upper body: find the top of the figure and take 20 rows from it.
    int top = kCell;
    // The outer test on top stops the scan at the first row with a painted pixel.
    for (int yy = 0; yy < kCell && top == kCell; ++yy)
        for (int xx = 0; xx < kCell; ++xx)
            if (full.get(xx, yy).a) {
                top = yy;
                break;
            }
    // Leaves one row free above the figure and caps the start at 12, so a short figure does not
    // push the crop past the cell. The knight's plume and its ink begin at row 13, which gives 12.
    top = std::clamp(top - 1, 0, kCell - 20);
    const Rgba back = open ? Rgba(250, 236, 200) : Rgba(125, 125, 138);
    // Fills the 18 x 18 inside; frame then takes the outer ring of pixels.
    canvas.rect(x + 1, y + 1, 18, 18, back);
    canvas.frame(x, y, 20, 20, open ? Rgba(200, 150, 60) : Rgba(50, 50, 60));
    for (int yy = 0; yy < 18; ++yy)
        for (int xx = 0; xx < 18; ++xx) {
            // Columns 7 to 24 of the cell, roughly centred on the body's column 16.
            Rgba px = full.get(xx + 7, yy + top);
            if (!px.a) continue;
            if (!open) px = Rgba(40, 40, 48);  // a silhouette until it is unlocked
            canvas.put(x + 1 + xx, y + 1 + yy, px);
        }
    if (!open) {
        // padlock
        canvas.ring(x + 14.5f, y + 12.5f, 2.5f, 1, Rgba(220, 220, 230));
        // Covers the lower half of the ring, which leaves a shackle showing above the lock.
        canvas.rect(x + 11, y + 13, 7, 5, Rgba(240, 200, 60));
        canvas.put(x + 14, y + 15, Rgba(60, 40, 10));
    }
}
