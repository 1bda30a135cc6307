#pragma once
// The leaderboard panel a host (desktop, web) shows for showScoreCenter: the
// board's name, each board's rows (rank, score, date) with the player's best
// row marked, and a close button. Its data is plain rows, so another board
// (a shared one beside the local one) is one more entry in the list. Builds
// engine nodes only; where they are drawn and when it closes is HostLayer's.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}

namespace hostui {

class ScorePanel {
public:
    struct Row {
        int rank = 0;
        int64_t score = 0;
        int64_t posted = 0;  // seconds since 1970; 0: no date known
        bool mine = true;    // the player's own score (every row of the local board)
    };
    struct Board {
        std::string title;  // such as "THIS COMPUTER"
        std::vector<Row> rows;
    };

    static constexpr const char* kFont = "fonts/RE120v.ttf";
    static constexpr float kFontSize = 16.0f;  // one output pixel a dot at scale 1
    // The close button, in design points.
    static constexpr float kCloseX = 70, kCloseY = 28, kCloseW = 60, kCloseH = 22;

    // The panel's nodes for `name` and its boards, side by side; the caller
    // adds them to its layer. The first row of the player's own in a board is
    // the one marked as the best.
    static engine::Node* build(const std::string& name, const std::vector<Board>& boards);
    static bool onCloseButton(const engine::Vec2& point);
    // A board id as a heading: "app.yarrowfell_endless_novice" -> "YARROWFELL ENDLESS NOVICE".
    static std::string boardName(const std::string& boardId);
    // "2026-12-24" in local time; "----------" for an unknown date.
    static std::string dateText(int64_t posted);

    // Tags of the nodes, for tests and for finding the marked row.
    static constexpr int kTagTitle = 1;
    static constexpr int kTagClose = 2;
    static constexpr int kTagBoard = 10;       // + board index
    static constexpr int kTagRow = 100;        // + row index, inside a board
    static constexpr int kTagBestMark = 1000;  // the band behind the best row
};

}  // namespace hostui
