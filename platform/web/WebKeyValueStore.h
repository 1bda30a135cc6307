#pragma once
// The save data store of the web page: the same typed integer and boolean
// values under the same keys as the desktop's database, kept as one text
// item in browser storage. Writes gather in memory until flush() writes the
// whole save as one item, which the browser replaces all or nothing, so a
// closed tab loses at most what came after the last flush. A value that does
// not read as its type reads as the fallback with a log line and is kept as
// it was; an item that is not ours is moved aside, never deleted.
//
// [x] integers and booleans, other type reads the fallback   [x] flush, durable or reported
// [x] damaged item moved aside    [x] storage refused: memory only, flushes reported failed
// [x] a full quota: the save still read, each flush tried again    [x] listed and replaced whole
// [x] the browser asked to keep the storage at the first save written
// [ ] two tabs writing at once (the last flush wins)

#include <map>
#include <string>
#include <vector>

#include "engine/KeyValueStore.h"
#include "platform/web/StorageArea.h"

namespace web {

class WebKeyValueStore : public engine::KeyValueStore {
public:
    static constexpr const char* kItemName = "yarrowfell.save";
    static constexpr const char* kFirstLine = "yarrowfell save 1";

    // Reads the save item from `storage` (not owned, must outlive the store).
    explicit WebKeyValueStore(StorageArea& storage, std::string itemName = kItemName);

    int getInteger(const std::string& key, int fallback) override;
    void setInteger(const std::string& key, int value) override;
    bool getBool(const std::string& key, bool fallback) override;
    void setBool(const std::string& key, bool value) override;
    void flush() override;
    bool lastFlushSucceeded() const override { return flushOk; }
    bool listValues(std::vector<engine::StoredValue>& out) override;
    bool replaceValues(const std::vector<engine::StoredValue>& values) override;

    // From now on the store takes no writes and no flushes: an imported save
    // has been written and the page loads again on it, so nothing the game
    // still has in memory may overwrite it on the way out.
    void freeze() { frozen = true; }
    bool isFrozen() const { return frozen; }

    bool inMemory() const { return memoryOnly; }
    // The item a damaged save was moved to on opening; empty when none was.
    const std::string& movedAsideTo() const { return movedAside; }
    bool hasUnflushedWrites() const { return dirty; }

    // The whole save as the one stored item, and back (tests, the replay
    // runner). parse answers false for a text that is not a save.
    std::string serialize() const;

private:
    struct Value {
        char kind = 'i';   // 'i' integer, 'b' boolean; anything else read as neither
        std::string text;  // as stored, so a bad value is written back unchanged
    };
    bool parse(const std::string& text);
    const Value* find(const std::string& key, char kind) const;

    StorageArea& storage;
    std::string item;
    std::map<std::string, Value> values;
    std::string movedAside;
    bool memoryOnly = false;
    bool dirty = false;
    bool flushOk = true;
    bool frozen = false;
    bool keepAsked = false;
};

}  // namespace web
