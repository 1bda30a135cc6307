#pragma once
// The six requests the game makes of its Java host (share, web page, adverts,
// leaderboards), with C linkage. With a JVM attached they call the host class's
// static methods; without one they go to the platform's HostServices. They
// never wait for, nor report, any result.

extern "C" {

void openTweetDialogJNI(const char* text);
void openSiteJNI(const char* url);
void loadAdmobInterstitialJNI();
void showAdmobInterstitialJNI();
void showScoreCenterJNI(const char* boardId);
void postScoreCenterJNI(const char* boardId, const char* score);

}  // extern "C"

// The Java host class, in the slash form JNI's FindClass takes.
inline constexpr const char* kHostBridgeClassName =
    "jp/kvo/corvel/app/yarrowfell/YarrowfellProject";
