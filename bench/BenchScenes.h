#pragma once
// What the scene benchmarks share: the battle screen to measure (the plain
// battle where it is built in, else the tutorial), the asset folder, and a
// finger that keeps pulling and releasing so the battle has work to do.

#include <cstdlib>
#include <string>

#include "app/SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Types.h"

namespace bench {

inline std::string assetDir() {
    const char* env = std::getenv("YF_ASSET_DIR");
    return env != nullptr && *env != '\0' ? env : YF_BENCH_ASSET_DIR;
}

inline const char* battleSceneName() {
    for (const SceneEntry& e : SceneRegistry::entries()) {
        if (std::string(e.name) == "battle") return "battle";
    }
    return "tutorial";
}

// One pull every 40 frames: down at the middle of the field, drawn back 50
// points over 12 frames, released.
inline void fingerAt(int frame, engine::Director* director) {
    const int t = frame % 40;
    const engine::Vec2 start(100, 200);
    if (t == 0) director->touchBegan(start);
    if (t > 0 && t <= 12)
        director->touchMoved(engine::Vec2(start.x - t * 1.5f, start.y - t * 4.0f));
    if (t == 13) director->touchEnded(engine::Vec2(start.x - 18, start.y - 48));
}

}  // namespace bench
