#include "server/BoardStore.h"

#include <hiredis/hiredis.h>

#include <ctime>
#include <memory>

namespace {

// Higher scores first; among equal scores the earlier run first. Exact in a
// double while the score stays below 2^20.
double composite(long score, int64_t unixSeconds) {
    // The score fills the part above 2^32 and the time counts down below it. Score 5 at second 100
    // gives 25769803675, at second 200 only 25769803575, so the earlier run ranks higher, while
    // score 6 beats both.
    return static_cast<double>(score) * 4294967296.0 +
           (4294967295.0 - static_cast<double>(unixSeconds));
}

// In a Redis cluster only the part in braces picks the slot, so all keys of a board land on one
// node, as a script using several keys requires. Board "b" and "top" give "yf:{b}:top".
std::string key(const std::string& board, const std::string& rest) {
    return "yf:{" + board + "}:" + rest;
}

// The whole post in one script, so that it is all or nothing: first every
// read and the kind of every key it will write (a key of another kind would
// fail a write half way, after others were made), then the writes. KEYS: the
// board's ranking, the player's entry, the new recording, the run index, the
// window of runs that no longer rank, the ticket's binding. ARGV: public id,
// composite score, name, score, date, replay id, recording, run key, the
// prefix of recording keys, the window's size, the post's time, the ticket's
// id ("" for a run without one) and its end (unix seconds).
const char* const kAcceptScript = R"lua(
local kinds = {'zset', 'hash', 'string', 'hash', 'zset', 'string'}
for i = 1, 6 do
  local t = redis.call('TYPE', KEYS[i])['ok']
  if t ~= 'none' and t ~= kinds[i] then return {'broken', KEYS[i]} end
end
local ticketed = ARGV[12] ~= ''
if ticketed then
  local owner = redis.call('GET', KEYS[6])
  if owner and owner ~= ARGV[1] then return {'ticket_taken', owner} end
end
local seen = redis.call('HGET', KEYS[4], ARGV[8])
if seen then return {'taken', seen} end
local current = redis.call('ZSCORE', KEYS[1], ARGV[1])
local improved = (not current) or tonumber(ARGV[2]) > tonumber(current)
local oldReplay = redis.call('HGET', KEYS[2], 'replay') or ''
local oldRun = redis.call('HGET', KEYS[2], 'run') or ''
local oldKey = ''
if improved and oldReplay ~= '' and oldReplay ~= ARGV[6] then
  oldKey = ARGV[9] .. string.match(oldReplay, '[^-]*$')
  local t = redis.call('TYPE', oldKey)['ok']
  if t ~= 'none' and t ~= 'string' then return {'broken', oldKey} end
end
local replayKey = string.match(ARGV[6], '[^-]*$')

if ticketed then redis.call('SET', KEYS[6], ARGV[1], 'EXAT', ARGV[13]) end

redis.call('HSET', KEYS[4], ARGV[8], ARGV[1] .. ' ' .. ARGV[6] .. ' ' .. ARGV[4],
           'c:' .. replayKey, ARGV[8])
if improved then
  redis.call('ZADD', KEYS[1], ARGV[2], ARGV[1])
  redis.call('HSET', KEYS[2], 'name', ARGV[3], 'score', ARGV[4], 'date', ARGV[5],
             'replay', ARGV[6], 'run', ARGV[8])
  redis.call('SET', KEYS[3], ARGV[7])
  if oldKey ~= '' then redis.call('DEL', oldKey) end
  -- The superseded best no longer ranks: it stays taken while in the window.
  if oldRun ~= '' then redis.call('ZADD', KEYS[5], ARGV[11], oldRun) end
else
  redis.call('HSET', KEYS[2], 'name', ARGV[3])
  redis.call('ZADD', KEYS[5], ARGV[11], ARGV[8])
end
local over = redis.call('ZCARD', KEYS[5]) - tonumber(ARGV[10])
if over > 0 then
  for _, run in ipairs(redis.call('ZRANGE', KEYS[5], 0, over - 1)) do
    local entry = redis.call('HGET', KEYS[4], run)
    if entry then
      local replay = string.match(entry, '^[^ ]* ([^ ]*)')
      if replay then redis.call('HDEL', KEYS[4], 'c:' .. string.match(replay, '[^-]*$')) end
    end
    redis.call('HDEL', KEYS[4], run)
  end
  redis.call('ZREMRANGEBYRANK', KEYS[5], 0, over - 1)
end
local rank = redis.call('ZREVRANK', KEYS[1], ARGV[1])
local best = redis.call('HGET', KEYS[2], 'score')
return {improved and 'improved' or 'kept', tostring(rank + 1), best}
)lua";

