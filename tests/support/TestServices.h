#pragma once
// Headless services for tests: recorders for audio, log, clock, language and
// host requests, plus a real SQLite store on a fresh temporary file that is
// removed afterwards. Installs them, resets Global, and restores whatever was
// installed before when it goes. It decides nothing about what a test expects.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Services.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessHostServices.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

class Global;

// RAII form, for code that is not a fixture: services live while it does.
struct TestServices {
    TestServices();
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    // Closes the store (a clean close) and opens the same file again, as a
    // new start of the app would.
    void reopenStore();
    // Drops Global so the next Global::instance() is a fresh start; the
    // store file stays.
    void resetGlobal();
    // Global::instance(), built with these services installed.
    Global* global();
    // Installs the recorders and the store again (after a test swapped one).
    void install();

    headless::HeadlessAudio audio;
    headless::HeadlessLog log;
    headless::HeadlessClock clock;
    headless::HeadlessDevice device;
    headless::HeadlessHostServices host;
    std::string dir;        // the temporary folder, removed at the end
    std::string storePath;  // dir + "/save.db"
    std::unique_ptr<engine::SqliteKeyValueStore> store;

private:
    engine::Services saved;
};

// Only the store on a fresh temporary file, removed with the object: for
// tests that bring their own services (HeadlessPlatform::setStore).
struct TempStore {
    TempStore();
    ~TempStore();
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    // Closes the store (a clean close) and opens the same file again. The
    // pointer changes: install it again where it was given.
    void reopen();

    std::string dir;   // the temporary folder, removed at the end
    std::string path;  // dir + "/save.db"
    std::unique_ptr<engine::SqliteKeyValueStore> store;
};

// Fixture form: every TEST_F gets fresh services in `env`.
class ServicesTest : public ::testing::Test {
protected:
    TestServices env;
};
