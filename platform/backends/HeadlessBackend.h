#pragma once
// The headless backend put together with its SQLite save store: what the
// headless program and the JNI entry on this machine run on. This folder is
// the one place that picks and assembles backends; callers see engine types
// only and never include a backend header.

#include <memory>
#include <string>

#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace backends {

class HeadlessBackend {
public:
    struct Options {
        std::string assetDir;  // empty: every picture a placeholder
        std::string savePath;  // empty: the save lives in memory only
        std::string language;  // the device language; empty means "en"
        bool echoLog = true;   // log lines also go to standard error
        engine::Log* forwardLog = nullptr;  // not owned: gets every line at its level
    };

    // Builds the backend and the store and installs them for the engine.
    explicit HeadlessBackend(const Options& options);
    // Resets the director before the services go; the store closes last.
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    engine::KeyValueStore& store();

    // One Director::mainLoop of dt seconds, and `frames` of them.
    void step(float dt = 1.0f / 60.0f);
    void run(int frames, float dt = 1.0f / 60.0f);

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

}  // namespace backends
