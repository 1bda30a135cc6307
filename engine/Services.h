#pragma once
// The set of platform services the engine and the game run on. A backend
// fills one in and installs it once (in app/ or a test's set-up) before the
// director starts; nothing above engine/ ever includes a backend header.

#include "engine/AudioEngine.h"
#include "engine/Device.h"
#include "engine/HostServices.h"
#include "engine/KeyBindings.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SystemClock.h"

namespace engine {

struct Services {
    Renderer* renderer = nullptr;
    AudioEngine* audio = nullptr;
    KeyValueStore* store = nullptr;
    Log* log = nullptr;
    SystemClock* clock = nullptr;
    Device* device = nullptr;
    HostServices* host = nullptr;
    const KeyBindings* keys = nullptr;  // the keyboard's bindings, where a backend has its own
};

// The installed services. Every pointer may be null before installation;
// callers that can run that early check.
const Services& services();
void installServices(const Services& s);

}  // namespace engine
