#pragma once
// The screens that --scene can start in, by name. A name whose screen is not
// built into this program is refused by the caller with the list of names.

#include <string>
#include <vector>

namespace engine {
class Scene;
}

struct SceneEntry {
    const char* name;
    engine::Scene* (*make)();
    // Whether the player's save has this screen open, as the title shows it
    // (asked once the save is loaded); null: always open.
    bool (*isOpen)() = nullptr;
};

class SceneRegistry {
public:
    SceneRegistry() = delete;
    static const std::vector<SceneEntry>& entries();
    // The new scene for `name`, or null when there is none of that name.
    static engine::Scene* make(const std::string& name);
    static std::string names();  // "title, tutorial, ..."
};
