/*
 * Fills a parameter row with its defaults, storing each field directly. The four start angles go
 * in descending, 67, 23, -23, -67, because CharaData::setPower takes the first one the elevation
 * reaches.
 */
#include "Data/CharaParamData.h"

void CharaParamData::initCharaParamData() {
    picFile = "img/chara_zako.png";
    picSize = 20;
    picColumns = 25;
    picNo = 1;
    damagePicOffset = 0;
    deathPicOffset = 0;
    useAimPoses = false;
    actionLimit = -1;
    maxLife = 2;
    bodySize = 10;
    bodyHeight = 10;
    startInAir = true;
    gravity = 0.2f;
    airJumpMax = 0;
    bulletInterval = 40;
    bounceOnWall = false;
    hitSound = "snd_ogg/hit_normal5.ogg";
    setStartAngle(67, 23, -23, -67);
}

void CharaParamData::setStartAngle(int32_t a0, int32_t a1, int32_t a2, int32_t a3) {
    startAngle[0] = a0;
    startAngle[1] = a1;
    startAngle[2] = a2;
    startAngle[3] = a3;
}
