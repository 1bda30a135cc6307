#pragma once
// Headless host: records every request of the game to its host app (share,
// web page, adverts, leaderboards) for tests; nothing leaves the process.

#include <string>
#include <vector>

#include "engine/HostServices.h"

namespace headless {

class HeadlessHostServices : public engine::HostServices {
public:
    struct Call {
        std::string method;  // "openTweetDialog", "openSite", "loadInterstitial", ...
        std::vector<std::string> args;
    };

    void openTweetDialog(const std::string& text) override { record("openTweetDialog", {text}); }
    void openSite(const std::string& url) override { record("openSite", {url}); }
    void loadInterstitial() override { record("loadInterstitial", {}); }
    void showInterstitial() override { record("showInterstitial", {}); }
    void showScoreCenter(const std::string& boardId) override {
        record("showScoreCenter", {boardId});
    }
    void postScoreCenter(const std::string& boardId, const std::string& score) override {
        record("postScoreCenter", {boardId, score});
    }

    const std::vector<Call>& calls() const { return log; }
    void clear() { log.clear(); }

private:
    void record(const char* method, std::vector<std::string> args) {
        log.push_back({method, std::move(args)});
    }
    std::vector<Call> log;
};

}  // namespace headless
