#pragma once
// The panel of a mode screen: the buttons the modes share (each parked off
// screen and disabled until it slides in), the best-record board, the score
// label, the new-record and extra-life marks and the hearts' way in. It knows
// places and looks only: when a thing comes in, and what a button does, stay
// the mode's.

#include <cstddef>
#include <initializer_list>

#include "engine/MenuItem.h"
#include "engine/Types.h"

class BattleBase;
class MySprite;
class ScoreBoard;
class ScoreLabel;

namespace engine {
class Menu;
class Node;
}  // namespace engine

class ModePanel {
public:
    // Tags of the panel's children, the same in every mode that has them;
    // each is also the child's drawing order.
    static constexpr int kTagExtraLife = 116;
    static constexpr int kTagPause = 119;
    static constexpr int kTagChara = 120;
    static constexpr int kTagFight = 121;
    static constexpr int kTagDeathChange = 122;
    static constexpr int kTagRetry = 123;
    static constexpr int kTagMode = 124;
    static constexpr int kTagTweet = 125;
    static constexpr int kTagRanking = 127;
    static constexpr int kTagAdv = 128;
    static constexpr int kTagQuestLeft = 129;
    static constexpr int kTagQuestRight = 130;
    static constexpr int kTagScoreLabel = 133;
    static constexpr int kTagScoreBoard = 134;
    static constexpr int kTagNewRecord = 135;

    // Every move between a parked place and a place on screen takes this
    // long, after the node's running actions are stopped.
    static constexpr float kSlideTime = 0.5f;
    // How a button that has come in shows, and how a parked one does.
    static constexpr int kShownOpacity = 192;
    static constexpr int kParkedOpacity = 128;

    // A panel button: its pictures, its parked place ("out", off screen) and
    // its place on screen ("in").
    struct Button {
        int tag;
        const char* normalPic;
        const char* selectedPic;
        engine::Vec2 out;
        engine::Vec2 in;
    };

    // A panel button of a mode and where the mode keeps its handle.
    template <class Mode>
    struct Binding {
        int tag;
        void (Mode::*handler)(engine::Ref*);
        engine::Menu** handle;
    };

    // The panel button with `tag`; null when there is none.
    static const Button* findButton(int tag);

    // The panel lives inside `layer`, as one of its members.
    explicit ModePanel(BattleBase& layer) : layer(layer) {}
    ModePanel(const ModePanel&) = delete;
    ModePanel& operator=(const ModePanel&) = delete;

    // Adds the button `tag` at its parked place, disabled, so that nothing can
    // press it before it has come in; null (with a log line) for a tag that
    // is no panel button or a button that could not be made.
    engine::Menu* addParkedButton(int tag, engine::MenuCallback callback);
    // addParkedButton for each binding, calling the mode's handler and keeping
    // the handle; false as soon as one could not be made.
    template <class Mode, std::size_t N>
    bool addParkedButtons(Mode* mode, const Binding<Mode> (&bindings)[N]);

    // Slides the button `tag` in or out and sets whether it reacts and how it
    // shows (opacity as GameBase::setButtonEnable takes it).
    void slide(int tag, bool in, bool enable, int opacity);
    // The buttons come in, enabled, at `opacity`.
    void moveIn(std::initializer_list<int> tags, int opacity = kShownOpacity);
    // The buttons go out, disabled, at kParkedOpacity.
    void moveOut(std::initializer_list<int> tags);
    // Takes the button away at once and out of sight: disabled at opacity 0,
    // its slide stopped and put at its parked x.
    void dropOut(int tag);

    // The best-record board, parked under the screen and sliding in.
    ScoreBoard* addScoreBoard();
    // The run's score, showing 0, parked right of the screen and sliding in.
    ScoreLabel* addScoreLabel();
    // The new-record mark over the clock, out of sight until it blinks.
    MySprite* addNewRecordMark();
    // The extra-life mark beside the hearts, out of sight until an advert
    // has been watched.
    MySprite* addExtraLifeMark();
    // The hearts of BattleBase, parked under the screen and sliding in.
    void slideInLifeMeter();

    // A better score of the endless or boss rush run: the mark blinks for ever
    // and "NEW RECORD old → score" scrolls by, in the player's language.
    void announceNewScore(MySprite* mark, int old, int score);

    // The moves every element of a panel makes; a null node is left alone.
    static void slideTo(engine::Node* node, const engine::Vec2& to);
    static void blinkForever(engine::Node* node, float halfPeriod);
    static void hideMark(engine::Node* node);

private:
    // A one-column sheet's picture 0 at `at`, at opacity 0.
    MySprite* addHiddenMark(const char* file, int cellWidth, int cellHeight, float scale,
                            const engine::Vec2& at, int tag);

    BattleBase& layer;
};

template <class Mode, std::size_t N>
bool ModePanel::addParkedButtons(Mode* mode, const Binding<Mode> (&bindings)[N]) {
    for (const Binding<Mode>& b : bindings) {
        const auto handler = b.handler;
        *b.handle = addParkedButton(
            b.tag, [mode, handler](engine::Ref* sender) { (mode->*handler)(sender); });
        if (*b.handle == nullptr) return false;
    }
    return true;
}
