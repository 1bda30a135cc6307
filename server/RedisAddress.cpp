/*
 * Turns the text of an address into either one server or a list of sentinels with a master name,
 * and back into words for messages. The scheme at the front picks the form, and both forms check
 * their host and port pairs with the same helper. On an error the result still holds the default
 * server, so a caller must look at the error text before using it.
 */
#include "server/RedisAddress.h"

#include <cstdlib>

namespace {

const char* const kScheme = "sentinel://";

// "host:port" with a port of 1..65535; the host is anything before the last
// colon that is not empty and holds no separator of the sentinel form.
bool endpoint(const std::string& text, RedisAddress::Endpoint* out, std::string* error) {
    // The last colon splits, so "::1:6379" gives the host "::1" and the port 6379.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0) {
        *error = "\"" + text + "\" is not host:port";
        return false;
    }
    const std::string host = text.substr(0, colon);
    const std::string port = text.substr(colon + 1);
    if (host.find_first_of(",/ ") != std::string::npos) {
        *error = "\"" + host + "\" is not a host name";
        return false;
    }
    char* end = nullptr;
    const long n = port.empty() ? 0 : std::strtol(port.c_str(), &end, 10);
    // The end pointer catches trailing text such as "80x"; an empty port is caught before the
    // pointer is read, as it is still null then.
    if (port.empty() || *end != '\0' || n < 1 || n > 65535) {
        *error = "\"" + port + "\" in \"" + text + "\" is not a port (1 to 65535)";
        return false;
    }
    out->host = host;
    out->port = static_cast<int>(n);
    return true;
}

}  // namespace

RedisAddress RedisAddress::parse(const std::string& text, std::string* error) {
    RedisAddress a;
    error->clear();
    if (text.rfind(kScheme, 0) != 0) {
        if (text.find("://") != std::string::npos) {
            *error = "\"" + text + "\" is neither host:port nor sentinel://host:port,.../name";
        } else {
            endpoint(text, &a.server, error);
        }
        return a;
    }
    const std::string rest = text.substr(std::string(kScheme).size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) {
        *error = "\"" + text + "\" names no master: sentinel://host:port,.../mastername";
        return a;
    }
    const std::string name = rest.substr(slash + 1);
    if (name.empty() || name.find_first_of("/ ,:") != std::string::npos) {
        *error = "\"" + name + "\" is not a master name";
        return a;
    }
    const std::string list = rest.substr(0, slash);
    size_t from = 0;
    while (true) {
        const size_t comma = list.find(',', from);
        Endpoint e;
        // For the last entry comma is npos; the length is then huge and substr cuts it at the end
        // of the list. An empty entry, as in "a:1,,b:2", fails as not host:port.
        if (!endpoint(list.substr(from, comma - from), &e, error)) {
            *error = "sentinel " + *error;
            a.sentinels.clear();
            return a;
        }
        a.sentinels.push_back(e);
        if (comma == std::string::npos) break;
        from = comma + 1;
    }
    // Set only once every sentinel has parsed, because a non-empty name is what makes
    // viaSentinels() true.
    a.masterName = name;
    return a;
}

std::string RedisAddress::describe() const {
    if (!viaSentinels()) return server.host + ":" + std::to_string(server.port);
    std::string out = "the primary \"" + masterName + "\" of the sentinels ";
    for (size_t i = 0; i < sentinels.size(); ++i) {
        out += (i > 0 ? "," : "") + sentinels[i].host + ":" + std::to_string(sentinels[i].port);
    }
    return out;
}
