#pragma once
// A place that keeps named text items across page loads: the browser's
// localStorage on the page, a map in memory in tests and under node. Only
// whole items are read and written, each write all or nothing.

#include <optional>
#include <string>

namespace web {

class StorageArea {
public:
    virtual ~StorageArea() = default;
    // False when the browser refuses storage altogether (private modes,
    // blocked cookies); then nothing is kept past the page.
    virtual bool available() const = 0;
    virtual std::optional<std::string> read(const std::string& name) = 0;
    // False when the item could not be written (quota, storage refused); the
    // old item is then unchanged.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // Asks the browser to keep this site's storage when it clears storage
    // on its own (space, sites not visited for a while). The answer is only
    // logged; nothing depends on it.
    virtual void askToKeep() {}
};

}  // namespace web
