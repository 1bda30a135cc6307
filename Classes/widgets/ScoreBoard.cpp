/*
 * Formats times, scores or a quest heading into one multi-line label. Each setter replaces the
 * whole text, so the board shows whatever was set last. The setters write through the label that
 * init makes, so the board has to come from create.
 */
#include "widgets/ScoreBoard.h"

#include <cstdio>

#include "Data/Global.h"
#include "engine/Label.h"

namespace {

constexpr const char* kBoardFont = "fonts/RE120v.ttf";

// printf into a std::string; the texts here are short.
template <class... Args>
std::string format(const char* pattern, Args... args) {
    char buffer[512];
    // snprintf returns the full length without the ending zero, even when it had to cut the text.
    // A result of 600 therefore skips the 512-byte buffer and is printed again into 601 bytes,
    // then trimmed to 600.
    const int n = std::snprintf(buffer, sizeof buffer, pattern, args...);
    if (n < 0) return "";
    if (static_cast<size_t>(n) < sizeof buffer) return std::string(buffer, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), pattern, args...);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace

ScoreBoard* ScoreBoard::create() {
    return engine::createWithInit<ScoreBoard>();
}

bool ScoreBoard::init() {
    if (!Node::init()) return false;
    boardLabel = engine::Label::create("", kBoardFont, 32, engine::Size(384, 128),
                                       engine::TextAlign::Center);
    if (boardLabel == nullptr) return false;
    boardLabel->setScale(0.4f);
    boardLabel->setColor({0, 0, 0});
    boardLabel->setOpacity(192);
    addChild(boardLabel, kTagBoardLabel, kTagBoardLabel);
    return true;
}

const std::string& ScoreBoard::getText() const {
    return boardLabel->getString();
}

std::string ScoreBoard::timeText(int seconds) {
    if (seconds <= 0) return "--\uFF1A--";
    // 125 seconds give 2 and 5, shown as 02 and 05. Hours are not split off, so 3600 seconds show
    // 60 minutes.
    return format("%02d\uFF1A%02d", seconds / 60, seconds % 60);
}

void ScoreBoard::setScoreTime(int easy, int normal, int hard) {
    // Ideographic spaces line the three times up under one another.
    boardLabel->setString(
        format("BEST TIME\nEASY\u3000\u3000\u3000%s\nNORMAL\u3000%s\nHARD\u3000\u3000\u3000%s\n",
               timeText(easy).c_str(), timeText(normal).c_str(), timeText(hard).c_str()));
}

void ScoreBoard::setScoreKillNum(int best, int total) {
    boardLabel->setString(format("BEST SCORE\n%d\nTOTAL KILL\n%d\n", best, total));
}

void ScoreBoard::setQuest(int number, const std::string& name, bool freeChara) {
    // The language is read at each call; a text already on the board keeps its language until the
    // next setQuest.
    const bool english = Global::instance()->englishFlg;
    const char* rule = english ? (freeChara ? "CHAR FREE" : "CHAR FIX")
                               : (freeChara ? "キャラじゆう" : "キャラこてい");
    boardLabel->setString(format("QUEST %d\n%s\n\n(%s)\n", number, name.c_str(), rule));
}
