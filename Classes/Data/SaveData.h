#pragma once
// Everything that outlives a run of the app: settings, progress and the
// fourteen records, kept in the engine's key/value store under short numeric
// keys. It only reads the store in doLoad and writes it in doSave; it never
// writes during load, so a value it had to correct is still there as saved.

#include <cstdint>

#include "Data/GameIds.h"
#include "Master/EncountMaster.h"

class SaveData {
public:
    // Record slots; the value is the slot number in the store key
    // (SaveKeys::record).
    enum RECORD : int32_t {
        RECORD_ENDLESS = 0,      // endless best score (higher is better)
        RECORD_STAGE1_EASY = 1,  // stage clear times in seconds (lower is better)
        RECORD_STAGE1_NORMAL = 2,
        RECORD_STAGE1_HARD = 3,
        RECORD_STAGE1_VERY_HARD = 4,
        RECORD_STAGE2_EASY = 5,
        RECORD_STAGE2_NORMAL = 6,
        RECORD_STAGE2_HARD = 7,
        RECORD_STAGE2_VERY_HARD = 8,
        RECORD_STAGE3_EASY = 9,
        RECORD_STAGE3_NORMAL = 10,
        RECORD_STAGE3_HARD = 11,
        RECORD_STAGE3_VERY_HARD = 12,
        RECORD_BOSS_RUSH = 13,  // bosses beaten in one run (higher is better)
    };
    static constexpr int RECORD_NUM = 14;

    SaveData();

    void doLoad();
    void doSave();

    void setSoundVolume(int volume);
    void setBgmVolume(int volume);
    void addSoundVolme(int delta);
    void addBgmVolme(int delta);

    void setBackColor(int r, int g, int b);
    void setRandomBackColor();
    int getBackColorR() const;
    int getBackColorG() const;
    int getBackColorB() const;

    void addTotalKillNum();
    bool updateQuestClearIndex(int questNo);

    int getRecord(RECORD record) const;
    int getRecord(EncountMaster::STAGE stage, MODE mode) const;
    bool isAscRecord(RECORD record) const;
    bool updateRecord(RECORD record, int value);
    bool updateRecord(EncountMaster::STAGE stage, MODE mode, int value);

    void setNowCharaId(CHARA_ID id);

    bool updateFlg;
    bool slingReverseFlg;
    int soundVolume;
    int bgmVolume;
    int backColor;
    int playTime;
    int totalKillNum;
    int questClearIndex;
    int records[RECORD_NUM];
    CHARA_ID nowCharaId;
};
