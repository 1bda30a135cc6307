/*
 * Holds the settings text in two forms that have to agree: the raw lines, which are what gets
 * written back, and the entries parsed from them, which carry the 1-based number of their line.
 * load checks the file and passes its text to parse, set edits both forms in memory, and nothing
 * reaches the disk until save joins the lines and replaces the file. When load refuses a file it
 * clears the flag that save checks first, so the refused file is not overwritten.
 */
#include "platform/sdl/SettingsFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace sdl {

namespace {

// Text of blanks only gives an empty string. "\r" counts as a blank because getline cuts at "\n"
// alone and leaves it on lines that end in CRLF.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Expects trimmed text. The size test comes first because front() and back() are undefined on an
// empty string. "[]" passes and names the empty section, which is also where entries ahead of the
// first header go.
bool isSection(const std::string& t) {
    return t.size() >= 2 && t.front() == '[' && t.back() == ']';
}

}  // namespace

std::string SettingsFile::defaultPath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG rules ask.
    if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/yarrowfell/yarrowfell.conf";
    }
    if (home != nullptr && home[0] == '/') {
        return std::string(home) + "/.config/yarrowfell/yarrowfell.conf";
    }
    return {};
}

void SettingsFile::load(const std::string& path) {
    lines.clear();
    values.clear();
    issues.clear();
    // Lifts the refusal of an earlier load, so one object can load again.
    canWrite = true;
    std::error_code ec;
    // Leaves the object empty but writable, so a later save can create the file.
    if (!std::filesystem::exists(path, ec)) return;  // a first start
    const auto refuse = [&](const std::string& why) {
        issues.push_back(path + ": " + why + "; the defaults stand and the file is left as it is");
        canWrite = false;
    };
    if (!std::filesystem::is_regular_file(path, ec)) return refuse("not a regular file");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return refuse("can not be read (" + ec.message() + ")");
    // Exactly 64 KiB is still accepted.
    if (size > kMaxBytes) {
        return refuse("larger than " + std::to_string(kMaxBytes / 1024) + " KiB");
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof())
        return refuse(std::string("can not be read (") + strerror(errno) + ")");
    parse(text.str());
}

void SettingsFile::parse(const std::string& text) {
    lines.clear();
    values.clear();
    issues.clear();
    std::istringstream in(text);
    std::string section;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Stored untrimmed and before any of the skips below, so that comments, blanks and bad
        // lines survive a save and `number` always equals lines.size().
        lines.push_back(line);
        ++number;
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#' || t[0] == ';') continue;
        if (isSection(t)) {
            // Inner blanks go too: "[ window ]" opens the section "window".
            section = trim(t.substr(1, t.size() - 2));
            continue;
        }
        // Only the first "=" splits, so "a = b = c" gives the name "a" and the value "b = c".
        const size_t eq = t.find('=');
        const std::string name = eq == std::string::npos ? std::string() : trim(t.substr(0, eq));
        // "= 5" has no name and is reported like a line without "=". An empty value, as in "a =",
        // is accepted.
        if (name.empty() || line.find('\0') != std::string::npos) {
            issues.push_back("yarrowfell.conf line " + std::to_string(number) +
                             ": not \"name = value\", a [section] or a # comment; ignored");
            continue;
        }
        values.push_back({section, name, trim(t.substr(eq + 1)), number});
    }
}

// Returns copies in file order, duplicates included, so a caller that overwrites as it goes ends
// with the last value, the one set() replaces.
std::vector<SettingsFile::Entry> SettingsFile::section(const std::string& name) const {
    std::vector<Entry> out;
    for (const Entry& e : values) {
        if (e.section == name) out.push_back(e);
    }
    return out;
}

void SettingsFile::set(const std::string& sectionName, const std::string& name,
                       const std::string& value) {
    const std::string line = name + " = " + value;
    // The last value of the name in the section is the one read; replace it.
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        if (it->section == sectionName && it->name == name) {
            // Needs the line numbers in `values` to match `lines`, which is why an insertion below
            // ends in a new parse. The whole line is rewritten, its old spacing included.
            lines[static_cast<size_t>(it->line - 1)] = line;
            it->value = value;
            return;
        }
    }
    // After the section's last non-blank line, or a new section at the end.
    std::string current;
    // Index of the section's last header, entry or comment, -1 while the section is not found.
    // With "[window]", "x = 1", "", "[keys]" it ends at 1, and the new line goes in at 2, ahead of
    // the blank.
    int lastOfSection = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string t = trim(lines[i]);
        if (isSection(t)) {
            current = trim(t.substr(1, t.size() - 2));
            if (current == sectionName) lastOfSection = static_cast<int>(i);
        } else if (current == sectionName && !t.empty()) {
            lastOfSection = static_cast<int>(i);
        }
    }
    if (lastOfSection < 0) {
        // Keeps a blank line between the new header and the text before it.
        if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + sectionName + "]");
        lastOfSection = static_cast<int>(lines.size()) - 1;
    }
    lines.insert(lines.begin() + lastOfSection + 1, line);
    // The line numbers after it moved: read the text again.
    std::vector<std::string> keptIssues = issues;
    parse(text());
    issues = keptIssues;
}

std::string SettingsFile::text() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

bool SettingsFile::save(const std::string& path) const {
    if (!canWrite || path.empty()) return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    // In the same folder as the target, so the rename stays within one file system and readers see
    // either the old file or the complete new one.
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text();
        // Pushes out buffered text so that a failed write, a full disk for instance, shows in the
        // test below. That test also catches a folder that could not be made, since the open then
        // fails. The block closes the stream before the rename.
        out.flush();
        if (!out) {
            engine::logWarning("The settings could not be written to %s.", temp.c_str());
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        engine::logWarning("The settings could not be written to %s (%s).", path.c_str(),
                           ec.message().c_str());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace sdl
