#pragma once
// Run tickets: a seed chosen by the server, signed with HMAC-SHA256 (OpenSSL's
// libcrypto) together with its issue time and end, so that a ranked run can
// show it was played on a seed nobody picked and within a stated time of the
// seed being handed out. A ticket is one text:
//   t1.<seed>.<issued>.<expires>.<nonce>.<mac>
// (unix seconds, 16 hex digits of nonce, 64 of HMAC over everything before
// the mac). The board is not part of it: a session learns only at its end
// which boards its runs land on. Keeps no state: a ticket's single player is
// bound in the board store.

#include <cstdint>
#include <optional>
#include <string>

class TicketBook {
public:
    // The game's seeds: 48 bits.
    static constexpr int64_t kSeedLimit = int64_t{1} << 48;
    static constexpr size_t kMinKeyBytes = 32;

    struct Ticket {
        std::string text;
        int64_t seed = 0;
        int64_t issued = 0;
        int64_t expires = 0;
        // What binds the ticket to its player: derived from the signed text.
        std::string id;
    };
    struct Verdict {
        std::string code;  // "" (good), "bad_ticket", "ticket_expired"
        std::string message;
        Ticket ticket;
        bool ok() const { return code.empty(); }
    };

    TicketBook(std::string key, int64_t validSeconds);
    // A key of this process only: its tickets end with it.
    static TicketBook withRandomKey(int64_t validSeconds);
    // The key held by a file (trailing white space dropped), or nothing and
    // the reason in `error` when it can not be read or is shorter than
    // kMinKeyBytes.
    static std::optional<std::string> readKey(const std::string& path, std::string* error);

    // A fresh ticket on a random seed, issued at `now`.
    Ticket issue(int64_t now) const;
    // A ticket for a given seed and issue time (what issue() signs).
    Ticket sign(int64_t seed, int64_t issued) const;
    Verdict check(const std::string& text, int64_t now) const;
    int64_t validSeconds() const { return valid; }

private:
    std::string mac(const std::string& payload) const;
    Ticket make(int64_t seed, int64_t issued, const std::string& nonce) const;

    std::string key;
    int64_t valid;
};
