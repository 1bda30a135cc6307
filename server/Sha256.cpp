/*
 * Hashes the text in one call, zero bytes included, then writes each of the 32 digest bytes as two
 * digits.
 */
#include "server/Sha256.h"

#include <openssl/evp.h>

#include <cstdio>

std::string Sha256::hex(const std::string& data) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), md, &len, EVP_sha256(), nullptr);
    std::string out;
    // Room for two digits and snprintf's terminating zero.
    char two[3];
    for (unsigned int i = 0; i < len; ++i) {
        std::snprintf(two, sizeof two, "%02x", md[i]);
        out += two;
    }
    return out;
}
