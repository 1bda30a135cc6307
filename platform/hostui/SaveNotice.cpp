// The save's notice band: a dark strip sized to its text, at the top edge.
#include "platform/hostui/SaveNotice.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

namespace hostui {

namespace {

constexpr const char* kFont = "fonts/RE120v.ttf";
constexpr float kFontSize = 16.0f;  // the panels' size: one output pixel a dot at scale 1
constexpr float kLineH = 16.0f;
constexpr float kMargin = 4.0f;
constexpr float kWidth = 200.0f;
constexpr float kTop = 300.0f;

}  // namespace

std::string SaveNotice::textOf(Problem problem, bool ja) {
    switch (problem) {
        case Problem::None:
            return {};
        case Problem::StorageFull:
            return ja ? "保存する空きがありません。空きができるまで進み具合は保存されません。"
                      : "Storage is full: progress is not saved until some room is freed.";
        case Problem::NoStorage:
            return ja ? "このブラウザには保存できません。ページを閉じると進み具合は消えます。"
                      : "This browser keeps no storage: progress is lost when the page closes.";
    }
    return {};
}

std::string SaveNotice::textOf(Message message, bool ja) {
    switch (message) {
        case Message::Exported:
            return ja ? "セーブをファイルに書き出しました。" : "The save is exported to a file.";
        case Message::ExportFailed:
            return ja ? "セーブを書き出せませんでした。" : "The save could not be exported.";
        case Message::ImportRefused:
            return ja ? "このファイルは読み込めません（壊れているか、セーブではありません）。"
                        "セーブはそのままです。"
                      : "That file is damaged or not a save: not imported, the save is kept.";
        case Message::ImportFailed:
            return ja ? "セーブを読み込めませんでした。セーブはそのままです。"
                      : "The save could not be imported; the save is kept.";
    }
    return {};
}

// The label is pinned by its top left corner at (4, 296) and wraps at 192 points, the width less
// both margins, so longer text grows downwards.
SaveNotice::SaveNotice(Probe p, bool ja) : probe(std::move(p)), japanese(ja) {
    top = engine::Node::create();
    top->retain();
    band = engine::LayerColor::create({20, 20, 40, 220}, kWidth, kLineH);
    if (band != nullptr) top->addChild(band, 0);
    label = engine::Label::create("", kFont, kFontSize, engine::Size(kWidth - 2 * kMargin, 0),
                                  engine::TextAlign::Left);
    if (label != nullptr) {
        label->setAnchorPoint({0.0f, 1.0f});
        label->setPosition(kMargin, kTop - kMargin);
        label->setColor({255, 236, 160});
        top->addChild(label, 1);
    }
    top->setVisible(false);
}

SaveNotice::~SaveNotice() {
    top->removeAllChildren();
    top->release();
}

// A message already up is replaced and the time starts again; the text is set at once, without
// waiting for the next update.
void SaveNotice::show(Message message) {
    messageText = textOf(message, japanese);
    messageLeft = kMessageSeconds;
    setText(messageText);
}

void SaveNotice::update(float dt) {
    if (messageLeft > 0) {
        messageLeft -= dt;
        // Emptied in the update that uses up the time, so the line below falls back to the problem
        // in that same frame: with steps of 0.5 the eighth update ends a message.
        if (messageLeft <= 0) messageText.clear();
    }
    // The probe is asked only while no message is up; having no probe counts as no problem.
    setText(!messageText.empty() ? messageText : textOf(probe ? probe() : Problem::None, japanese));
}

void SaveNotice::setText(const std::string& text) {
    // Reached every frame, so unchanged text must stop here to spare the label a new layout. The
    // stored text is also what isShown goes by.
    if (text == shownText) return;
    shownText = text;
    top->setVisible(!text.empty());
    if (label == nullptr) return;
    label->setString(text);
    // The band reaches from the top edge to below the text's last line.
    const float h = label->getContentSize().height + 2 * kMargin;
    if (band != nullptr) {
        band->setContentSize(engine::Size(kWidth, h));
        // Placed by its lower edge, so it has to move down as it grows: a label 16 high gives a
        // band of 24 from y 276, one 32 high a band of 40 from y 260.
        band->setPosition(0, kTop - h);
    }
}

}  // namespace hostui
