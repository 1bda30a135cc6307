#pragma once
// The whole headless backend in one object: owns the recording renderer,
// audio, log, clock, device and host services, installs them for the engine
// and drives frames and design-point touches. Tests and the headless runner
// make one; nothing above engine/ sees this header.
//
// [x] frames with an injected frame time   [x] touches in design points
// [x] all services but the key/value store (give one with setStore)

#include <string>

#include "engine/DesignCanvas.h"
#include "engine/KeyValueStore.h"
#include "engine/Types.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessDevice.h"
#include "platform/headless/HeadlessHostServices.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/headless/HeadlessRenderer.h"

namespace headless {

class HeadlessPlatform {
public:
    // Resets the director, installs the services and gives the director the
    // output size as its frame size. assetDir may be empty (every picture a
    // placeholder).
    explicit HeadlessPlatform(std::string assetDir = "",
                              int outputWidth = engine::DesignCanvas::kWidthPoints,
                              int outputHeight = engine::DesignCanvas::kHeightPoints);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    // Resets the director (scenes, actions, textures) before the services go.
    ~HeadlessPlatform();

    // The store is not owned; installing again makes it visible.
    void setStore(engine::KeyValueStore* store);
    void install();

    // One Director::mainLoop of dt seconds.
    void step(float dt = 1.0f / 60.0f);
    // `frames` steps of dt each.
    void run(int frames, float dt = 1.0f / 60.0f);

    void touchBegan(float x, float y, int id = 0);
    void touchMoved(float x, float y, int id = 0);
    void touchEnded(float x, float y, int id = 0);
    // Down and up at one point, with no frame in between.
    void tap(float x, float y);

    HeadlessRenderer renderer;
    HeadlessAudio audio;
    HeadlessLog log;
    HeadlessClock clock;
    HeadlessDevice device;
    HeadlessHostServices host;

private:
    engine::KeyValueStore* store = nullptr;
};

}  // namespace headless
