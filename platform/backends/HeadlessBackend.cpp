// Assembles the headless platform and the SQLite store. The platform comes
// first, so that what the store says while it opens (a damaged file moved
// aside) goes to the platform's log; the scenes go before the store closes.

#include "platform/backends/HeadlessBackend.h"

#include "engine/Director.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sqlite/SqliteKeyValueStore.h"

namespace backends {

struct HeadlessBackend::Parts {
    explicit Parts(const Options& o) : platform(o.assetDir) {
        platform.log.echo = o.echoLog;
        platform.log.forward = o.forwardLog;
        platform.device.language = o.language.empty() ? "en" : o.language;
        store = std::make_unique<engine::SqliteKeyValueStore>(o.savePath.empty() ? ":memory:"
                                                                                 : o.savePath);
        platform.setStore(store.get());
    }
    ~Parts() {
        engine::Director::getInstance()->reset();
        platform.setStore(nullptr);
    }
    headless::HeadlessPlatform platform;
    std::unique_ptr<engine::SqliteKeyValueStore> store;
};

HeadlessBackend::HeadlessBackend(const Options& options)
    : parts(std::make_unique<Parts>(options)) {}

HeadlessBackend::~HeadlessBackend() = default;

engine::KeyValueStore& HeadlessBackend::store() { return *parts->store; }

void HeadlessBackend::step(float dt) { parts->platform.step(dt); }

void HeadlessBackend::run(int frames, float dt) { parts->platform.run(frames, dt); }

}  // namespace backends
