/*
 * Gives the endless boards, for both values of pro, their minimum posting score, and other boards
 * 0.
 */
#include "app/RankThreshold.h"

#include "Master/ScoreCenterMaster.h"
#include "scenes/BattleEndless.h"

int64_t RankThreshold::from(const std::string& boardId) {
    for (bool pro : {false, true}) {
        if (boardId == ScoreCenterMaster::getEndlessBoardId(pro))
            return BattleEndless::kMinPostScore;
    }
    return 0;
}
