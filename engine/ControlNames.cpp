/*
 * Translates between control enums and their text names through one table per enum, where a name's
 * index is the enum's value. Lookup by name, lookup by value and the printed lists all read these
 * tables, so they can't drift apart. Keys and buttons are kept separate because names such as "a"
 * occur in both.
 */
#include "engine/ControlNames.h"

namespace engine {

namespace {

constexpr const char* kKeyNames[] = {"left", "right", "up",    "down",   "w",     "a", "s",
                                     "d",    "space", "enter", "escape", "shift", "p", "tab"};
constexpr const char* kButtonNames[] = {
    "a",    "b",      "x",      "y",      "back", "start", "leftshoulder", "rightshoulder",
    "dpup", "dpdown", "dpleft", "dpright"};
constexpr const char* kAxisNames[] = {"leftx", "lefty"};

// These check only that the counts agree; the order of the names has to be kept in step with the
// enums by hand.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(Key::Count));
static_assert(sizeof(kButtonNames) / sizeof(kButtonNames[0]) ==
              static_cast<size_t>(PadButton::Count));
static_assert(sizeof(kAxisNames) / sizeof(kAxisNames[0]) == static_cast<size_t>(PadAxis::Count));

// The match is exact and case-sensitive: "space" is at index 8 and so becomes Key::Space, while
// "Space" gives nullopt.
template <class E, size_t N>
std::optional<E> find(const char* const (&names)[N], const std::string& name) {
    for (size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<E>(i);
    }
    return std::nullopt;
}

template <size_t N>
std::string list(const char* const (&names)[N]) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
        if (i > 0) out += ", ";
        out += names[i];
    }
    return out;
}

template <class E, size_t N>
const char* at(const char* const (&names)[N], E value) {
    // Count and other values out of range land at or past N and give "?".
    const auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "?";
}

}  // namespace

const char* ControlNames::name(Key key) {
    return at(kKeyNames, key);
}
const char* ControlNames::name(PadButton button) {
    return at(kButtonNames, button);
}
const char* ControlNames::name(PadAxis axis) {
    return at(kAxisNames, axis);
}
std::optional<Key> ControlNames::key(const std::string& name) {
    return find<Key>(kKeyNames, name);
}
std::optional<PadButton> ControlNames::button(const std::string& name) {
    return find<PadButton>(kButtonNames, name);
}
std::optional<PadAxis> ControlNames::axis(const std::string& name) {
    return find<PadAxis>(kAxisNames, name);
}
std::string ControlNames::keyList() {
    return list(kKeyNames);
}
std::string ControlNames::buttonList() {
    return list(kButtonNames);
}
std::string ControlNames::axisList() {
    return list(kAxisNames);
}

}  // namespace engine
