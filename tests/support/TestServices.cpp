/*
 * Gives a test its own services and save store, then puts the earlier services back. Construction
 * opens a SQLite store in a new temporary folder, installs it with the recorders, then drops
 * Global. Destruction drops Global and restores the old services before the store they replace is
 * closed.
 */
#include "support/TestServices.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Data/Global.h"

namespace {

std::string makeTempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string templ =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/yf-test-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) {
        ADD_FAILURE() << "could not make a temporary folder from " << templ;
        return std::string();
    }
    return buf.data();
}

void removeTempDir(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace

TempStore::TempStore() : dir(makeTempDir()), path(dir + "/save.db") {
    store = std::make_unique<engine::SqliteKeyValueStore>(path);
}

TempStore::~TempStore() {
    // Closed first, so the database is not open when its folder is removed.
    store.reset();
    removeTempDir(dir);
}

void TempStore::reopen() {
    store.reset();
    store = std::make_unique<engine::SqliteKeyValueStore>(path);
}

TestServices::TestServices() : saved(engine::services()) {
    dir = makeTempDir();
    storePath = dir + "/save.db";
    store = std::make_unique<engine::SqliteKeyValueStore>(storePath);
    install();
    Global::resetInstanceForTests();
}

TestServices::~TestServices() {
    Global::resetInstanceForTests();
    engine::installServices(saved);
    store.reset();
    removeTempDir(dir);
}

void TestServices::install() {
    // Starting from the saved set keeps the services that are not replaced here.
    engine::Services s = saved;
    s.audio = &audio;
    s.store = store.get();
    s.log = &log;
    s.clock = &clock;
    s.device = &device;
    s.host = &host;
    engine::installServices(s);
}

void TestServices::reopenStore() {
    store.reset();
    store = std::make_unique<engine::SqliteKeyValueStore>(storePath);
    // The store is a new object, so the installed pointer must be refreshed.
    install();
}

void TestServices::resetGlobal() {
    Global::resetInstanceForTests();
}

Global* TestServices::global() {
    return Global::instance();
}
