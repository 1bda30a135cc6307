#pragma once
// The pool that holds the references handed over by autorelease() and drops
// them at the end of every frame (Director::mainLoop calls clear()). It must
// not be used from any thread but the main one.

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every held reference, including those added while clearing.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects;
};

}  // namespace engine
