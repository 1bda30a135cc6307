#pragma once
// A storage area in memory: what tests and the node replay runner use in
// place of the browser's localStorage. Can be told to refuse writes while
// reads go on (a full quota), or all storage, so the failure paths can be
// exercised. Keeps nothing past the process.

#include <map>
#include <string>

#include "platform/web/StorageArea.h"

namespace web {

class MemoryStorage : public StorageArea {
public:
    bool available() const override { return usable; }
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& text) override;
    void askToKeep() override { ++keepAsked; }

    bool usable = true;         // false: as a browser that refuses storage
    bool refuseWrites = false;  // true: as a full quota
    std::map<std::string, std::string> items;
    int writes = 0;     // successful writes
    int keepAsked = 0;  // calls of askToKeep
};

}  // namespace web
