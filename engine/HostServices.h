#pragma once
// The requests the game makes of its host app: share a text, open a web page,
// interstitial adverts and leaderboards. The game expects nothing back. On a
// phone the JNI bridge forwards them to Java; on the desktop a platform
// implementation serves them.

#include <string>

namespace engine {

class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void openTweetDialog(const std::string& text) = 0;
    virtual void openSite(const std::string& url) = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual void showScoreCenter(const std::string& boardId) = 0;
    virtual void postScoreCenter(const std::string& boardId, const std::string& score) = 0;
};

}  // namespace engine
