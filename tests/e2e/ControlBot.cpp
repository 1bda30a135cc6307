/*
 * Turns the state of a battle into timed input lines, with one call of decide() per frame. A call
 * takes the first step that applies: release Enter, drop a pull cut short by a button or a stopped
 * battle, work towards that button, or start or continue a pull. Later calls finish what an
 * earlier one began by counting frames down, so decide() has to run once for each frame without
 * gaps. startPull() sets the direction and the hold times those counters use.
 */
#include "e2e/ControlBot.h"

#include <cmath>
#include <cstdio>

#include "Data/BattleDataManager.h"
#include "engine/Menu.h"
#include "engine/MenuItem.h"
#include "engine/SlingControl.h"
#include "scenes/BattleBase.h"
#include "scenes/ModePanel.h"

namespace {

bool isEnemy(const CharaData& c) {
    return c.charaId != CHARA_NONE && c.life > 0 && c.team == TEAM_ENEMY;
}

// Compares squared distances, which order the same as real ones without a root. The strict < keeps
// the earlier candidate on a tie, so a mob wins over the ENEMY_INDEX slot. Returns null when no
// living enemy is on the field; otherwise the pointer refers into m.charaData.
const CharaData* nearestEnemy(const BattleDataManager& m) {
    const CharaData& me = m.charaData[BattleDataManager::PLAYER_INDEX];
    const CharaData* best = nullptr;
    float bestD = 0;
    auto consider = [&](const CharaData& c) {
        if (!isEnemy(c)) return;
        const float dx = c.pos.x - me.pos.x, dy = c.pos.y - me.pos.y;
        if (best == nullptr || dx * dx + dy * dy < bestD) {
            best = &c;
            bestD = dx * dx + dy * dy;
        }
    };
    for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
        consider(m.charaData[i]);
    }
    consider(m.charaData[BattleDataManager::ENEMY_INDEX]);
    return best;
}

// The item of the panel button under `tag` when it stands ready to be pressed.
engine::MenuItem* readyButton(BattleBase* battle, int tag) {
    auto* menu = dynamic_cast<engine::Menu*>(battle->getChildByTag(tag));
    if (menu == nullptr || !menu->isVisible() || !menu->isEnabled() ||
        menu->getNumberOfRunningActions() > 0 || menu->getChildren().empty()) {
        return nullptr;
    }
    auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildren().front());
    return item != nullptr && item->isEnabled() && item->isVisible() ? item : nullptr;
}

}  // namespace

std::string ControlBot::line(const char* what) const {
    return std::to_string(frame) + " " + what;
}

