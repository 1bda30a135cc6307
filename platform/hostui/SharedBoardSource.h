#pragma once
// Where a host's ranking panel gets the shared board (yarrowfell-boards) to
// show beside the local one: asked for a fresh copy when the panel opens on
// a board, read once a frame while it stays open. A host without shared
// boards has none. The source never blocks: it answers what it has now.

#include <string>

#include "platform/hostui/ScorePanel.h"

namespace hostui {

class SharedBoardSource {
public:
    virtual ~SharedBoardSource() = default;

    // The panel opened on `boardId`: fetch it again (returns at once).
    virtual void request(const std::string& boardId) = 0;
    // What is known of it now, as the panel's board: rows, or a note saying
    // why there are none ("NOT YET FETCHED", "FETCHING...", "OFFLINE ...").
    virtual ScorePanel::Board board(const std::string& boardId) const = 0;
};

}  // namespace hostui
