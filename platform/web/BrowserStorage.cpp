// localStorage through small JavaScript functions. Every browser exception
// (quota, security) is caught there and answered as a failure of that one
// call; nothing is remembered from one call to the next.
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include "engine/Log.h"

namespace web {

namespace {

// clang-format off
// Whether localStorage can be reached at all. A read, never a write: a full
// quota must not hide the save that is there.
EM_JS(int, yf_storage_usable, (), {
    try {
        if (typeof localStorage === "undefined" || localStorage === null) return 0;
        localStorage.getItem("yarrowfell.save");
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

// The answer comes later and only as a line: a refusal, a browser without
// the call or one that throws are all the same to the game.
EM_JS(void, yf_storage_persist, (), {
    try {
        if (!navigator.storage || !navigator.storage.persist) {
            console.log("Save data: this browser can not be asked to keep the site's storage");
            return;
        }
        navigator.storage.persist().then(function(kept) {
            console.log(kept ? "Save data: the browser keeps this site's storage for good"
                             : "Save data: the browser may still clear this site's storage " +
                               "(export the save from the options to keep a copy)");
        }, function(e) {
            console.log("Save data: asking the browser to keep the storage failed (" + e + ")");
        });
    } catch (e) {
        console.log("Save data: asking the browser to keep the storage failed (" + e + ")");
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

void BrowserStorage::askToKeep() {
    if (keepAsked || !usable) return;
    keepAsked = true;
    engine::logLine("Save data: asking the browser to keep this site's storage.");
    yf_storage_persist();
}

}  // namespace web
