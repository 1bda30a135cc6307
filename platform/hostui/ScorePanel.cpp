#include "platform/hostui/ScorePanel.h"

#include <ctime>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Node.h"

namespace hostui {

namespace {

constexpr float kBoardX = 4, kBoardY = 20, kBoardW = 192, kBoardH = 260;
constexpr float kRowH = 16;
constexpr float kFirstRowY =
    218;  // centre of the first row; the tenth stands above the close button
constexpr float kTitleTop = 278;  // the name may take two lines

engine::Label* text(const std::string& s, float x, float y, float w, engine::TextAlign align,
                    engine::Color3B color = {40, 40, 40}) {
    engine::Label* l = engine::Label::create(s, ScorePanel::kFont, ScorePanel::kFontSize,
                                             engine::Size(w, 0), align);
    if (l == nullptr) return nullptr;
    l->setAnchorPoint({0.0f, 0.5f});
    l->setPosition(x, y);
    l->setColor(color);
    return l;
}

// One board's table, laid out for the whole panel width.
engine::Node* table(const ScorePanel::Board& board) {
    engine::Node* t = engine::Node::create();
    if (engine::Label* head =
            text(board.title, kBoardX, 236, kBoardW, engine::TextAlign::Center, {90, 90, 90}))
        t->addChild(head);
    if (board.rows.empty()) {
        if (engine::Label* none =
                text("NO SCORES YET", kBoardX, kFirstRowY, kBoardW, engine::TextAlign::Center))
            t->addChild(none);
        return t;
    }
    bool marked = false;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        const ScorePanel::Row& r = board.rows[i];
        const float y = kFirstRowY - kRowH * static_cast<float>(i);
        const bool best = r.mine && !marked;
        marked = marked || best;
        engine::Node* row = engine::Node::create();
        if (best) {
            if (engine::LayerColor* band =
                    engine::LayerColor::create({255, 214, 120, 255}, kBoardW - 8, kRowH - 2)) {
                band->setPosition(kBoardX + 4, y - (kRowH - 2) / 2);
                row->addChild(band, 0, ScorePanel::kTagBestMark);
            }
        }
        const engine::Color3B ink =
            best ? engine::Color3B{120, 40, 0} : engine::Color3B{40, 40, 40};
        if (engine::Label* rank =
                text(std::to_string(r.rank), 8, y, 20, engine::TextAlign::Right, ink))
            row->addChild(rank, 1);
        if (engine::Label* score =
                text(std::to_string(r.score), 30, y, 72, engine::TextAlign::Right, ink))
            row->addChild(score, 1);
        if (engine::Label* date =
                text(ScorePanel::dateText(r.posted), 108, y, 80, engine::TextAlign::Left, ink))
            row->addChild(date, 1);
        t->addChild(row, 1, ScorePanel::kTagRow + static_cast<int>(i));
    }
    return t;
}

}  // namespace

std::string ScorePanel::boardName(const std::string& boardId) {
    std::string name =
        boardId.substr(boardId.rfind('.') == std::string::npos ? 0 : boardId.rfind('.') + 1);
    if (name.empty()) name = boardId;
    for (char& c : name) {
        if (c == '_' || c == '-') c = ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string ScorePanel::dateText(int64_t posted) {
    if (posted <= 0) return "----------";
    const std::time_t when = static_cast<std::time_t>(posted);
    std::tm local{};
    char out[16] = "----------";
    if (localtime_r(&when, &local) != nullptr) std::strftime(out, sizeof out, "%Y-%m-%d", &local);
    return out;
}

bool ScorePanel::onCloseButton(const engine::Vec2& p) {
    return p.x >= kCloseX && p.x <= kCloseX + kCloseW && p.y >= kCloseY && p.y <= kCloseY + kCloseH;
}

engine::Node* ScorePanel::build(const std::string& name, const std::vector<Board>& boards) {
    engine::Node* panel = engine::Node::create();
    if (engine::LayerColor* dim = engine::LayerColor::create({0, 0, 0, 150}, 200, 300))
        panel->addChild(dim, 0);
    if (engine::LayerColor* back =
            engine::LayerColor::create({246, 242, 228, 255}, kBoardW, kBoardH)) {
        back->setPosition(kBoardX, kBoardY);
        panel->addChild(back, 1);
    }
    if (engine::Label* title = text(name, kBoardX, kTitleTop, kBoardW, engine::TextAlign::Center)) {
        title->setAnchorPoint({0.0f, 1.0f});
        panel->addChild(title, 2, kTagTitle);
    }
    // Boards side by side, each squeezed to its share of the width.
    const float share = 1.0f / static_cast<float>(boards.empty() ? 1 : boards.size());
    for (size_t i = 0; i < boards.size(); ++i) {
        engine::Node* t = table(boards[i]);
        t->setScale(share, 1.0f);
        t->setPosition(200.0f * share * static_cast<float>(i), 0);
        panel->addChild(t, 2, kTagBoard + static_cast<int>(i));
    }
    engine::Node* close = engine::Node::create();
    if (engine::LayerColor* button =
            engine::LayerColor::create({196, 64, 56, 255}, kCloseW, kCloseH)) {
        button->setPosition(kCloseX, kCloseY);
        close->addChild(button);
    }
    if (engine::Label* label = text("CLOSE", kCloseX, kCloseY + kCloseH / 2, kCloseW,
                                    engine::TextAlign::Center, {255, 255, 255}))
        close->addChild(label, 1);
    panel->addChild(close, 3, kTagClose);
    return panel;
}

}  // namespace hostui
