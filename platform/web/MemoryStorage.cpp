// The in-memory storage area for tests and the node replay runner.
// Never touches the browser or the disk.
#include "platform/web/MemoryStorage.h"

namespace web {

std::optional<std::string> MemoryStorage::read(const std::string& name) {
    if (!usable) return std::nullopt;
    auto it = items.find(name);
    if (it == items.end()) return std::nullopt;
    return it->second;
}

bool MemoryStorage::write(const std::string& name, const std::string& text) {
    if (!usable || refuseWrites) return false;
    items[name] = text;
    ++writes;
    return true;
}

}  // namespace web
