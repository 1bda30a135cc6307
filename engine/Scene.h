#pragma once
// The root of a node tree that the director runs. Covers the whole design
// canvas; a scene knows nothing of how it is replaced.

#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    std::string describe() const override;

    // Public so that createWithInit<T>() can make and (on failure) delete one.
    Scene() = default;
};

}  // namespace engine
