// The parameter table: one row per entity kind, written as the fields in which
// it differs from the default row. It holds no state and must not allocate or
// copy strings: every entity initialisation, each projectile launch included,
// comes through here.
#include "Master/CharaParamMaster.h"

#include "engine/Log.h"

namespace {

// The rows store this pointer as it stands, so the text must outlive each record that is filled
// in. A string literal does, as it lasts for the whole run; a path built in a local buffer would
// leave the records pointing at dead memory. Nine projectile rows use it. A row that does not
// assign hitSound keeps what the reset gives.
const char* const kHitNormal2 = "snd_ogg/hit_normal2.ogg";

// Every character sheet has the same layout: cell 1 idle, 2 damaged, 3 dead,
// 4 to 8 the five aiming poses, action poses from 9 on.
void setPlayerSheet(CharaParamData* out, const char* picFile) {
    // The helper does not check `out`. It relies on the caller having ruled out a null pointer and
    // having reset the record first, since a later reset would wipe what is written here. It fills
    // only the seven sheet fields, so body, life and movement values can be written before or
    // after it within a row.
    out->picFile = picFile;
    out->picSize = 32;
    // Eight cells of 32 make a sheet row 256 wide. All 30 character rows share these numbers
    // through this helper, so a picture drawn with another cell size or column count needs its own
    // values written after the call, not a change here.
    out->picColumns = 8;
    out->picNo = 0;
    // Both offsets count from picNo. With a base of 0 they equal the cell numbers themselves: 0 +
    // 2 = 2 for damaged and 0 + 3 = 3 for dead. If the base ever moves, the offsets stay as they
    // are. Characters have separate cells for the two states, while each enemy row gives both
    // states the same offset.
    out->damagePicOffset = 2;
    out->deathPicOffset = 3;
    // This is the one place in the table that writes the flag. Enemy and projectile rows leave it
    // to the reset, so a new character row that skips this helper would also lose its aiming poses
    // unless the reset turns them on.
    out->useAimPoses = true;
}

}  // namespace

