#pragma once
// The unlock table: for every LOCK_ID the picture, texts and thresholds of its
// entry, and the questions the scenes ask (is it open, does the player own a
// character). Stateless; it reads the save data and never writes it.

#include "Data/GameIds.h"
#include "Data/LockInfoData.h"
#include "Master/LockId.h"

class SaveData;

class LockInfoMaster {
public:
    LockInfoMaster() = delete;

    // Resets data and fills it with the entry of id, texts in the language of
    // the global language flag. An unknown id logs and leaves the reset values.
    static void setLockInfoData(LOCK_ID id, LockInfoData* data);
    // The same with the language given.
    static void setLockInfoData(LOCK_ID id, LockInfoData* data, bool english);

    static bool isUnLock(LOCK_ID id, SaveData* save);
    // Whether a player character is open; any other id logs and answers false.
    static bool hasChara(CHARA_ID id, SaveData* save);
    // The locked picture of a player character on the unlock sheet (+1 open);
    // any other id logs and answers 0.
    static int getCharaPicNo(CHARA_ID id);
};
