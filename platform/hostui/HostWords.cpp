/*
 * Looks up the host's fixed texts in one of two languages: a single process-wide flag picks the
 * column of a table indexed by the Word value, and it is read anew at each call, so text already
 * handed out keeps its language until its caller asks again.
 */
#include "platform/hostui/HostWords.h"

#include <atomic>

namespace hostui {

namespace {

std::atomic<bool> japanese{false};

struct Pair {
    const char* english;
    const char* japanese;
};

// In the order of HostWords::Word.
constexpr Pair kWords[] = {
    {"PAUSED", "ポーズ中"},
    {"RESUME", "つづける"},
    {"QUIT", "やめる"},
    {"CLOSE", "とじる"},
    {"NO SCORES YET", "まだ スコアが ありません"},
    {"NOT YET FETCHED", "まだ よみこんで いません"},
    {"FETCHING...", "よみこみ中..."},
    {"OFFLINE", "オフライン"},
    {"SHARED", "みんな"},
    {"THIS COMPUTER", "このパソコン"},
    {"THIS DEVICE", "このたんまつ"},
    {"NO WEB ADDRESS IS SET", "ウェブの アドレスが ありません"},
    {"UNRANKED", "ランクなし"},
};
// Checks the row count only, 13 rows against Unranked (12) plus 1, so Unranked must stay the last
// Word and the order is kept by hand.
static_assert(sizeof kWords / sizeof kWords[0] ==
                  static_cast<size_t>(HostWords::Word::Unranked) + 1,
              "one pair for every word");

}  // namespace

void HostWords::setJapanese(bool on) {
    japanese = on;
}

bool HostWords::isJapanese() {
    return japanese;
}

const char* HostWords::get(Word word) {
    const Pair& p = kWords[static_cast<size_t>(word)];
    return japanese ? p.japanese : p.english;
}

std::string HostWords::rankedFrom(int64_t from) {
    const std::string n = std::to_string(from);
    return japanese ? n + "てん から ランクに のります" : "SCORES FROM " + n + " ARE RANKED";
}

}  // namespace hostui
