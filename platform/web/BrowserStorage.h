#pragma once
// The browser's localStorage as a storage area: written synchronously, kept
// when the tab closes. A browser that refuses it (private modes, blocked
// site data) is reported as unavailable. Page only (not under node).

#include "platform/web/StorageArea.h"

namespace web {

class BrowserStorage : public StorageArea {
public:
    BrowserStorage();
    bool available() const override { return usable; }
    std::optional<std::string> read(const std::string& name) override;
    bool write(const std::string& name, const std::string& text) override;

private:
    bool usable = false;
};

}  // namespace web
