/*
 * Builds the list of boards once, on the first call of all(), from the ids ScoreCenterMaster hands
 * out, and answers both lookups by a linear scan over that list. The endless boards come first,
 * then one board for each character in the playable range.
 */
#include "server/BoardTable.h"

#include "Data/GameIds.h"
#include "Master/ScoreCenterMaster.h"

namespace {

std::vector<BoardInfo> build() {
    std::vector<BoardInfo> boards;
    const std::string pro = ScoreCenterMaster::getEndlessBoardId(true);
    const std::string novice = ScoreCenterMaster::getEndlessBoardId(false);
    // The common part of every id: what the two endless ids share up to "endless".
    const std::string prefix = pro.substr(0, pro.rfind("endless"));
    // The prefix is cut off by length without being compared, so an id must share the prefix of
    // the pro endless id for its short name to come out right.
    auto add = [&](const std::string& id, BoardMode mode) {
        boards.push_back({id, id.substr(prefix.size()), mode});
    };
    add(pro, BoardMode::Endless);
    add(novice, BoardMode::Endless);
    for (int c = CHARA_PLAYABLE_FIRST; c <= CHARA_PLAYABLE_LAST; ++c) {
        add(ScoreCenterMaster::getBossRushBoardId(static_cast<CHARA_ID>(c)), BoardMode::BossRush);
    }
    return boards;
}

}  // namespace

const std::vector<BoardInfo>& BoardTable::all() {
    static const std::vector<BoardInfo> boards = build();
    return boards;
}

std::optional<BoardInfo> BoardTable::find(const std::string& id) {
    for (const BoardInfo& b : all()) {
        if (b.id == id) return b;
    }
    return std::nullopt;
}

std::optional<BoardInfo> BoardTable::findShort(const std::string& shortName) {
    for (const BoardInfo& b : all()) {
        if (b.shortName == shortName) return b;
    }
    return std::nullopt;
}
