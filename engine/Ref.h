#pragma once
// Intrusive reference counting for every engine object. A new object starts
// with one reference; create() hands that one to the autorelease pool. This
// class knows nothing about nodes and must not be copied.

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the autorelease pool, which drops it at the end
    // of the frame. Answers this.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    friend class NotificationCenter;
    unsigned referenceCount = 1;
    bool observing = false;  // registered with the notification centre at least once
};

// The usual create(): allocates a T, runs its init() and answers it
// autoreleased; when init() fails the object is deleted and the answer is null.
template <class T>
T* createWithInit() {
    T* object = new T();
    if (object->init()) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace engine