std::vector<std::string> ControlBot::decide(int now, BattleBase* battle,
                                            const engine::MenuItem* focused) {
    frame = now;
    out.clear();
    // Counts down on every call, even while there is no battle or Enter is being released. A wait
    // of 3 set in frame 100 therefore allows the next step in frame 103.
    if (wait > 0) --wait;
    if (battle == nullptr) return out;
    const bool keys = device == Device::Keyboard;
    // A press lasts one frame: the release is written alone in the next call with a battle, before
    // the screen is looked at again.
    if (enterDown) {
        out.push_back(line(keys ? "key up enter" : "pad up a"));
        enterDown = false;
        return out;
    }

    // Retry after a defeat (offered while the field still moves), else fight
    // while the battle waits for it.
    engine::MenuItem* button = readyButton(battle, ModePanel::kTagRetry);
    if (button == nullptr && battle->isStopFlg())
        button = readyButton(battle, ModePanel::kTagFight);
    if (pulling && (battle->isStopFlg() || button != nullptr)) {
        // Let go of a pull first.
        if (keys) {
            // Only a key whose count is still running is down; one that reached 0 had its release
            // written already.
            if (holdX > 0) out.push_back(line((std::string("key up ") + keyX).c_str()));
            if (holdY > 0) out.push_back(line((std::string("key up ") + keyY).c_str()));
            out.push_back(line("key up space"));
        } else {
            out.push_back(line("pad axis leftx 0"));
            out.push_back(line("pad axis lefty 0"));
        }
        holdX = holdY = 0;
        pulling = false;
        return out;
    }
    if (button != nullptr) {
        if (wait > 0) return out;
        // The focus frame is the game's; the bot moves it with Tab (or the
        // d-pad) until the button holds it, then presses.
        if (focused == button) {
            out.push_back(line(keys ? "key down enter" : "pad down a"));
            enterDown = true;
            ++pressCount;
            // Gives the game 30 frames to react before a button that still looks ready is tried
            // again.
            wait = 30;
            return out;
        }
        if (keys) {
            out.push_back(line("key down tab"));
            out.push_back(line("key up tab"));
        } else {
            const char* pad = "dpdown";
            if (focused != nullptr) {
                const engine::Vec2 to =
                    button->convertToWorldSpace(button->getAnchorPointInPoints());
                const engine::Vec2 from =
                    focused->convertToWorldSpace(focused->getAnchorPointInPoints());
                const float dx = to.x - from.x, dy = to.y - from.y;
                // The larger offset picks the direction, with y growing upwards: an offset of (40,
                // -10) gives dpright and (10, -40) gives dpdown. Equal offsets go vertical.
                pad = std::fabs(dx) > std::fabs(dy) ? (dx > 0 ? "dpright" : "dpleft")
                                                    : (dy > 0 ? "dpup" : "dpdown");
            }
            out.push_back(line((std::string("pad down ") + pad).c_str()));
            out.push_back(line((std::string("pad up ") + pad).c_str()));
        }
        wait = 3;
        return out;
    }
    if (battle->isStopFlg()) return out;

    if (!pulling) {
        // startPull() may find nothing to aim at; pulling then stays false and wait stays 0, so
        // the next call tries again.
        if (wait == 0) startPull(*battle);
        return out;
    }
    if (keys) {
        // The axes run out separately. With holds of 5 and 8 frames the x key goes up in the fifth
        // call after the start and the y key in the eighth, together with Space, so the sling is
        // released only once both drags are complete.
        if (holdX > 0 && --holdX == 0) out.push_back(line((std::string("key up ") + keyX).c_str()));
        if (holdY > 0 && --holdY == 0) out.push_back(line((std::string("key up ") + keyY).c_str()));
        if (holdX == 0 && holdY == 0) {
            out.push_back(line("key up space"));
            pulling = false;
            wait = 8;
        }
    } else if (--stickFrames == 0) {
        // stickFrames starts at 4, so a stick pushed in frame 100 springs back in frame 104, both
        // axes in the same frame.
        out.push_back(line("pad axis leftx 0"));
        out.push_back(line("pad axis lefty 0"));
        pulling = false;
        wait = 8;
    }
    return out;
}

void ControlBot::startPull(const BattleBase& battle) {
    auto& m = const_cast<BattleBase&>(battle).getDataManager();
    const CharaData& me = m.charaData[BattleDataManager::PLAYER_INDEX];
    const CharaData* target = nearestEnemy(m);
    if (me.life <= 0 || target == nullptr) return;
    // Launch at the enemy: the finger drags the other way, a full pull.
    const float dx = target->getCenterPosX() - me.getCenterPosX();
    const float dy = target->getCenterPosY() - me.getCenterPosY();
    const float len = std::sqrt(dx * dx + dy * dy);
    // With both centres on one spot there is no direction, and the division below would be by
    // zero.
    if (len <= 0.0f) return;
    // Unit vector away from the enemy. An enemy 30 right and 40 up gives len 50 and (-0.6, -0.8),
    // which the keyboard drags as left and down.
    const float ux = -dx / len, uy = -dy / len;
    pulling = true;
    ++pullCount;
    if (device == Device::Keyboard) {
        const float reach = engine::SlingControl::kMaxPull;
        // Finds the smallest frame count whose travel comes within one unit of the distance. Each
        // axis gets its own share of the reach, 0.6 and 0.8 of it in the example above, and so the
        // two hold times set the angle.
        const auto framesFor = [](float distance) {
            int n = 0;
            while (engine::SlingControl::travel(n) < distance - 1.0f) ++n;
            return n;
        };
        holdX = framesFor(std::fabs(ux) * reach);
        holdY = framesFor(std::fabs(uy) * reach);
        keyX = ux < 0 ? "left" : "right";
        keyY = uy < 0 ? "down" : "up";
        out.push_back(line("key down space"));
        if (holdX > 0) out.push_back(line((std::string("key down ") + keyX).c_str()));
        if (holdY > 0) out.push_back(line((std::string("key down ") + keyY).c_str()));
        if (holdX == 0 && holdY == 0) holdX = 1, keyX = "left";
    } else {
        char text[96];
        std::snprintf(text, sizeof text, "pad axis leftx %.3f", static_cast<double>(ux));
        out.push_back(line(text));
        // The stick's y axis is written with its sign turned: a downward drag with uy = -0.8
        // becomes lefty 0.800.
        std::snprintf(text, sizeof text, "pad axis lefty %.3f", static_cast<double>(-uy));
        out.push_back(line(text));
        stickFrames = 4;
    }
}
