/*
 * Serves replay requests one after another until no further request can be read; one that throws
 * is answered with a refusal, so a single bad request does not stop the worker.
 */
#include "server/ReplayWorker.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "server/PipeFrames.h"
#include "server/ReplayVerifier.h"

int ReplayWorker::run(const std::string& assetDir) {
    ReplayVerifier verifier(assetDir);
    std::string request;
    while (PipeFrames::read(kRequestFd, &request, -1)) {
        ReplayVerdict verdict;
        try {
            const nlohmann::json j = nlohmann::json::parse(request);
            ReplayLimits limits;
            limits.maxFrames = j.value("maxFrames", limits.maxFrames);
            limits.cpuSeconds = j.value("cpuSeconds", limits.cpuSeconds);
            verdict = verifier.verify(j.at("recording").get<std::string>(), limits);
        } catch (const std::exception& e) {
            verdict = ReplayVerdict::refused(
                "worker_failed", std::string("the replay request was not understood: ") + e.what());
        }
        // Invalid UTF-8 in the verdict's text is replaced, because a strict dump would throw here,
        // outside the try block, and leave the loop.
        if (!PipeFrames::write(
                kReplyFd,
                verdict.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) {
            std::fprintf(stderr, "yarrowfell-boards worker: the server went away; stopping\n");
            return 1;
        }
    }
    return 0;
}
