#pragma once
// The fixed parameters of one entity kind, copied into every CharaData when
// it is given a kind. CharaParamMaster fills it; the string fields point at
// constant asset paths and are never copied or freed.

#include <cstdint>

class CharaParamData {
public:
    const char* picFile = "";
    int32_t picSize = 32;
    int32_t picColumns = 1;
    int32_t picNo = 0;
    int32_t damagePicOffset = 0;
    int32_t deathPicOffset = 0;
    bool useAimPoses = false;
    int32_t actionLimit = -1;  // -1: never vanishes, held inside the field
    int32_t maxLife = 1;
    int32_t bodySize = 2;
    int32_t bodyHeight = 2;
    bool startInAir = true;
    float gravity = 0.2f;
    int32_t airJumpMax = 0;  // 999999999: unlimited
    int32_t bulletInterval = 40;
    bool bounceOnWall = false;
    const char* hitSound = nullptr;
    int32_t startAngle[4] = {0, 0, 0, 0};

    // The default row of the parameter table.
    void initCharaParamData();
    void setStartAngle(int32_t a0, int32_t a1, int32_t a2, int32_t a3);
};
