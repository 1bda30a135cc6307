#pragma once
// Which keyboard keys do what: the game's keyboard actions and the keys
// bound to each, by the names the backend gives its keys ("Left", "A",
// "Return", "Left Shift"). The game's defaults, rebinding from the player's
// settings with every conflict refused, and what a help screen shows. The
// window's backend installs the bindings it uses in the services
// (Services::keys); installed() answers the defaults where none are.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Controls.h"

namespace engine {

class KeyBindings {
public:
    enum class Action {
        Left,
        Right,
        Up,
        Down,
        Sling,
        Press,
        Back,
        Fine,
        Pause,
        Next,
        Fullscreen,
        Count
    };
    static constexpr size_t kActions = static_cast<size_t>(Action::Count);

    // One "action = key, key" line of the player's.
    struct Request {
        std::string action;
        std::string keys;
        int line = 0;
    };
    // A key name as the backend spells it, or empty for a name it does not know.
    using KeyNamer = std::function<std::string(const std::string&)>;

    // The game's own keys: arrows and WASD, Space, Return and Keypad Enter,
    // Escape, Shift, P and Pause, Tab, F11.
    KeyBindings();
    static const KeyBindings& defaults();
    // The bindings the running backend uses, else the defaults.
    static const KeyBindings& installed();

    // "left", "sling", ... as the settings file names them; none for others.
    static const char* name(Action action);
    static std::optional<Action> action(const std::string& name);
    static std::string actionList();
    // The game key an action hands on (none for Back and Fullscreen, which
    // the window carries out itself), and the action of a game key.
    static std::optional<Key> gameKey(Action action);
    static std::optional<Action> actionOf(Key key);

    const std::vector<std::string>& keys(Action action) const;
    // "Left, A": the keys of an action for messages and help screens.
    std::string describe(Action action) const;
    // The action a key is bound to.
    std::optional<Action> actionOfKey(const std::string& keyName) const;

    // Binds each requested action over the current keys. Refused, each with
    // a message naming the line: an unknown action, a key name `namer` does
    // not know, an action with no key, and a key bound to two actions (the
    // actions concerned keep their default keys). Answers the messages.
    std::vector<std::string> rebind(const std::vector<Request>& requests, const KeyNamer& namer);

private:
    std::array<std::vector<std::string>, kActions> bound;
};

}  // namespace engine