// The run that a recording of this replay key was posted as.
const char* const kFindScript = R"lua(
local run = redis.call('HGET', KEYS[1], 'c:' .. ARGV[1])
if not run then return false end
return redis.call('HGET', KEYS[1], run)
)lua";

std::optional<BoardStore::TakenRun> parseRun(const std::string& text) {
    // "<player> <replay id> <score>"
    const size_t a = text.find(' ');
    const size_t b = text.find(' ', a + 1);
    // Both spaces must be there, or the text counts as unreadable. "p1 x-ab 340" gives player
    // "p1", replay "x-ab" and score 340.
    if (a == std::string::npos || b == std::string::npos) return std::nullopt;
    return BoardStore::TakenRun{text.substr(0, a), text.substr(a + 1, b - a - 1),
                                std::strtol(text.c_str() + b + 1, nullptr, 10)};
}

std::string isoDate(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // gmtime_r writes to the caller's own struct; plain gmtime shares one buffer between threads.
    // Second 0 gives "1970-01-01T00:00:00Z".
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace

// One reply, owned; a copy of what this code reads from it.
struct BoardStore::Reply {
    int type = REDIS_REPLY_NIL;
    std::string text;
    long long integer = 0;
    std::vector<Reply> elements;

    // Copies the whole tree, nested arrays included, so hiredis's reply can be freed right away.
    // Text is taken by length and may hold NUL bytes; a nil element ends up with empty text.
    static Reply of(const redisReply* r) {
        Reply out;
        out.type = r->type;
        if (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS ||
            r->type == REDIS_REPLY_ERROR) {
            out.text.assign(r->str, r->len);
        }
        out.integer = r->integer;
        for (size_t i = 0; r->type == REDIS_REPLY_ARRAY && i < r->elements; ++i) {
            out.elements.push_back(of(r->element[i]));
        }
        return out;
    }
    bool isNil() const { return type == REDIS_REPLY_NIL; }
};

BoardStore::BoardStore(RedisAddress address_, int timeoutMs_, long runWindow_, int waitReplicasMs_)
    : address(std::move(address_)),
      timeoutMs(timeoutMs_),
      runWindow(runWindow_),
      waitReplicasMs(waitReplicasMs_) {}

BoardStore::~BoardStore() {
    for (const Connection& c : idle) redisFree(c.context);
}

namespace {

timeval millis(int ms) {
    return timeval{ms / 1000, (ms % 1000) * 1000};
}

// Commands may take `commandMs` (longer than the connect when a post waits
// for its replica).
redisContext* connectTo(const RedisAddress::Endpoint& at, int timeoutMs, int commandMs,
                        std::string* why) {
    redisContext* c = redisConnectWithTimeout(at.host.c_str(), at.port, millis(timeoutMs));
    if (c == nullptr || c->err != 0) {
        *why = at.host + ":" + std::to_string(at.port) +
               " can not be reached: " + (c != nullptr ? c->errstr : "out of memory");
        if (c != nullptr) redisFree(c);
        return nullptr;
    }
    redisSetTimeout(c, millis(commandMs));
    return c;
}

}  // namespace

// Each sentinel in turn, until one names the primary; a sentinel that is
// down or does not know the name is passed over.
RedisAddress::Endpoint BoardStore::askSentinels() {
    std::string problems;
    for (const RedisAddress::Endpoint& sentinel : address.sentinels) {
        std::string why;
        redisContext* c = connectTo(sentinel, timeoutMs, timeoutMs, &why);
        if (c == nullptr) {
            problems += "; sentinel " + why;
            continue;
        }
        auto* r = static_cast<redisReply*>(
            redisCommand(c, "SENTINEL get-master-addr-by-name %s", address.masterName.c_str()));
        std::optional<RedisAddress::Endpoint> found;
        if (r != nullptr && r->type == REDIS_REPLY_ARRAY && r->elements == 2 &&
            r->element[0]->type == REDIS_REPLY_STRING &&
            r->element[1]->type == REDIS_REPLY_STRING) {
            const long port = std::strtol(r->element[1]->str, nullptr, 10);
            if (port > 0 && port <= 65535) {
                found = RedisAddress::Endpoint{r->element[0]->str, static_cast<int>(port)};
            }
        }
        problems += "; sentinel " + sentinel.host + ":" + std::to_string(sentinel.port) +
                    (r == nullptr ? std::string(" stopped answering") : " names no primary");
        if (r != nullptr) freeReplyObject(r);
        redisFree(c);
        if (found) return *found;
    }
    throw StorageUnavailable("no sentinel named the primary \"" + address.masterName + "\"" +
                             problems);
}

RedisAddress::Endpoint BoardStore::primary(uint64_t* gen) {
    std::lock_guard<std::mutex> lock(mutex);
    *gen = generation;
    if (!address.viaSentinels()) return address.server;
    if (!knownPrimary) knownPrimary = askSentinels();
    return *knownPrimary;
}

// The primary may have moved: ask the sentinels again on the next
// connection, and let no connection made to the old one be reused.
void BoardStore::forgetPrimary(uint64_t gen) {
    std::lock_guard<std::mutex> lock(mutex);
    if (gen != generation) return;  // another thread has already forgotten it
    ++generation;
    knownPrimary.reset();
    for (const Connection& c : idle) redisFree(c.context);
    idle.clear();
}

BoardStore::Connection BoardStore::acquire() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!idle.empty()) {
            const Connection c = idle.back();
            idle.pop_back();
            return c;
        }
    }
    Connection c;
    const RedisAddress::Endpoint at = primary(&c.generation);
    std::string why;
    const int commandMs = timeoutMs + (address.viaSentinels() ? waitReplicasMs : 0);
    c.context = connectTo(at, timeoutMs, commandMs, &why);
    if (c.context == nullptr) {
        forgetPrimary(c.generation);
        throw StorageUnavailable("Redis at " + why);
    }
    return c;
}

