#pragma once
// SHA-256 of a text as 64 lower-case hex digits (OpenSSL's libcrypto).

#include <string>

class Sha256 {
public:
    Sha256() = delete;
    static std::string hex(const std::string& data);
};