// The record is built in two layers: a reset writes the default row, then one case overwrites the
// fields in which that kind differs. A field missing from a case is therefore a deliberate use of
// the default, and changing a default changes each row that omits the field. The result depends on
// `id` alone, so a second call with the same id gives the same record, whatever it held before.
void CharaParamMaster::setCharaParamData(CHARA_ID id, CharaParamData* out) {
    // The test has to come before the reset, because calling a member function through a null
    // pointer is undefined behaviour. As the method returns nothing, the log line is the only sign
    // of the failure that the caller gets.
    if (out == nullptr) {
        // A caller bug, not a table case: say so and leave everything untouched.
        engine::logError("%s: no record to fill for CHARA_ID (%d); nothing written.", __func__,
                         static_cast<int>(id));
        return;
    }
    // The reset must stay ahead of the switch, since no row writes all the fields. Take a record
    // last filled for CHARA_ROBOT and now reused for CHARA_KNIGHT: that row assigns no gravity,
    // bulletInterval or start angles, so without the reset the knight would keep 0.3, 32 and the
    // angles 70, 23, -23, -75.
    out->initCharaParamData();
    // There are 127 rows: 30 characters, 46 for the target and the enemies, and 51 projectiles and
    // effects. Each must end in break. If the knight's were dropped, control would run on into the
    // wizard's row and leave a knight with the wizard's picture, a life of 4 and two air jumps.
    switch (id) {
        case CHARA_KNIGHT:
            setPlayerSheet(out, "img/chara_knight.png");
            // A short row leans on the defaults. Knight, monk and swordsman give no gravity,
            // bulletInterval or start angles, so an edit to one of those defaults changes how all
            // three play, although nothing in their rows has moved.
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->airJumpMax = 1;
            break;
        case CHARA_WIZARD:
            setPlayerSheet(out, "img/chara_wizard.png");
            out->maxLife = 4;
            out->bodySize = 20;
            out->bodyHeight = 24;
            out->gravity = 0.1f;
            out->airJumpMax = 2;
            out->bulletInterval = 20;
            // The four angles fall from first to last, here 75, 23, -23, -67, and every other call
            // in the table keeps that order. Four falling values are what it takes to divide the
            // aim into five bands, the number of aiming poses on a character sheet. A new row
            // should keep them strictly falling, as two equal or swapped values leave no room
            // between them for a band.
            out->setStartAngle(75, 23, -23, -67);
            break;
        case CHARA_SAMURAI:
            setPlayerSheet(out, "img/chara_samurai.png");
            out->maxLife = 6;
            out->bodySize = 20;
            out->bodyHeight = 26;
            out->gravity = 0.25f;
            out->airJumpMax = 1;
            out->setStartAngle(67, 20, -23, -67);
            break;
        case CHARA_DRAGOON:
            setPlayerSheet(out, "img/chara_dragoon.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.15f;
            // Gravity and air jumps are tuned together. Here 0.15 goes with three jumps, while the
            // robot's 0.3 goes with one, so changing either number alone shifts how long a
            // character can stay up.
            out->airJumpMax = 3;
            // The middle pair sits higher than in most rows. The span from 38 down to 10 is 28
            // wide and wholly above zero, where the common 23 to -23 is 46 wide and centred on it.
            // A level aim of 0 therefore falls between the third and fourth angles here, but
            // between the second and third in the common setting.
            out->setStartAngle(70, 38, 10, -67);
            break;
        case CHARA_HUNTER:
            setPlayerSheet(out, "img/chara_hunter.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.15f;
            out->airJumpMax = 1;
            out->bulletInterval = 20;
            out->setStartAngle(70, 23, -23, -67);
            break;
        case CHARA_FIGHTER:
            setPlayerSheet(out, "img/chara_fighter.png");
            out->maxLife = 8;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.25f;
            out->airJumpMax = 1;
            out->setStartAngle(70, 23, -23, -67);
            break;
        case CHARA_ROBOT:
            setPlayerSheet(out, "img/chara_robot.png");
            out->maxLife = 8;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.3f;
            out->airJumpMax = 1;
            out->bulletInterval = 32;
            out->setStartAngle(70, 23, -23, -75);
            break;
        case CHARA_NINJA:
            setPlayerSheet(out, "img/chara_ninja.png");
            out->maxLife = 4;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->gravity = 0.15f;
            // Four air jumps and the small 16 by 20 body are set against a life of 4, half that of
            // the robot or the ogre. These values balance one another, so raising the life alone
            // would remove the cost of the others.
            out->airJumpMax = 4;
            out->bulletInterval = 20;
            out->setStartAngle(70, 23, -23, -67);
            break;
        case CHARA_OGRE:
            setPlayerSheet(out, "img/chara_ogre.png");
            out->maxLife = 8;
            out->bodySize = 22;
            out->bodyHeight = 24;
            out->gravity = 0.3f;
            // This row assigns no airJumpMax, and neither do the scientist, mole and frogman rows.
            // Their number of air jumps is whatever the reset writes, so a change to that default
            // reaches these four characters first.
            out->setStartAngle(74, 40, -25, -70);
            break;
        case CHARA_SCIENTIST:
            setPlayerSheet(out, "img/chara_scientist.png");
            out->maxLife = 6;
            out->bodySize = 22;
            out->bodyHeight = 32;
            // At 0.05 the pull is a sixth of the robot's 0.3. The slow fall makes up for the
            // missing airJumpMax in this row, which leaves the jump count at its default.
            out->gravity = 0.05f;
            out->setStartAngle(60, 25, -25, -64);
            break;
        case CHARA_LUCIFER:
            setPlayerSheet(out, "img/chara_lucifer.png");
            out->maxLife = 8;
            out->bodySize = 20;
            out->bodyHeight = 30;
            out->gravity = 0.05f;
            out->airJumpMax = 5;
            out->setStartAngle(65, 25, -10, -67);
            break;
        case CHARA_MONK:
            setPlayerSheet(out, "img/chara_monk.png");
            out->maxLife = 8;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->airJumpMax = 2;
            break;
        case CHARA_GUNMAN:
            setPlayerSheet(out, "img/chara_gunman.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->airJumpMax = 1;
            out->bulletInterval = 30;
            out->setStartAngle(75, 23, -23, -60);
            break;
        case CHARA_NECROMANCER:
            setPlayerSheet(out, "img/chara_necromancer.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->gravity = 0.1f;
            out->airJumpMax = 2;
            // The interval is far above the 20 to 32 used by wizard, hunter, robot, ninja and
            // gunman. At 130 it is more than six times the wizard's 20, so it has to be weighed
            // against what the projectile does and not against those rows.
            out->bulletInterval = 130;
            break;
        case CHARA_PIRATES:
            setPlayerSheet(out, "img/chara_pirates.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->airJumpMax = 2;
            out->setStartAngle(67, 23, -15, -67);
            break;
        case CHARA_BIRDMAN:
            setPlayerSheet(out, "img/chara_birdman.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 24;
            out->gravity = 0.1f;
            out->airJumpMax = 6;
            break;
        case CHARA_PRIEST:
            setPlayerSheet(out, "img/chara_priest.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->gravity = 0.15f;
            out->airJumpMax = 1;
            out->bulletInterval = 20;
            break;
        case CHARA_CATS:
            setPlayerSheet(out, "img/chara_cats.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 22;
            out->gravity = 0.3f;
            out->airJumpMax = 2;
            break;
        case CHARA_SWORDSMAN:
            setPlayerSheet(out, "img/chara_swordsman.png");
            out->maxLife = 6;
            out->bodySize = 16;
            out->bodyHeight = 20;
            out->airJumpMax = 1;
            break;
        case CHARA_SLIMEKING:
            setPlayerSheet(out, "img/chara_slimeking.png");
            out->maxLife = 8;
            // The body is given separately from the picture, so it may be as large as the drawing
            // needs. This one takes 26 of the 32 in a cell in both directions. Changing picSize
            // does not scale it; the two numbers have to be adjusted by hand.
            out->bodySize = 26;
            out->bodyHeight = 26;
            out->gravity = 0.15f;
            out->airJumpMax = 1;
            out->bulletInterval = 50;
            break;
        case CHARA_OGRE2:
            setPlayerSheet(out, "img/chara_ogre2.png");
            out->maxLife = 6;
            out->bodySize = 22;
            out->bodyHeight = 24;
            out->gravity = 0.3f;
            out->airJumpMax = 1;
            // This is the longest interval in the table: 300 is twelve times the alien's 25. It
            // also sets this row apart from CHARA_OGRE, which assigns no interval and so keeps the
            // default, has a life of 8 instead of 6, and uses -70 instead of -60 as its last
            // angle.
            out->bulletInterval = 300;
            out->setStartAngle(74, 40, -25, -60);
            break;
        case CHARA_SCIENTIST2:
            setPlayerSheet(out, "img/chara_scientist2.png");
            out->maxLife = 4;
            // The body, 34 by 36, is larger than the 32 cell that setPlayerSheet gives the
            // picture. Code that assumes a character's body fits inside its cell would be wrong
            // for this row.
            out->bodySize = 34;
            out->bodyHeight = 36;
            out->gravity = 0.0001f;
            // This number stands for "no limit" in practice while still fitting a signed 32-bit
            // int, whose maximum is 2147483647, so adding to it does not overflow at once. Used up
            // at 60 a second, it would last about 193 days. The field stays an ordinary count, and
            // code comparing against it needs no special case. With a gravity of 0.0001 the
            // character hardly falls in any case.
            out->airJumpMax = 999999999;
            break;
        case CHARA_LUCIFER2:
            setPlayerSheet(out, "img/chara_lucifer2.png");
            out->maxLife = 6;
            out->bodySize = 20;
            out->bodyHeight = 30;
            out->gravity = 0.05f;
            // One air jump more than CHARA_LUCIFER, 6 against 5, is paid for with a life of 6
            // instead of 8. Apart from the picture, the rest of the two rows is equal, so a change
            // meant for both has to be made twice.
            out->airJumpMax = 6;
            out->setStartAngle(65, 25, -10, -67);
            break;
        case CHARA_GENTLEMAN:
            setPlayerSheet(out, "img/chara_gentleman.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 26;
            out->airJumpMax = 1;
            out->setStartAngle(66, 25, -25, -56);
            break;
        case CHARA_MOLE:
            setPlayerSheet(out, "img/chara_mole.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 24;
            out->gravity = 0.3f;
            out->setStartAngle(80, 30, -10, -70);
            break;
        case CHARA_ANGEL:
            setPlayerSheet(out, "img/chara_angel.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 26;
            out->gravity = 0.1f;
            out->airJumpMax = 6;
            out->setStartAngle(67, 23, -20, -67);
            break;
        case CHARA_PYROTECHNIST:
            setPlayerSheet(out, "img/chara_pyrotechnist.png");
            out->maxLife = 4;
            out->bodySize = 18;
            out->bodyHeight = 26;
            out->airJumpMax = 1;
            out->bulletInterval = 20;
            out->setStartAngle(75, 25, -25, -56);
            break;
        case CHARA_FROGMAN:
            setPlayerSheet(out, "img/chara_frogman.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 22;
            // An interval of 80 is the only movement or firing value here besides the angles.
            // Gravity and airJumpMax are left out, so this character jumps and falls by the
            // defaults.
            out->bulletInterval = 80;
            out->setStartAngle(66, 20, -25, -75);
            break;
        case CHARA_PRINCESS:
            setPlayerSheet(out, "img/chara_princess.png");
            out->maxLife = 6;
            out->bodySize = 18;
            out->bodyHeight = 26;
            out->gravity = 0.15f;
            out->airJumpMax = 2;
            out->bulletInterval = 120;
            out->setStartAngle(66, 25, -25, -65);
            break;
        case CHARA_ALIEN:
            setPlayerSheet(out, "img/chara_alien.png");
            out->maxLife = 8;
            out->bodySize = 24;
            out->bodyHeight = 26;
            out->gravity = 0.1f;
            out->airJumpMax = 3;
            out->bulletInterval = 25;
            out->setStartAngle(75, 25, -25, -70);
            break;
        // The practice target and the enemies: picNo is a cell of the enemy sheet.
        case CHARA_TARGET:
            // Enemy pictures lie in blocks on one shared sheet, and picNo is where the block
            // starts. This block runs from 34 to 34 + 2 = 36, and CHARA_SABO starts at 37. The
            // number says nothing about the projectile sheet, where a cell 34 belongs to the fire
            // ball.
            out->picNo = 34;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 14;
            // This is the only row among the target and the enemies that writes startInAir. The
            // others take the default, so a change to that default would move the start of every
            // enemy but this one.
            out->startInAir = false;
            break;
        case CHARA_SLIME:
            // No picNo is assigned, so the block of this kind starts at the cell the reset gives.
            // Changing the default picNo would therefore show the wrong picture here, while the
            // other enemies, which name their cells, would not be affected.
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 12;
            break;
        case CHARA_BAT:
            out->picNo = 4;
            // Damage and death use one cell, the last of the block: 4 + 2 = 6, and CHARA_EYE
            // begins at 7. Widening a block by a cell means raising both offsets and shifting the
            // blocks after it.
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 24;
            out->gravity = 0.05f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_EYE:
            out->picNo = 7;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 15;
            // Flying kinds pair a very small gravity with a practically endless airJumpMax. Both
            // are needed: with the weak pull alone the enemy would still sink once its jumps were
            // spent, and with endless jumps alone it would drop quickly between them.
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_HELL_HARE:
            out->picNo = 10;
            // An offset of 3 instead of 2 means the block has one more cell in front of the
            // damaged one. Here that is cells 10 to 12, with 10 + 3 = 13 for damage and death, and
            // the skeleton's block starts at 14.
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            // This row gives no maxLife, so its life is the default one. A fair number of enemy
            // rows do the same, among them hot stuff, tornado, mermaid, spider and UFO, and a
            // change to the default life makes all of them tougher or weaker together.
            out->bodySize = 14;
            out->bodyHeight = 14;
            break;
        case CHARA_SKELETON:
            out->picNo = 14;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 3;
            out->bodySize = 14;
            out->bodyHeight = 20;
            break;
        case CHARA_MUSH:
            out->picNo = 17;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 16;
            break;
        case CHARA_OSTRICH:
            out->picNo = 21;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 18;
            break;
        case CHARA_HOT_STUFF:
            out->picNo = 24;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_TORNADO:
            out->picNo = 27;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 20;
            out->bodyHeight = 24;
            out->gravity = 0.01f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_GRIFFON:
            out->picNo = 30;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.1f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_SABO:
            out->picNo = 37;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 3;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.25f;
            break;
        case CHARA_BALLER:
            out->picNo = 40;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 15;
            out->gravity = 0.05f;
            // In the enemy rows a practically endless actionLimit and bounceOnWall go together:
            // each row that sets one also sets the other. Keep the pair whole when copying a row,
            // because projectile rows use the same two fields with small limits.
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_STONE_MAN:
            out->picNo = 43;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 8;
            out->bodySize = 24;
            out->bodyHeight = 26;
            break;
        case CHARA_GRIFFON_2:
            out->picNo = 46;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 4;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.15f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_GRIFFON_3:
            out->picNo = 50;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 18;
            out->bodyHeight = 22;
            out->gravity = 0.05f;
            // Unlike the first two griffon rows, this one has a real limit of 5 air jumps, so the
            // kind cannot stay up for ever even though its gravity of 0.05 is half that of
            // CHARA_GRIFFON. The fourth griffon is limited as well, to 3.
            out->airJumpMax = 5;
            break;
        case CHARA_MERMAID:
            out->picNo = 54;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 18;
            out->bodyHeight = 22;
            break;
        case CHARA_PIERROT:
            out->picNo = 58;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 18;
            out->bodyHeight = 28;
            break;
        case CHARA_STONE_BABY:
            out->picNo = 61;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 18;
            out->bodyHeight = 18;
            out->gravity = 0.1f;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_BALLOON:
            out->picNo = 65;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 18;
            out->bodyHeight = 32;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_TREX:
            out->picNo = 68;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 22;
            out->bodyHeight = 26;
            out->gravity = 0.25f;
            break;
        case CHARA_JELLYFISH:
            out->picNo = 72;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 18;
            out->bodyHeight = 18;
            out->gravity = 0.05f;
            // All three movement fields are set here: endless air jumps, an endless actionLimit
            // and the bounce. CHARA_BALLER has only the last two, so its air jumps stay at the
            // default.
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_SHELLSHOULDER:
            out->picNo = 75;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 3;
            out->bodySize = 18;
            out->bodyHeight = 18;
            break;
        case CHARA_DARKKNIGHT:
            out->picNo = 78;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 4;
            out->bodySize = 20;
            out->bodyHeight = 22;
            break;
        case CHARA_GHOSTKNIGHT:
            out->picNo = 82;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 22;
            out->bodyHeight = 24;
            out->gravity = 0.05f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_FLYEYE:
            out->picNo = 85;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.1f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_AHRIMAN:
            // Apart from this cell the row equals that of CHARA_FLYEYE. The two kinds are separate
            // rows, so a change of balance meant for both must be written in both.
            out->picNo = 89;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.1f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_SALAMANDER:
            out->picNo = 93;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 20;
            out->bodyHeight = 22;
            out->gravity = 0.01f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_PHOENIX:
            out->picNo = 97;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.01f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_DEATH:
            out->picNo = 100;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 22;
            out->bodyHeight = 26;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_SPIDER:
            out->picNo = 103;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->bodySize = 20;
            out->bodyHeight = 20;
            // This is the strongest gravity in the table, 80 times the 0.005 of the eye or the
            // UFO. The spider comes down almost at once after a jump, so its reach suffers more
            // from a further increase than that of the other kinds.
            out->gravity = 0.4f;
            break;
        case CHARA_DEADBODY:
            out->picNo = 107;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 4;
            out->bodySize = 18;
            out->bodyHeight = 22;
            break;
        case CHARA_GHOST:
            out->picNo = 110;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 1;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.05f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_GHOST_2:
            // Only the cell differs from CHARA_GHOST: 110 + 3 = 113 ends the first block and this
            // one starts at 114. Body, life and movement are repeated value for value and have to
            // be kept in step by hand.
            out->picNo = 114;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 1;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.05f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_DRAGON:
            out->picNo = 118;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 4;
            out->bodySize = 18;
            out->bodyHeight = 18;
            break;
        case CHARA_BEHEMOTH:
            out->picNo = 122;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 18;
            out->bodyHeight = 18;
            break;
        case CHARA_BAT_2:
            out->picNo = 126;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->gravity = 0.1f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_BALLER_2:
            out->picNo = 129;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->gravity = 0.05f;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_GRIFFON_4:
            out->picNo = 132;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 5;
            out->bodySize = 20;
            out->bodyHeight = 26;
            out->gravity = 0.1f;
            out->airJumpMax = 3;
            break;
        case CHARA_BUSHI:
            out->picNo = 136;
            out->damagePicOffset = 1;
            out->deathPicOffset = 1;
            out->bodySize = 18;
            out->bodyHeight = 24;
            out->gravity = 0.1f;
            break;
        case CHARA_SKYDRAGON:
            out->picNo = 141;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 20;
            out->bodyHeight = 22;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_FLYEYE_2:
            out->picNo = 145;
            out->damagePicOffset = 3;
            out->deathPicOffset = 3;
            out->maxLife = 3;
            out->bodySize = 18;
            out->bodyHeight = 24;
            out->gravity = 0.15f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_BAT_3:
            out->picNo = 149;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 18;
            out->bodyHeight = 20;
            out->gravity = 0.01f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_UFO_GRAY:
            out->picNo = 152;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 3;
            out->bodySize = 24;
            out->bodyHeight = 26;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            break;
        case CHARA_UFO:
            out->picNo = 155;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->bodySize = 18;
            out->bodyHeight = 16;
            out->gravity = 0.005f;
            out->airJumpMax = 999999999;
            out->actionLimit = 999999999;
            out->bounceOnWall = true;
            // No other enemy row assigns an interval; they run on the default. CHARA_UFO_GRAY,
            // which shares the same gravity, limits and bounce, is one of those, so the two do not
            // follow the same interval unless the default is also 120.
            out->bulletInterval = 120;
            break;
        case CHARA_SKELETON_2:
            out->picNo = 158;
            out->damagePicOffset = 2;
            out->deathPicOffset = 2;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 28;
            // Among the rows with practically endless air jumps this is the only one that leaves
            // gravity at the default. The others also lower the pull. CHARA_SKELETON has a life of
            // 3 and no jump count of its own, so the two skeletons differ in more than their
            // picture.
            out->airJumpMax = 999999999;
            break;
        // Projectiles and effects: picNo is a cell of the projectile sheet, which the
        // battle scene picks by itself, so picFile keeps the default.
        case CHARA_STONE_BALL:
            // Each projectile row writes its own actionLimit, from 1 up to 24, while most enemies
            // rely on the default. A new projectile without this line would get the general
            // default, which was not chosen for something that flies once. No picNo is assigned
            // here, so the picture is the reset's cell.
            out->actionLimit = 1;
            out->maxLife = 3;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            break;
        case CHARA_EARTH_WAVE:
            out->picNo = 2;
            out->actionLimit = 1;
            out->maxLife = 1;
            // Only the width is given; bodyHeight and startInAir keep their defaults.
            // CHARA_ELEC_WAVE is written the same way, so both waves depend on the default height.
            out->bodySize = 14;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_FIRE_BALL:
            out->picNo = 34;
            out->actionLimit = 1;
            out->maxLife = 3;
            out->bodySize = 14;
            out->gravity = 0.005f;
            break;
        case CHARA_WATER_BALL:
            out->picNo = 36;
            // The limit of 3 works together with the bounce set below. CHARA_SLIME_BALL follows
            // the same pattern with 4, and the larger second energy ball with 3.
            out->actionLimit = 3;
            out->maxLife = 3;
            out->bodySize = 9;
            out->bodyHeight = 12;
            out->startInAir = false;
            out->gravity = 0.05f;
            out->bounceOnWall = true;
            break;
        case CHARA_AIR_BALL:
            // Cell 23 is used by CHARA_TYPHOON as well, and both have a body of 14 by 20.
            // Redrawing the cell changes both. They differ in the limit, 1 here and 2 there, in
            // the bounce, which only this row has, and in the life, which only the typhoon row
            // sets.
            out->picNo = 23;
            out->actionLimit = 1;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->startInAir = false;
            out->gravity = 0.05f;
            out->bounceOnWall = true;
            break;
        case CHARA_ELEC_BALL:
            out->picNo = 38;
            out->actionLimit = 1;
            out->maxLife = 4;
            out->bodySize = 14;
            out->bodyHeight = 14;
            out->startInAir = false;
            out->gravity = 0.005f;
            break;
        case CHARA_ICE_BALL:
            out->picNo = 42;
            // Neither bodySize nor bodyHeight follows in this row, so the ice ball has the default
            // body. A change to the default size alters what it can hit, even though the row
            // itself looks complete.
            out->actionLimit = 1;
            out->maxLife = 3;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_BEAM:
            out->picNo = 4;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            break;
        case CHARA_IRON_BALL:
            out->picNo = 14;
            out->actionLimit = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            break;
        case CHARA_ELEC_WAVE:
            out->picNo = 15;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 14;
            break;
        case CHARA_ELEC_DARTS:
            out->picNo = 17;
            out->actionLimit = 2;
            out->maxLife = 1;
            out->bodySize = 12;
            out->bodyHeight = 12;
            out->startInAir = false;
            break;
        case CHARA_SPORE:
            out->picNo = 19;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            out->gravity = 0.05f;
            break;
        case CHARA_BOM:
            out->picNo = 25;
            out->actionLimit = 2;
            // The zeros have to be written out, because a missing line would give the default body
            // instead of none. The fireworks and cracker balls do the same, and the blast rows
            // beside them carry the real bodies, 24 by 24 in the case of CHARA_BLAST. Code that
            // divides by a body size must allow for zero.
            out->bodySize = 0;
            out->bodyHeight = 0;
            break;
        case CHARA_BLAST:
            out->picNo = 27;
            out->actionLimit = 1;
            out->maxLife = 4;
            out->bodySize = 24;
            out->bodyHeight = 24;
            out->startInAir = false;
            out->gravity = 0.005f;
            break;
        case CHARA_SPARKS:
            out->picNo = 21;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            out->gravity = 0.05f;
            break;
        case CHARA_TYPHOON:
            out->picNo = 23;
            out->actionLimit = 2;
            out->maxLife = 1;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->startInAir = false;
            out->gravity = 0.05f;
            break;
        case CHARA_ENERGY_BALL_S:
            out->picNo = 6;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 9;
            out->bodyHeight = 12;
            out->startInAir = false;
            break;
        case CHARA_ENERGY_BALL_M:
            out->picNo = 8;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            break;
        case CHARA_ENERGY_BALL_L:
            out->picNo = 10;
            out->actionLimit = 2;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->startInAir = false;
            out->gravity = 0.05f;
            out->bounceOnWall = true;
            break;
        case CHARA_ENERGY_BALL_XL:
            out->picNo = 12;
            out->actionLimit = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            break;
        case CHARA_ARROW_1:
            // The five arrow rows are alike except for this cell, which runs from 29 to 33. The
            // cells follow one another, but nothing computes them, so a change to body, gravity or
            // sound has to be repeated in all five rows.
            out->picNo = 29;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 4;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_ARROW_2:
            out->picNo = 30;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 4;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_ARROW_3:
            out->picNo = 31;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 4;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_ARROW_4:
            out->picNo = 32;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 4;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_ARROW_5:
            out->picNo = 33;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 4;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_MAKIBISHI:
            out->picNo = 44;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_KUNAI:
            out->picNo = 45;
            out->actionLimit = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            out->hitSound = kHitNormal2;
            break;
        case CHARA_ROCKET:
            out->picNo = 46;
            out->actionLimit = 1;
            out->bodySize = 12;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->airJumpMax = 2;
            // This is the shortest interval in the table and the only one in a projectile row. The
            // interval belongs to the entity that carries the record, so the 5 applies to the
            // rocket and not to the character that launched it.
            out->bulletInterval = 5;
            break;
        case CHARA_GUN:
            // The picture is the cell of CHARA_ARROW_1, but the body is 12 by 2 instead of 8 by 4,
            // and gravity is a fiftieth of the arrow's 0.005, so the path is practically straight.
            out->picNo = 29;
            out->actionLimit = 1;
            out->bodySize = 12;
            out->bodyHeight = 2;
            out->startInAir = false;
            out->gravity = 0.0001f;
            out->airJumpMax = 1;
            break;
        case CHARA_NECRO_SHADOW:
            out->picNo = 47;
            // Sixteen is high for a projectile; only the elec cross, with 24, has more, and the
            // rabbit follows with 13. This row also omits startInAir and gravity, so both keep
            // their defaults, unlike those of the necro ghost and frame.
            out->actionLimit = 16;
            out->bodySize = 14;
            out->bodyHeight = 20;
            break;
        case CHARA_NECRO_GHOST:
            out->picNo = 49;
            out->actionLimit = 2;
            out->bodySize = 12;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->gravity = 0.005f;
            out->bounceOnWall = true;
            break;
        case CHARA_NECRO_FRAME:
            out->picNo = 51;
            out->actionLimit = 2;
            out->bodySize = 12;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->gravity = 0.01f;
            out->bounceOnWall = true;
            break;
        case CHARA_GOM_BALL:
            out->picNo = 53;
            out->actionLimit = 2;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->gravity = 0.1f;
            out->bounceOnWall = true;
            break;
        case CHARA_HOLY:
            out->picNo = 54;
            out->actionLimit = 1;
            out->maxLife = 1;
            // At 26 by 28 this is one of the largest projectile bodies, and a gravity of 0.0001
            // keeps it from visibly dropping. The life of 1 is set explicitly, since the default
            // would otherwise apply.
            out->bodySize = 26;
            out->bodyHeight = 28;
            out->startInAir = false;
            out->gravity = 0.0001f;
            break;
        case CHARA_SLIME_BALL:
            out->picNo = 56;
            out->actionLimit = 4;
            out->maxLife = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            out->gravity = 0.1f;
            out->bounceOnWall = true;
            break;
        case CHARA_ENERGY_BALL_S_2:
            out->picNo = 60;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 9;
            out->bodyHeight = 12;
            out->startInAir = false;
            // This line and the cell are all that separate this row from CHARA_ENERGY_BALL_S,
            // which keeps the default gravity. The second L ball doubles the first one's gravity
            // from 0.05 to 0.1 and raises its limit from 2 to 3, and the second XL ball changes
            // only its cell.
            out->gravity = 0.1f;
            break;
        case CHARA_ENERGY_BALL_L_2:
            out->picNo = 64;
            out->actionLimit = 3;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->startInAir = false;
            out->gravity = 0.1f;
            out->bounceOnWall = true;
            break;
        case CHARA_ENERGY_BALL_XL_2:
            out->picNo = 66;
            out->actionLimit = 1;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            break;
        case CHARA_ELEC_CROSS:
            out->picNo = 40;
            // The highest limit of any projectile is combined with practically endless air jumps
            // and almost no gravity. The jumps therefore never run out in practice, which leaves
            // 24 as the only count in this row that is really finite.
            out->actionLimit = 24;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            out->gravity = 0.0001f;
            out->airJumpMax = 999999999;
            break;
        case CHARA_PIGEON:
            out->picNo = 58;
            out->actionLimit = 2;
            out->bodySize = 14;
            out->bodyHeight = 14;
            out->startInAir = false;
            out->gravity = 0.0001f;
            out->airJumpMax = 1;
            break;
        case CHARA_ROSE:
            out->picNo = 68;
            out->actionLimit = 2;
            // Only the height is given, so the width is the default bodySize. In the other rows
            // that give just one of the two, such as the waves and CHARA_CRACKER_BLAST, it is the
            // other way round.
            out->bodyHeight = 12;
            out->startInAir = false;
            break;
        case CHARA_MOLE_STONE:
            // The values equal those of CHARA_STONE_BALL, including the missing picNo, so both
            // show the reset's cell. The separate id still matters, as the action table has a set
            // of its own for this kind.
            out->actionLimit = 1;
            out->maxLife = 3;
            out->bodySize = 16;
            out->bodyHeight = 16;
            out->startInAir = false;
            break;
        case CHARA_FIREWORKS_BALL:
            out->picNo = 70;
            out->actionLimit = 2;
            out->maxLife = 1;
            out->bodySize = 0;
            out->bodyHeight = 0;
            out->startInAir = false;
            out->gravity = 0.1f;
            out->bounceOnWall = true;
            break;
        case CHARA_FIREWORKS_BLAST:
            out->picNo = 72;
            out->actionLimit = 1;
            out->maxLife = 3;
            // This is the largest projectile body, 32 by 34, against none at all for the ball in
            // the row above. The blast also has a life of 3 to the ball's 1 and a tenth of its
            // gravity, and it does not set the bounce.
            out->bodySize = 32;
            out->bodyHeight = 34;
            out->startInAir = false;
            out->gravity = 0.01f;
            break;
        case CHARA_CRACKER_BALL:
            out->picNo = 74;
            out->actionLimit = 2;
            out->maxLife = 1;
            out->bodySize = 0;
            out->bodyHeight = 0;
            out->startInAir = false;
            out->bounceOnWall = true;
            break;
        case CHARA_CRACKER_BLAST:
            out->picNo = 76;
            // The limit of 6 sets this blast apart from the other two, which have 1. It gives no
            // life or height either, so those come from the defaults, where the fireworks blast
            // names both.
            out->actionLimit = 6;
            out->bodySize = 14;
            out->startInAir = false;
            out->gravity = 0.005f;
            break;
        case CHARA_RAIN:
            out->picNo = 78;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            out->gravity = 0.05f;
            break;
        case CHARA_RABBIT:
            out->picNo = 79;
            // The row leaves startInAir, gravity and maxLife at their defaults, so apart from the
            // bounce and this limit of 13 the rabbit moves as the default row says.
            out->actionLimit = 13;
            out->bodySize = 14;
            out->bodyHeight = 20;
            out->bounceOnWall = true;
            break;
        case CHARA_ALIEN_BEAM:
            out->picNo = 81;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 12;
            out->bodyHeight = 14;
            out->startInAir = false;
            out->gravity = 0.0001f;
            break;
        case CHARA_ALIEN_SPORE:
            out->picNo = 83;
            out->actionLimit = 1;
            out->maxLife = 1;
            out->bodySize = 12;
            out->bodyHeight = 14;
            out->startInAir = false;
            // Apart from the cell, this is the only difference from CHARA_ALIEN_BEAM: 0.05 against
            // 0.0001, a pull 500 times stronger. The beam flies nearly straight while the spore
            // drops.
            out->gravity = 0.05f;
            break;
        case CHARA_BOTTOM_BEAM:
            out->picNo = 85;
            out->actionLimit = 1;
            out->maxLife = 1;
            // The limit, life, body and start setting repeat those of CHARA_BEAM, so a change to
            // the size of that beam does not reach this one.
            out->bodySize = 8;
            out->bodyHeight = 8;
            out->startInAir = false;
            break;
        // Ids outside the rows end here without a log entry, so a caller cannot tell a missing row
        // from a kind that really uses the defaults. Since the switch has this label, the usual
        // compiler warning about unhandled enum values does not appear either: a newly added id
        // needs its row added by hand.
        default:
            // No row: the default row stands.
            break;
    }
}
