#pragma once
// One entry of the unlock list: a shaded board with the entry's icon, its
// name (hidden while locked) and its two condition lines. It reads the entry
// and the save data once, in initBoard; it never changes either.

#include "engine/Node.h"

class LockInfoData;
class SaveData;

namespace engine {
class Label;
}

class MySprite;

class LockInfoBoard : public engine::Node {
public:
    static constexpr int kTagBackground = 1;
    static constexpr int kTagIcon = 3;
    static constexpr int kTagName = 4;
    static constexpr int kTagInfo1 = 5;
    static constexpr int kTagInfo2 = 6;
    static constexpr const char* kLockedName = "\u3000？？？？";

    static LockInfoBoard* create();
    bool init() override;

    // Shows one entry: the open icon and the name once the save data opens
    // it, the locked icon and question marks before; the conditions always.
    // A null entry is logged and leaves the board as it is.
    void initBoard(LockInfoData* data, SaveData* save);

    MySprite* getIcon() const;
    engine::Label* getNameLabel() const;
    engine::Label* getInfoLabel1() const;
    engine::Label* getInfoLabel2() const;

    LockInfoBoard() = default;
};
