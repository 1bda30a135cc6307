#pragma once
// The unlock list: a scroll view with the total kill count at the top and one
// board per unlock entry shown to this player (the pro-only entries only to
// pro players), in unlock-table order. Built once from the save data; it
// shows and never changes anything.

#include "scenes/GameBase.h"

namespace engine {
class ScrollView;
}

class LockList : public GameBase {
public:
    static constexpr int kTagScrollView = 103;
    static constexpr int kTagKillCaption = 101;  // in the container
    static constexpr int kTagKillCount = 102;    // in the container
    static constexpr int kBoardOrderBase = 104;  // board of entry i: order and tag i + 104
    static constexpr int kBoardHeight = 52;

    static LockList* create();
    static engine::Scene* scene();

    bool init() override;
    void actionBack() override;

    engine::ScrollView* getScrollView() const { return scrollView; }

    LockList() = default;

private:
    engine::ScrollView* scrollView = nullptr;  // a child; valid while shown
};