void BoardStore::release(Connection c) {
    std::lock_guard<std::mutex> lock(mutex);
    if (idle.size() < 64 && c.generation == generation) {
        idle.push_back(c);
    } else {
        redisFree(c.context);
    }
}

std::vector<BoardStore::Reply> BoardStore::pipelineOnce(
    const std::vector<std::vector<std::string>>& commands) {
    const Connection c = acquire();
    for (const auto& args : commands) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (const std::string& a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        redisAppendCommandArgv(c.context, static_cast<int>(argv.size()), argv.data(), lens.data());
    }
    std::vector<Reply> replies;
    for (size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        if (redisGetReply(c.context, &raw) != REDIS_OK || raw == nullptr) {
            const std::string why = c.context->errstr;
            redisFree(c.context);  // a broken connection is never reused
            forgetPrimary(c.generation);
            throw StorageUnavailable("Redis stopped answering: " + why);
        }
        std::unique_ptr<redisReply, void (*)(void*)> r(static_cast<redisReply*>(raw),
                                                       freeReplyObject);
        replies.push_back(Reply::of(r.get()));
    }
    release(c);
    for (const Reply& r : replies) {
        if (r.type != REDIS_REPLY_ERROR) continue;
        // A primary turned replica refuses writes; the sentinels know the new one.
        if (r.text.rfind("READONLY", 0) == 0) forgetPrimary(c.generation);
        throw StorageUnavailable("Redis refused a command: " + r.text);
    }
    return replies;
}

// Via sentinels a command that met a primary gone or demoted is sent once
// more to the one they name now. Safe for the post too: its script writes
// nothing for a run key already taken.
std::vector<BoardStore::Reply> BoardStore::pipeline(
    const std::vector<std::vector<std::string>>& commands) {
    if (!address.viaSentinels()) return pipelineOnce(commands);
    uint64_t before = 0;
    try {
        primary(&before);
        return pipelineOnce(commands);
    } catch (const StorageUnavailable&) {
        uint64_t now = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            now = generation;
        }
        if (now == before) throw;  // not a primary lost: asking again would not help
    }
    return pipelineOnce(commands);
}

BoardStore::Reply BoardStore::run(const std::vector<std::string>& args) {
    return pipeline({args}).front();
}

bool BoardStore::ping() {
    try {
        return run({"PING"}).text == "PONG";
    } catch (const StorageUnavailable&) {
        return false;
    }
}

std::optional<BoardStore::TakenRun> BoardStore::findRecording(const std::string& board,
                                                              const std::string& replayKey) {
    const Reply r = run({"EVAL", kFindScript, "1", key(board, "runs"), replayKey});
    if (r.isNil() || r.type != REDIS_REPLY_STRING) return std::nullopt;
    if (address.viaSentinels()) confirmOnReplica(board);
    return parseRun(r.text);
}

