// localStorage through three small JavaScript functions. Every browser
// exception (quota, security) is caught there and answered as a failure.
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

namespace web {

namespace {

// clang-format off
EM_JS(int, yf_storage_usable, (), {
    try {
        // Finding the object is not enough, since a browser may expose localStorage and still
        // throw on setItem, so a probe entry is written and removed first.
        if (typeof localStorage === "undefined" || localStorage === null) return 0;
        localStorage.setItem("yarrowfell.probe", "1");
        localStorage.removeItem("yarrowfell.probe");
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(char*, yf_storage_read, (const char* name), {
    try {
        var v = localStorage.getItem(UTF8ToString(name));
        // The text is copied to the wasm heap with malloc, so the caller must free it. A missing
        // entry gives 0, while a stored empty text gives a valid pointer.
        return v === null ? 0 : allocateUTF8(v);
    } catch (e) {
        return 0;
    }
});

EM_JS(int, yf_storage_write, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

}  // namespace

BrowserStorage::BrowserStorage() : usable(yf_storage_usable() != 0) {}

std::optional<std::string> BrowserStorage::read(const std::string& name) {
    if (!usable) return std::nullopt;
    char* v = yf_storage_read(name.c_str());
    if (v == nullptr) return std::nullopt;
    std::string out(v);
    // out holds its own copy by now, so the block from allocateUTF8 can go.
    std::free(v);
    return out;
}

bool BrowserStorage::write(const std::string& name, const std::string& text) {
    // After a failed probe the short circuit answers false without trying setItem.
    return usable && yf_storage_write(name.c_str(), text.c_str()) != 0;
}

}  // namespace web
