#pragma once
// Named events posted to observers, such as "event_come_to_foreground" when
// the graphics context came back. An observer is any Ref and is forgotten
// when it is deleted; observers are not retained. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter* getInstance();

    // `object` non-null: only posts with that object reach this observer.
    void addObserver(Ref* observer, const std::string& name, Callback callback,
                     Ref* object = nullptr);
    void removeObserver(Ref* observer, const std::string& name);
    // Answers how many registrations were dropped.
    int removeAllObservers(Ref* observer);
    // Observers added while posting wait for the next post; removed ones
    // are skipped.
    void postNotification(const std::string& name, Ref* object = nullptr);
    size_t size() const { return observers.size(); }

private:
    NotificationCenter() = default;
    struct Observer {
        uint64_t id;
        Ref* observer;
        std::string name;
        Callback callback;
        Ref* object;
    };
    std::vector<Observer> observers;
    uint64_t nextId = 1;
};

}  // namespace engine
