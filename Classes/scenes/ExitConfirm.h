#pragma once
// The exit confirmation: asks whether to leave, shows the credits, saves the
// progress on opening, silences the music, asks the host for an interstitial
// and offers a share of the play time and total kills. "Yes" closes the app,
// "No" goes back to the title. It changes no setting or progress itself.

#include <string>

#include "scenes/GameBase.h"

class ExitConfirm : public GameBase {
public:
    static constexpr int kTagLabel = 101;  // every text
    static constexpr int kTagTweet = 102;
    static constexpr int kTagYes = 103;
    static constexpr int kTagNo = 104;
    static constexpr int kCreditLineCount = 8;

    static ExitConfirm* create();
    static engine::Scene* scene();

    bool init() override;
    void actionBack() override {}  // the back button is hidden and inert here

    void addLabel(float x, float y, const std::string& text, bool centre);
    void addCreditLabel();

    void btnYesCallback(engine::Ref* sender);
    void btnNoCallback(engine::Ref* sender);
    void btnTweetCallback(engine::Ref* sender);

    // The share text for this play time (seconds) and kill count, in the
    // language given; whole minutes only.
    static std::string shareText(int playTimeSeconds, int totalKill, bool english);
    // The eight credit lines, in the language given.
    static const char* creditLine(int index, bool english);

    ExitConfirm() = default;
};
