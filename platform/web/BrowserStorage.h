#pragma once
// The browser's localStorage as a storage area: written synchronously, kept
// when the tab closes. Reads never depend on writes: a full quota refuses
// each write on its own (and a later one, once room is freed, succeeds) while
// the save is read as always. Only a browser with no localStorage at all
// (blocked site data) is reported as unavailable. Page only (not under node).

#include "platform/web/StorageArea.h"

namespace web {

class BrowserStorage : public StorageArea {
public:
    BrowserStorage();
    bool available() const override { return usable; }
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& text) override;
    // navigator.storage.persist(), asked once; its answer goes to the log.
    void askToKeep() override;

private:
    bool usable = false;
    bool keepAsked = false;
};

}  // namespace web
