/*
 * Deletes an object when its count reaches zero; the count then stays at zero while the
 * destructors run.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

namespace engine {

Ref::~Ref() {
    if (observing) NotificationCenter::getInstance()->removeAllObservers(this);
}

void Ref::retain() {
    // Counting up from zero here would let the matching release() delete the object a second time.
    if (referenceCount == 0) {
        logLine("Ref: retain of an object that is being deleted; ignored");
        return;
    }
    ++referenceCount;
}

void Ref::release() {
    if (referenceCount == 0) {
        logLine("Ref: release of an object that has no reference left; ignored");
        return;
    }
    if (--referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
