#pragma once
// The host's word to the player about the save, in a band at the top of the
// canvas, in the player's language: that progress is not being kept (the
// storage is full until room is freed, or there is no storage at all),
// asked of a probe once a frame so it goes as soon as a save is written
// again, and short messages of the save's export and import that show for a
// few seconds. It takes no touch: the game under it plays on.

#include <functional>
#include <string>

#include "engine/HostOverlay.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

namespace hostui {

class SaveNotice : public engine::HostOverlay {
public:
    enum class Problem { None, StorageFull, NoStorage };
    enum class Message { Exported, ExportFailed, ImportRefused, ImportFailed };
    using Probe = std::function<Problem()>;

    static constexpr float kMessageSeconds = 4.0f;

    // `japanese`: the texts in Japanese, else in English.
    SaveNotice(Probe probe, bool japanese);
    ~SaveNotice() override;
    SaveNotice(const SaveNotice&) = delete;
    SaveNotice& operator=(const SaveNotice&) = delete;

    // Shows `message` for kMessageSeconds over any problem.
    void show(Message message);
    // The text on the band now; empty when nothing shows.
    const std::string& text() const { return shownText; }
    static std::string textOf(Problem problem, bool japanese);
    static std::string textOf(Message message, bool japanese);

    bool isShown() const override { return !shownText.empty(); }
    engine::Node* root() override { return top; }
    void update(float dt) override;
    bool touchBegan(const engine::Vec2&) override { return false; }

private:
    void setText(const std::string& text);

    Probe probe;
    bool japanese;
    engine::Node* top = nullptr;  // retained
    engine::LayerColor* band = nullptr;
    engine::Label* label = nullptr;
    std::string shownText;
    std::string messageText;
    float messageLeft = 0;
};

}  // namespace hostui
