/*
 * Hands the engine pointers to this object's own members and passes frames and touches on to the
 * shared director. The object must therefore outlive any use of those services, and a second one
 * alive at the same time would replace the first one's services.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "engine/Director.h"
#include "engine/Services.h"

namespace headless {

HeadlessPlatform::HeadlessPlatform(std::string assetDir, int outputWidth, int outputHeight)
    : renderer(std::move(assetDir), outputWidth, outputHeight) {
    // Textures and labels of an earlier renderer must not survive into ours.
    engine::Director::getInstance()->reset();
    install();
    engine::Director::getInstance()->setFrameSize(outputWidth, outputHeight);
}

HeadlessPlatform::~HeadlessPlatform() {
    // The members are destroyed only after this body, so the director can still release textures
    // through the renderer while it resets.
    engine::Director::getInstance()->reset();
    engine::installServices({});
}

void HeadlessPlatform::setStore(engine::KeyValueStore* s) {
    store = s;
    // The service table holds the pointer as it was at the last install, so a new store needs
    // another one.
    install();
}

void HeadlessPlatform::install() {
    engine::Services s;
    s.renderer = &renderer;
    s.audio = &audio;
    s.store = store;
    s.log = &log;
    s.clock = &clock;
    s.device = &device;
    s.host = &host;
    engine::installServices(s);
}

void HeadlessPlatform::step(float dt) {
    engine::Director::getInstance()->mainLoop(dt);
}

void HeadlessPlatform::run(int frames, float dt) {
    // A count of zero or less runs no frame.
    for (int i = 0; i < frames; ++i) step(dt);
}

void HeadlessPlatform::touchBegan(float x, float y, int id) {
    engine::Director::getInstance()->touchBegan({x, y}, id);
}

void HeadlessPlatform::touchMoved(float x, float y, int id) {
    engine::Director::getInstance()->touchMoved({x, y}, id);
}

void HeadlessPlatform::touchEnded(float x, float y, int id) {
    engine::Director::getInstance()->touchEnded({x, y}, id);
}

void HeadlessPlatform::tap(float x, float y) {
    // Both calls use the default id 0, so they form one touch.
    touchBegan(x, y);
    touchEnded(x, y);
}

}  // namespace headless
