#pragma once
// Where a boards client keeps its two items across restarts (the anonymous
// player with its name, and the posts still to go out): files beside the
// save on the desktop, browser storage on the page. Whole items only.

#include <optional>
#include <string>

namespace boards {

class BoardsStorage {
public:
    virtual ~BoardsStorage() = default;
    // The item's text; none when it was never written.
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // All or nothing: false leaves the old item as it was.
    virtual bool write(const std::string& name, const std::string& text) = 0;
};

}  // namespace boards
