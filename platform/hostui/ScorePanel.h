#pragma once
// The leaderboard panel a host (desktop, web) shows for showScoreCenter: the
// board's name, one board's rows (rank, name on a shared board, score, date)
// with the player's best row marked, and a close button. Its input is plain
// data, a list of boards that the host fills (the local board, a shared one);
// with more than one, tabs at the top switch between them. Builds engine
// nodes only; where they are drawn, and what a press does, is HostLayer's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Node;
}

namespace hostui {

class ScorePanel {
public:
    struct Row {
        Row() = default;
        Row(int rank, int64_t score, int64_t posted, bool mine = true, std::string name = {})
            : rank(rank), score(score), posted(posted), mine(mine), name(std::move(name)) {}
        int rank = 0;  // 0: not ranked (drawn as "-")
        int64_t score = 0;
        int64_t posted = 0;  // seconds since 1970; 0: no date known
        bool mine = true;    // the player's own score (every row of the local board)
        std::string name;    // who posted it, on a shared board; empty on the local one
        bool operator==(const Row&) const = default;
    };
    struct Board {
        Board() = default;
        Board(std::string title, std::vector<Row> rows = {}, std::string note = {})
            : title(std::move(title)), rows(std::move(rows)), note(std::move(note)) {}
        std::string title;  // such as "THIS COMPUTER"; also the board's tab
        std::vector<Row> rows;
        // Said instead of the rows when there are none ("OFFLINE ..."; empty:
        // "NO SCORES YET"), or under them when they are an old copy.
        std::string note;
        bool operator==(const Board&) const = default;
    };
    // What a press in the panel asks for.
    struct Press {
        enum class Kind { Close, ShowBoard };
        Kind kind = Kind::Close;
        size_t board = 0;
    };
    using PressHandler = std::function<void(const Press&)>;

    static constexpr const char* kFont = "fonts/RE120v.ttf";
    static constexpr float kFontSize = 16.0f;  // one output pixel a dot at scale 1
    // The close button, in design points.
    static constexpr float kCloseX = 70, kCloseY = 28, kCloseW = 60, kCloseH = 22;
    // The row of tabs (two boards or more), centred across the panel.
    static constexpr float kTabY = 228, kTabH = 16;
    // A name on a shared board is cut to this many characters.
    static constexpr size_t kNameLength = 8;

    // The panel's nodes for `name` and its boards, board `shown` in view; the
    // caller adds them to its layer. The first row of the player's own in a
    // board is the one marked as the best. Presses of the close button and
    // of the tabs go to `onPress`.
    static engine::Node* build(const std::string& name, const std::vector<Board>& boards,
                               size_t shown = 0, PressHandler onPress = {});
    // Puts `boards` (board `shown` in view) into a panel that build() made
    // for `before`, keeping its buttons, so that the keyboard focus stays on
    // the one it is on. False, changing nothing, when the boards' titles
    // differ (the caller builds the panel again).
    static bool refresh(engine::Node* panel, const std::vector<Board>& before,
                        const std::vector<Board>& boards, size_t shown);
    // A board id as a heading: "app.yarrowfell_endless_novice" -> "YARROWFELL ENDLESS NOVICE".
    static std::string boardName(const std::string& boardId);
    // "2026-12-24" in local time; "----------" for an unknown date.
    static std::string dateText(int64_t posted);
    // "12-24" in local time (the narrow column of a shared board); "-----" unknown.
    static std::string shortDateText(int64_t posted);
    // Seconds since 1970 of "2026-12-24T10:00:00Z" (or "2026-12-24"); 0 when it is no such date.
    static int64_t parseDate(const std::string& iso);
    // At most `count` characters of UTF-8 text, never cutting one in two.
    static std::string firstCharacters(const std::string& text, size_t count);

    // Tags of the nodes, for tests, the focus and for finding the marked row.
    static constexpr int kTagTitle = 1;
    static constexpr int kTagClose = 2;        // the close button, inside the menu
    static constexpr int kTagMenu = 3;         // the panel's buttons
    static constexpr int kTagNote = 4;         // the board's note, when it has one
    static constexpr int kTagBoard = 10;       // + board index: the board in view
    static constexpr int kTagTab = 20;         // + board index, inside the menu
    static constexpr int kTagRow = 100;        // + row index, inside a board
    static constexpr int kTagBestMark = 1000;  // the band behind the best row
};

}  // namespace hostui
