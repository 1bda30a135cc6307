#pragma once
// The shared boards the server keeps: exactly the game's own leaderboard
// identifiers (two endless boards, one boss rush board per player character),
// each with the mode whose runs it ranks and a short name for replay ids.
// Answers from the game's table; never invents a board.

#include <optional>
#include <string>
#include <vector>

enum class BoardMode { Endless, BossRush };

struct BoardInfo {
    std::string id;         // "jp.kvo.corvel.app.yarrowfell_endless"
    std::string shortName;  // "endless", "br_knight": the id without the game's prefix
    BoardMode mode = BoardMode::Endless;
};

class BoardTable {
public:
    static const std::vector<BoardInfo>& all();
    static std::optional<BoardInfo> find(const std::string& id);
    static std::optional<BoardInfo> findShort(const std::string& shortName);
};