// WAIT only waits for the writes of its own connection: one small write,
// and once a replica has it, it has everything the primary held before it.
void BoardStore::confirmOnReplica(const std::string& board) {
    const std::vector<Reply> replies =
        pipeline({{"SET", key(board, "synced"), std::to_string(std::time(nullptr)), "PX", "60000"},
                  {"WAIT", "1", std::to_string(waitReplicasMs)}});
    if (replies.size() != 2 || replies[1].integer < 1) {
        throw ReplicaUnconfirmed("no replica confirmed the run already taken within " +
                                 std::to_string(waitReplicasMs) + " ms");
    }
}

BoardStore::Outcome BoardStore::accept(const std::string& board, const std::string& player,
                                       const std::string& name, long score, int64_t unixSeconds,
                                       const std::string& replayId, const std::string& recording,
                                       const std::string& runKey, const std::string& ticketId,
                                       int64_t ticketExpires) {
    const std::string replayKey = replayId.substr(replayId.rfind('-') + 1);
    char comp[64];
    std::snprintf(comp, sizeof comp, "%.17g", composite(score, unixSeconds));
    std::vector<std::vector<std::string>> commands = {{"EVAL",
                                                       kAcceptScript,
                                                       "6",
                                                       key(board, "top"),
                                                       key(board, "p:" + player),
                                                       key(board, "r:" + replayKey),
                                                       key(board, "runs"),
                                                       key(board, "window"),
                                                       key(board, "t:" + ticketId),
                                                       player,
                                                       comp,
                                                       name,
                                                       std::to_string(score),
                                                       isoDate(unixSeconds),
                                                       replayId,
                                                       recording,
                                                       runKey,
                                                       key(board, "r:"),
                                                       std::to_string(runWindow),
                                                       std::to_string(unixSeconds),
                                                       ticketId,
                                                       std::to_string(ticketExpires)}};
    // On the same connection, so that it waits for this very write.
    if (address.viaSentinels()) commands.push_back({"WAIT", "1", std::to_string(waitReplicasMs)});
    const std::vector<Reply> replies = pipeline(commands);
    if (replies.size() == 2 && replies[1].integer < 1) {
        throw ReplicaUnconfirmed("no replica confirmed the post within " +
                                 std::to_string(waitReplicasMs) + " ms");
    }
    const Reply& r = replies.front();
    Outcome out;
    if (r.elements.size() == 2 && r.elements[0].text == "ticket_taken") {
        out.ticketTaken = true;
        return out;
    }
    if (r.elements.size() == 2 && r.elements[0].text == "taken") {
        out.taken = parseRun(r.elements[1].text);
        if (!out.taken) out.taken = TakenRun{};
        return out;
    }
    if (r.elements.size() == 2 && r.elements[0].text == "broken") {
        throw StorageUnavailable("the post script found " + r.elements[1].text +
                                 " of another kind; nothing was written");
    }
    if (r.elements.size() != 3) throw StorageUnavailable("Redis answered the post script oddly");
    out.improved = r.elements[0].text == "improved";
    out.rank = static_cast<int>(std::strtol(r.elements[1].text.c_str(), nullptr, 10));
    out.best = std::strtol(r.elements[2].text.c_str(), nullptr, 10);
    return out;
}

std::vector<BoardStore::Entry> BoardStore::top(const std::string& board, int count) {
    // Redis counts the end inclusively, so 10 asks for 0 to 9. `count` must be at least 1: 0 would
    // ask for 0 to -1, which means the whole board.
    const Reply ids = run({"ZREVRANGE", key(board, "top"), "0", std::to_string(count - 1)});
    std::vector<std::vector<std::string>> commands;
    for (const Reply& id : ids.elements) {
        commands.push_back(
            {"HMGET", key(board, "p:" + id.text), "name", "score", "date", "replay"});
    }
    std::vector<Entry> entries;
    if (commands.empty()) return entries;
    const std::vector<Reply> rows = pipeline(commands);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& f = rows[i].elements;
        if (f.size() != 4) continue;
        Entry e;
        // The rank is the position in the sorted set's answer, since the pipeline returns its rows
        // in the order the ids were asked for.
        e.rank = static_cast<int>(i) + 1;
        e.player = ids.elements[i].text;
        e.name = f[0].text;
        e.score = std::strtol(f[1].text.c_str(), nullptr, 10);
        e.date = f[2].text;
        e.replay = f[3].text;
        entries.push_back(std::move(e));
    }
    return entries;
}

std::optional<std::string> BoardStore::recording(const std::string& board,
                                                 const std::string& replayKey) {
    const Reply r = run({"GET", key(board, "r:" + replayKey)});
    // Nil when the key was never written, or was deleted after the same player posted a better
    // run.
    if (r.isNil()) return std::nullopt;
    return r.text;
}
