/*
 * Builds refusals and carries a verdict through JSON and back; both directions must use the same
 * keys, or a field silently falls back to its default.
 */
#include "server/ReplayVerdict.h"

#include <nlohmann/json.hpp>

ReplayVerdict ReplayVerdict::refused(std::string code, std::string message) {
    ReplayVerdict v;
    v.code = std::move(code);
    v.message = std::move(message);
    return v;
}

nlohmann::json ReplayVerdict::toJson() const {
    return {{"code", code},           {"message", message}, {"board", board},
            {"score", score},         {"frames", frames},   {"hash", hash},
            {"canonical", canonical}, {"runKey", runKey},   {"cpuSeconds", cpuSeconds}};
}

ReplayVerdict ReplayVerdict::fromJson(const nlohmann::json& j) {
    ReplayVerdict v;
    // A reply without a code must not read as success, which is what an empty code means. A value
    // of the wrong type throws, which ReplayPool::verify counts as a worker failure.
    v.code = j.value("code", std::string("worker_failed"));
    v.message = j.value("message", std::string());
    v.board = j.value("board", std::string());
    v.score = j.value("score", -1L);
    v.frames = j.value("frames", 0);
    v.hash = j.value("hash", std::string());
    v.canonical = j.value("canonical", std::string());
    v.runKey = j.value("runKey", std::string());
    v.cpuSeconds = j.value("cpuSeconds", 0.0);
    return v;
}
