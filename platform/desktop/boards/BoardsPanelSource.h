#pragma once
// The desktop's shared board for the ranking panel: BoardsClient's last copy
// of a board as the panel's rows (the player's own marked by the name it
// posts under), its states as plain notes. Asks the client for a fresh copy
// when the panel opens; reads only what the client already has, so it never
// waits on the network.

#include <string>

#include "platform/desktop/boards/BoardsClient.h"
#include "platform/hostui/SharedBoardSource.h"

namespace desktop {

class BoardsPanelSource : public hostui::SharedBoardSource {
public:
    static constexpr int kTop = 10;

    explicit BoardsPanelSource(BoardsClient& client) : client(client) {}

    void request(const std::string& boardId) override { client.requestBoard(boardId, kTop); }
    hostui::ScorePanel::Board board(const std::string& boardId) const override {
        return toPanel(client.board(boardId), client.playerName());
    }

    // The client's board as the panel shows it; rows posted under
    // `playerName` are the player's.
    static hostui::ScorePanel::Board toPanel(const BoardsClient::Board& board,
                                             const std::string& playerName);

private:
    BoardsClient& client;
};

}  // namespace desktop
