#pragma once
// Where the boards' Redis is: one server (`host:port`), or a replicated set
// found through its sentinels (`sentinel://host:port,host:port/mastername`),
// which name the current primary and a new one after a failover. Parsed from
// the --redis flag; a bad address is an error with a message, never a guess.

#include <string>
#include <vector>

class RedisAddress {
public:
    struct Endpoint {
        std::string host;
        int port = 0;
    };

    // The address, or an empty `error` set to what is wrong with the text.
    static RedisAddress parse(const std::string& text, std::string* error);

    bool viaSentinels() const { return !masterName.empty(); }
    std::string describe() const;

    Endpoint server{"127.0.0.1", 6379};  // the one server when not via sentinels
    std::vector<Endpoint> sentinels;     // asked in this order
    std::string masterName;
};
