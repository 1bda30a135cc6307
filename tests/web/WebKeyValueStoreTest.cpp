// The web save store: typed values under the save's keys, kept as one item
// that a flush replaces whole; bad values read as the fallback and are kept;
// a damaged item is moved aside; refused storage is reported, never hidden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/web/MemoryStorage.h"
#include "platform/web/WebKeyValueStore.h"

namespace {

using web::MemoryStorage;
using web::WebKeyValueStore;

// Google Test builds a new fixture for every test, so stored items, write counts and the refusal
// flags start over each time. Stores are built inside the test bodies and so are destroyed before
// the storage they refer to.
class WebKeyValueStoreTest : public ::testing::Test {
protected:
    headless::HeadlessPlatform platform;  // its log records the store's lines
    MemoryStorage storage;

    // Plants raw text behind the store's back. Call it before the store is built, because a store
    // has already judged the item by the time its constructor returns, as the moved-aside test
    // shows.
    void put(const std::string& text) { storage.items[WebKeyValueStore::kItemName] = text; }
    // Looks for a part of any line recorded so far in the test, so a match can come from an
    // earlier step and not only from the latest call.
    bool logged(const std::string& part) const {
        for (const auto& l : platform.log.entries()) {
            if (l.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
};

TEST_F(WebKeyValueStoreTest, valuesLiveThroughAFlushAndANewPage) {
    {
        // The inner scope destroys this store before the second one reads. Since "lost" must then
        // read as its fallback, destroying a store must not flush it.
        WebKeyValueStore store(storage);
        store.setInteger("score", -42);
        // The largest 32-bit signed integer, to show that the top of the range survives being
        // written as text and parsed again.
        store.setInteger("max", 2147483647);
        store.setBool("sound", true);
        store.setBool("tutorial", false);
        EXPECT_EQ(store.getInteger("score", 0), -42);  // readable before the flush
        EXPECT_TRUE(store.hasUnflushedWrites());
        EXPECT_EQ(storage.writes, 0);  // nothing written before the flush
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_FALSE(store.hasUnflushedWrites());
        store.setInteger("lost", 1);  // never flushed: a closed tab loses it
    }
    // Shares nothing but the storage with the first store, so each value it returns has gone
    // through the saved item. The fallbacks differ from the saved values, so a lost value can not
    // pass as a kept one.
    WebKeyValueStore again(storage);
    EXPECT_EQ(again.getInteger("score", 0), -42);
    EXPECT_EQ(again.getInteger("max", 0), 2147483647);
    EXPECT_TRUE(again.getBool("sound", false));
    EXPECT_FALSE(again.getBool("tutorial", true));
    EXPECT_EQ(again.getInteger("lost", 5), 5);
    EXPECT_EQ(again.getInteger("absent", 9), 9);
}

TEST_F(WebKeyValueStoreTest, aValueOfTheOtherTypeReadsTheFallback) {
    WebKeyValueStore store(storage);
    store.setInteger("n", 1);
    store.setBool("b", true);
    // The fallbacks are chosen to expose a conversion: the integer 1 taken as a bool would give
    // true, and true taken as an integer would give 1, not 7.
    EXPECT_FALSE(store.getBool("n", false));
    EXPECT_EQ(store.getInteger("b", 7), 7);
}

TEST_F(WebKeyValueStoreTest, badStoredValuesReadTheFallbackWithALineAndAreKept) {
    // Each entry is a type letter, a key and a value parted by single spaces. The second space in
    // "spaced" therefore belongs to its value, and "empty" has a value of no characters. The first
    // line and the end line must both be there, or the whole item would be moved aside instead of
    // read entry by entry.
    const std::string text = std::string(WebKeyValueStore::kFirstLine) +
                             "\n"
                             "i big 99999999999\n"
                             "i word seven\n"
                             "i spaced  12\n"
                             "i plus +5\n"
                             "b two 2\n"
                             "b empty \n"
                             "x other 1\n"
                             "i good 12\n"
                             "nospacesatall\n"
                             "end\n";
    put(text);
    WebKeyValueStore store(storage);
    const struct {
        const char* key;
        // 99999999999 is all digits but above 2147483647, so it gets a different line from text
        // that is no number. A leading plus counts as no number, although a leading minus is
        // accepted.
        const char* line;
    } ints[] = {{"big", "too large"}, {"word", "not a number"}, {"plus", "not a number"}};
    for (const auto& c : ints) {
        EXPECT_EQ(store.getInteger(c.key, -1), -1) << c.key;
        EXPECT_TRUE(logged(std::string("key ") + c.key)) << c.key;
        EXPECT_TRUE(logged(c.line)) << c.key;
    }
    EXPECT_EQ(store.getInteger("spaced", -1), -1);
    EXPECT_FALSE(store.getBool("two", false));
    EXPECT_TRUE(store.getBool("empty", true));
    EXPECT_EQ(store.getInteger("other", -1), -1);
    EXPECT_EQ(store.getInteger("good", -1), 12);
    EXPECT_TRUE(logged("not a value"));
    // A later save keeps what it could not read, as it was.
    store.setInteger("good", 13);
    store.flush();
    const std::string& saved = storage.items[WebKeyValueStore::kItemName];
    // Each piece includes its line break, so a value that was cut, extended or replaced by a
    // fallback would not match.
    for (const char* kept : {"i big 99999999999\n", "i word seven\n", "b two 2\n", "x other 1\n"}) {
        EXPECT_NE(saved.find(kept), std::string::npos) << kept;
    }
    EXPECT_NE(saved.find("i good 13\n"), std::string::npos);
}

TEST_F(WebKeyValueStoreTest, aDamagedOrCutItemIsMovedAsideAndTheGameStartsFresh) {
    const std::string cases[] = {
        "not ours at all",
        std::string(WebKeyValueStore::kFirstLine) + "\ni score 5\n",  // cut before its end line
    };
    for (const std::string& text : cases) {
        // Each case has its own storage. In a shared one the second case would find ".damaged.2"
        // already taken by the first and the expected name would be wrong.
        MemoryStorage s;
        s.items[WebKeyValueStore::kItemName] = text;
        // Occupies the first name, so the store has to go on to number 2 and must not overwrite
        // the older copy.
        s.items[std::string(WebKeyValueStore::kItemName) + ".damaged.1"] = "an older one";
        WebKeyValueStore store(s);
        EXPECT_EQ(store.movedAsideTo(), std::string(WebKeyValueStore::kItemName) + ".damaged.2");
        EXPECT_EQ(s.items[store.movedAsideTo()], text);
        EXPECT_EQ(s.items[std::string(WebKeyValueStore::kItemName) + ".damaged.1"], "an older one");
        EXPECT_EQ(store.getInteger("score", 0), 0);
        store.setInteger("score", 1);
        store.flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
    }
    EXPECT_TRUE(logged("moved aside"));
}

TEST_F(WebKeyValueStoreTest, aRefusedWriteIsReportedAndRetriedAtTheNextFlush) {
    WebKeyValueStore store(storage);
    store.setInteger("score", 3);
    storage.refuseWrites = true;
    store.flush();
    EXPECT_FALSE(store.lastFlushSucceeded());
    EXPECT_TRUE(store.hasUnflushedWrites());
    // Asks with count because indexing the map would itself create the item.
    EXPECT_EQ(storage.items.count(WebKeyValueStore::kItemName), 0u);
    EXPECT_TRUE(logged("refused to keep the save"));
    storage.refuseWrites = false;
    store.flush();  // nothing new written, but the old writes still owed
    EXPECT_TRUE(store.lastFlushSucceeded());
    WebKeyValueStore again(storage);
    EXPECT_EQ(again.getInteger("score", 0), 3);
}

TEST_F(WebKeyValueStoreTest, storageRefusedAltogetherKeepsValuesForThePageOnly) {
    // Set before the store is built, since inMemory() is expected to be true straight after
    // construction.
    storage.usable = false;
    WebKeyValueStore store(storage);
    EXPECT_TRUE(store.inMemory());
    store.setInteger("score", 8);
    EXPECT_EQ(store.getInteger("score", 0), 8);
    store.flush();
    EXPECT_FALSE(store.lastFlushSucceeded());
    EXPECT_TRUE(logged("keeps no storage"));
}

TEST_F(WebKeyValueStoreTest, keysTheLineFormatCanNotHoldAreRefused) {
    WebKeyValueStore store(storage);
    // A key stands between spaces on a single line: a space or line break inside it would split
    // the entry, and an empty one would leave nothing to look up.
    for (const char* key : {"", "two words", "line\nbreak"}) {
        store.setInteger(key, 1);
        EXPECT_EQ(store.getInteger(key, 0), 0) << key;
    }
    // A good key after the bad ones shows that a refusal neither blocks the next flush nor spoils
    // the item.
    store.setInteger("fine", 1);
    store.flush();
    WebKeyValueStore again(storage);
    EXPECT_EQ(again.getInteger("fine", 0), 1);
    EXPECT_TRUE(logged("can not be stored"));
}

}  // namespace

// A full quota refuses writes but still reads: the save is there on opening,
// every save is tried again, and the first after room is freed is kept.
TEST_F(WebKeyValueStoreTest, aFullStorageStillLoadsTheSaveAndTheSaveAfterRoomReturnsIsKept) {
    {
        WebKeyValueStore first(storage);
        first.setInteger("kills", 19);
        first.flush();
    }
    storage.refuseWrites = true;  // full before the page loads
    WebKeyValueStore store(storage);
    EXPECT_FALSE(store.inMemory());
    EXPECT_EQ(store.getInteger("kills", 0), 19);
    for (int kills : {20, 21}) {  // full at each save during play
        store.setInteger("kills", kills);
        store.flush();
        EXPECT_FALSE(store.lastFlushSucceeded());
        EXPECT_TRUE(store.hasUnflushedWrites());
        EXPECT_EQ(WebKeyValueStore(storage).getInteger("kills", 0), 19);
    }
    storage.refuseWrites = false;  // room freed
    store.setInteger("kills", 22);
    store.flush();
    EXPECT_TRUE(store.lastFlushSucceeded());
    EXPECT_FALSE(store.hasUnflushedWrites());
    EXPECT_EQ(WebKeyValueStore(storage).getInteger("kills", 0), 22);
    EXPECT_TRUE(logged("written again"));
}

// The browser is asked to keep the site's storage once, at the first save
// that writes progress: not for opening, not for a flush with nothing new,
// not for a save the quota refused.
TEST_F(WebKeyValueStoreTest, theBrowserIsAskedToKeepTheStorageAtTheFirstSaveWritten) {
    WebKeyValueStore store(storage);
    store.flush();
    EXPECT_EQ(storage.keepAsked, 0);
    store.setInteger("kills", 1);
    storage.refuseWrites = true;
    store.flush();
    EXPECT_EQ(storage.keepAsked, 0);
    storage.refuseWrites = false;
    store.flush();
    EXPECT_EQ(storage.keepAsked, 1);
    store.setInteger("kills", 2);
    store.flush();
    EXPECT_EQ(storage.keepAsked, 1);
}

TEST_F(WebKeyValueStoreTest, valuesAreListedOfTheirTypeAndReplacedWhole) {
    put("yarrowfell save 1\ni a 5\nb on 1\ni bad x\nb two 2\nq odd 1\nend\n");
    WebKeyValueStore store(storage);
    std::vector<engine::StoredValue> listed;
    ASSERT_TRUE(store.listValues(listed));
    EXPECT_EQ(listed, (std::vector<engine::StoredValue>{{"a", false, 5}, {"on", true, 1}}));
    ASSERT_TRUE(store.replaceValues({{"kills", false, 19}, {"done", true, 1}}));
    EXPECT_EQ(store.getInteger("a", -1), -1);  // the old values are gone
    EXPECT_EQ(store.getInteger("kills", 0), 19);
    EXPECT_FALSE(store.replaceValues({{"two words", false, 1}}));  // nothing changed
    EXPECT_EQ(store.getInteger("kills", 0), 19);
    store.flush();
    WebKeyValueStore again(storage);
    EXPECT_EQ(again.getInteger("kills", 0), 19);
    EXPECT_TRUE(again.getBool("done", false));
    EXPECT_EQ(again.getInteger("a", -1), -1);
}

// After an import the page loads again; the game's values in memory, saved
// on the way out, must not overwrite the imported save.
TEST_F(WebKeyValueStoreTest, aFrozenStoreTakesNoWritesAndNoFlushes) {
    WebKeyValueStore store(storage);
    ASSERT_TRUE(store.replaceValues({{"kills", false, 19}}));
    store.flush();
    store.freeze();
    store.setInteger("kills", 0);
    store.setBool("fresh", true);
    store.flush();
    EXPECT_FALSE(store.replaceValues({}));
    EXPECT_EQ(WebKeyValueStore(storage).getInteger("kills", 0), 19);
    EXPECT_EQ(storage.writes, 1);
}
