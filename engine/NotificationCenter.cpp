/*
 * Keeps one flat list of registrations, each with a unique id, and delivers a post synchronously
 * to those whose name and optional object match. Posting works from ids rather than list
 * positions, so callbacks may add or remove observers.
 */
#include "engine/NotificationCenter.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Ref.h"

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    // The instance is not deleted, so it stays usable while static objects are destroyed at exit.
    static NotificationCenter* center = new NotificationCenter();
    return center;
}

void NotificationCenter::addObserver(Ref* observer, const std::string& name, Callback callback,
                                     Ref* object) {
    if (!observer || !callback) {
        logLine("NotificationCenter: observer of \"%s\" without object or callback; ignored",
                name.c_str());
        return;
    }
    for (const Observer& o : observers) {
        // A repeated registration for the same observer, name and object keeps the first callback
        // and drops the new one.
        if (o.observer == observer && o.name == name && o.object == object) return;
    }
    observer->observing = true;
    observers.push_back({nextId++, observer, name, std::move(callback), object});
}

void NotificationCenter::removeObserver(Ref* observer, const std::string& name) {
    // The object filter is not compared, so one call drops the name's registrations for every
    // object.
    std::erase_if(observers,
                  [&](const Observer& o) { return o.observer == observer && o.name == name; });
}

int NotificationCenter::removeAllObservers(Ref* observer) {
    return static_cast<int>(
        std::erase_if(observers, [&](const Observer& o) { return o.observer == observer; }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<uint64_t> ids;
    for (const Observer& o : observers) {
        if (o.name == name && (!o.object || o.object == object)) ids.push_back(o.id);
    }
    for (uint64_t id : ids) {
        auto it = std::find_if(observers.begin(), observers.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers.end()) continue;  // removed by an earlier callback
        Callback callback = it->callback;     // the entry may go away during the call
        callback(object);
    }
}

}  // namespace engine
