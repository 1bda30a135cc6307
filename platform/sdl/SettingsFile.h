#pragma once
// The desktop's small settings file, $XDG_CONFIG_HOME/yarrowfell/yarrowfell.conf
// (~/.config/... without it): "[section]" headers, "name = value" lines and
// "#" comments. The game writes only the values it keeps itself (the
// window's); every other line, the player's keys and comments included, is
// written back as it was read.

#include <string>
#include <vector>

namespace sdl {

class SettingsFile {
public:
    struct Entry {
        std::string section;
        std::string name;
        std::string value;
        int line = 0;  // 1-based, for messages
    };

    // The file's place from $XDG_CONFIG_HOME and $HOME (either may be null);
    // empty when neither gives an absolute folder.
    static std::string defaultPath(const char* xdgConfigHome, const char* home);
    // Larger files are not read (nor ever overwritten).
    static constexpr size_t kMaxBytes = 64 * 1024;

    // Reads `path`; a missing file is an empty one. A file that can not be
    // read, or is too large, leaves this empty and not writable, with the
    // reason in problems().
    void load(const std::string& path);
    // The same for text in hand.
    void parse(const std::string& text);

    const std::vector<Entry>& entries() const { return values; }
    std::vector<Entry> section(const std::string& name) const;
    // "yarrowfell.conf line 3: ..." for every line that is no header, value
    // or comment, and the reason a file was not read.
    const std::vector<std::string>& problems() const { return issues; }
    bool writable() const { return canWrite; }

    // Sets a value: its line is replaced, or one is added at the end of the
    // section (which is added when missing).
    void set(const std::string& section, const std::string& name, const std::string& value);
    std::string text() const;
    // Writes the whole file through a temporary one and a rename, making the
    // folder; false after a log line when it can not, or when not writable().
    bool save(const std::string& path) const;

private:
    std::vector<std::string> lines;
    std::vector<Entry> values;
    std::vector<std::string> issues;
    bool canWrite = true;
};

}  // namespace sdl
