// The ranking panel's nodes, laid out for the 200 x 300 portrait canvas: the
// name at the top, the tabs of the boards (two or more), one board's ten rows,
// the close button at the bottom. Builds nodes only; presses go to the caller.
#include "platform/hostui/ScorePanel.h"

#include <algorithm>
#include <ctime>

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/PanelButton.h"

namespace hostui {

namespace {

// The back plate covers x 4 to 196 and y 20 to 280 of the 200 x 300 canvas. The title, a lone
// heading, the notes and the row of tabs all take their width limit from kBoardW.
constexpr float kBoardX = 4, kBoardY = 20, kBoardW = 192, kBoardH = 260;
// Ten rows of 16 put the tenth centre at 218 - 9 * 16 = 74, and a note below them at 58.
constexpr float kRowH = 16;
constexpr float kFirstRowY =
    218;                       // centre of the first row; the tenth stands above the close button
constexpr float kHeadY = 236;  // a lone board's heading, where tabs stand otherwise
constexpr float kTitleTop = 278;  // the name may take two lines
constexpr float kTabGap = 6;
// The dot font sets every glyph half an em wide.
constexpr float kCharW = ScorePanel::kFontSize / 2;

const engine::Color3B kInk{40, 40, 40};
const engine::Color3B kBestInk{120, 40, 0};
const engine::Color3B kHeadInk{90, 90, 90};

// The anchor is the left edge at mid-height, so y is the centre of a single line; callers that
// need text to run downward move the anchor to the top. May return null, so each caller checks
// before adding the label.
engine::Label* text(const std::string& s, float x, float y, float w, engine::TextAlign align,
                    engine::Color3B color = kInk) {
    engine::Label* l = engine::Label::create(s, ScorePanel::kFont, ScorePanel::kFontSize,
                                             engine::Size(w, 0), align);
    if (l == nullptr) return nullptr;
    l->setAnchorPoint({0.0f, 0.5f});
    l->setPosition(x, y);
    l->setColor(color);
    return l;
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 is one per character: "é" is
// two bytes but counts once. Tab widths depend on this, as byte counts would make accented titles
// too wide.
size_t characters(const std::string& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Where a row's columns stand: the local board has no names and long dates,
// a shared one a column of names and short dates.
struct Columns {
    float rankX, rankW, nameX, nameW, scoreX, scoreW, dateX, dateW;
};
// Widths follow from 8 points a glyph: the ten-glyph date needs 80 here, and the score column
// holds nine digits.
constexpr Columns kLocalColumns{8, 20, 0, 0, 30, 72, 108, 80};
// The name column's 64 points are kNameLength (8) glyphs and the date's 40 are the five of
// "12-24". Raising kNameLength or changing the font size means laying these columns out again.
constexpr Columns kNamedColumns{4, 18, 26, 64, 90, 58, 152, 40};

// One board's table, laid out for the whole panel width.
engine::Node* table(const ScorePanel::Board& board, bool heading) {
    // Children sit at panel coordinates and this node is never moved, so build() and refresh() can
    // both add it as it comes.
    engine::Node* t = engine::Node::create();
    if (heading) {
        if (engine::Label* head =
                text(board.title, kBoardX, kHeadY, kBoardW, engine::TextAlign::Center, kHeadInk))
            t->addChild(head);
    }
    if (board.rows.empty()) {
        const std::string say =
            board.note.empty() ? HostWords::get(HostWords::Word::NoScores) : board.note;
        // From the first row's top down: a long note wraps onto the lines below.
        if (engine::Label* none =
                text(say, kBoardX, kFirstRowY + kRowH / 2, kBoardW, engine::TextAlign::Center)) {
            none->setAnchorPoint({0.0f, 1.0f});
            t->addChild(none, 1, ScorePanel::kTagNote);
        }
        return t;
    }
    // A single named row switches the whole table to the named columns, so that all rows line up;
    // rows without a name then leave that column blank.
    const bool named = std::any_of(board.rows.begin(), board.rows.end(),
                                   [](const ScorePanel::Row& r) { return !r.name.empty(); });
    const Columns& c = named ? kNamedColumns : kLocalColumns;
    bool marked = false;
    for (size_t i = 0; i < board.rows.size(); ++i) {
        const ScorePanel::Row& r = board.rows[i];
        const float y = kFirstRowY - kRowH * static_cast<float>(i);
        // On the local board every row may be the player's, so only the first such row gets the
        // mark. That is the best one only if the rows arrive best first; nothing is sorted here.
        const bool best = r.mine && !marked;
        marked = marked || best;
        engine::Node* row = engine::Node::create();
        if (best) {
            if (engine::LayerColor* band =
                    engine::LayerColor::create({255, 214, 120, 255}, kBoardW - 8, kRowH - 2)) {
                // The band is 14 high in a 16-point row and starts 7 below the row's centre, which
                // leaves a gap of 2 between neighbouring rows. Its order 0 keeps it behind the
                // labels, which are added at 1.
                band->setPosition(kBoardX + 4, y - (kRowH - 2) / 2);
                row->addChild(band, 0, ScorePanel::kTagBestMark);
            }
        }
        const engine::Color3B ink = best ? kBestInk : kInk;
        if (engine::Label* rank = text(r.rank > 0 ? std::to_string(r.rank) : std::string("-"),
                                       c.rankX, y, c.rankW, engine::TextAlign::Right, ink))
            row->addChild(rank, 1);
        if (named) {
            if (engine::Label* name =
                    text(ScorePanel::firstCharacters(r.name, ScorePanel::kNameLength), c.nameX, y,
                         c.nameW, engine::TextAlign::Left, ink))
                row->addChild(name, 1);
        }
        if (engine::Label* score =
                text(std::to_string(r.score), c.scoreX, y, c.scoreW, engine::TextAlign::Right, ink))
            row->addChild(score, 1);
        const std::string date =
            named ? ScorePanel::shortDateText(r.posted) : ScorePanel::dateText(r.posted);
        if (engine::Label* when = text(date, c.dateX, y, c.dateW, engine::TextAlign::Left, ink))
            row->addChild(when, 1);
        // The tag carries the row's index, not its rank: ranks may be 0 or repeat, indexes do not.
        t->addChild(row, 1, ScorePanel::kTagRow + static_cast<int>(i));
    }
    if (!board.note.empty()) {
        // One line under the last row, above the close button.
        const float y = kFirstRowY - kRowH * static_cast<float>(board.rows.size());
        // 192 / 8 gives 24 characters. The note is cut to that length because a second line would
        // run down towards the close button.
        const size_t fits = static_cast<size_t>(kBoardW / kCharW);
        if (engine::Label* note = text(ScorePanel::firstCharacters(board.note, fits), kBoardX, y,
                                       kBoardW, engine::TextAlign::Center, kHeadInk))
            t->addChild(note, 1, ScorePanel::kTagNote);
    }
    return t;
}

// Handler and press are captured by value, since the callback runs long after the arguments of
// build() are gone. An empty handler makes the press do nothing.
engine::MenuCallback pressing(const ScorePanel::PressHandler& onPress, ScorePanel::Press press) {
    return [onPress, press](engine::Ref*) {
        if (onPress) onPress(press);
    };
}

// The tab of the board in view is dark, the others light.
PanelButton::Look tabLook(bool inView) {
    // Both addTabs() and refresh() take their colours from here, so a tab recoloured in place
    // looks like a newly built one.
    PanelButton::Look look;
    look.face = inView ? engine::Color4B{90, 90, 90, 255} : engine::Color4B{222, 214, 190, 255};
    look.ink = inView ? engine::Color3B{255, 255, 255} : engine::Color3B{60, 60, 60};
    return look;
}

// The tabs, each as wide as its title and all centred; squeezed to equal
// shares when the titles are too long for one row.
void addTabs(engine::Menu* menu, const std::vector<ScorePanel::Board>& boards, size_t shown,
             const ScorePanel::PressHandler& onPress) {
    std::vector<float> widths;
    float total = 0;
    for (const ScorePanel::Board& b : boards) {
        // Eight points a character plus 12 of padding: a title of six characters gives a tab 60
        // wide.
        widths.push_back(kCharW * static_cast<float>(characters(b.title)) + 12);
        total += widths.back();
    }
    // Needs at least one board, since size() - 1 is unsigned and would wrap at zero; build() calls
    // this only for two or more.
    total += kTabGap * static_cast<float>(boards.size() - 1);
    // Two titles of 13 characters want 116 each, with the gap 238 in all; that exceeds 192, so
    // each gets (192 - 6) / 2 = 93.
    if (total > kBoardW) {
        const float share =
            (kBoardW - kTabGap * static_cast<float>(boards.size() - 1)) / boards.size();
        std::fill(widths.begin(), widths.end(), share);
        total = kBoardW;
    }
    // 100 is the middle of the canvas; a squeezed row of 192 therefore starts at 4, the plate's
    // left edge.
    float x = 100 - total / 2;
    for (size_t i = 0; i < boards.size(); ++i) {
        ScorePanel::Press press{ScorePanel::Press::Kind::ShowBoard, i};
        if (PanelButton* tab =
                PanelButton::create(boards[i].title, ScorePanel::kFont, ScorePanel::kFontSize,
                                    engine::Size(widths[i], ScorePanel::kTabH), tabLook(i == shown),
                                    pressing(onPress, press))) {
            tab->setPosition(x, ScorePanel::kTabY);
            menu->addChild(tab, 0, ScorePanel::kTagTab + static_cast<int>(i));
        }
        // Advances even when a tab could not be made, so the others keep their places.
        x += widths[i] + kTabGap;
    }
}

}  // namespace

// Keeps what follows the last dot. Only ASCII letters are raised, so the bytes of other UTF-8
// characters pass through unchanged.
std::string ScorePanel::boardName(const std::string& boardId) {
    std::string name =
        boardId.substr(boardId.rfind('.') == std::string::npos ? 0 : boardId.rfind('.') + 1);
    // An id that ends in a dot leaves nothing after it, so the whole id is used: "app." becomes
    // "APP.".
    if (name.empty()) name = boardId;
    for (char& c : name) {
        if (c == '_' || c == '-') c = ' ';
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

namespace {

std::string localDate(int64_t posted, const char* format, const char* unknown) {
    // Zero is what parseDate() returns for text it can not read, so it must show as unknown and
    // not as a day in 1970.
    if (posted <= 0) return unknown;
    const std::time_t when = static_cast<std::time_t>(posted);
    std::tm local{};
    char out[16] = {};
    // strftime answers 0 when the text and its terminator do not fit in `out`, whose contents are
    // then unspecified; the placeholder is returned instead. A longer format needs a larger
    // buffer.
    if (localtime_r(&when, &local) == nullptr ||
        std::strftime(out, sizeof out, format, &local) == 0)
        return unknown;
    return out;
}

}  // namespace

std::string ScorePanel::dateText(int64_t posted) {
    // The placeholder has as many glyphs as a date, so it fills the column in the same way.
    return localDate(posted, "%Y-%m-%d", "----------");
}

std::string ScorePanel::shortDateText(int64_t posted) {
    return localDate(posted, "%m-%d", "-----");
}

// The fields are read as UTC, with or without the Z, while the date texts show local time; a score
// posted near midnight can therefore show the neighbouring day.
int64_t ScorePanel::parseDate(const std::string& iso) {
    // YYYY-MM-DD, then optionally THH:MM:SS and Z; anything else is no date.
    auto digits = [&iso](size_t at, size_t count, int* value) {
        if (at + count > iso.size()) return false;
        int v = 0;
        for (size_t i = at; i < at + count; ++i) {
            if (iso[i] < '0' || iso[i] > '9') return false;
            v = v * 10 + (iso[i] - '0');
        }
        *value = v;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The order matters: the length is tested before iso[4] and iso[7] are read, and the
    // short-circuit stops a short string there.
    if (!digits(0, 4, &year) || iso.size() < 10 || iso[4] != '-' || !digits(5, 2, &month) ||
        iso[7] != '-' || !digits(8, 2, &day))
        return 0;
    if (iso.size() > 10) {
        // Again the length comes first. Fractions of a second and offsets such as +02:00 fail the
        // last test, and the whole text then counts as no date.
        if (iso.size() < 19 || iso[10] != 'T' || !digits(11, 2, &hour) || iso[13] != ':' ||
            !digits(14, 2, &minute) || iso[16] != ':' || !digits(17, 2, &second) ||
            !(iso.size() == 19 || (iso.size() == 20 && iso[19] == 'Z')))
            return 0;
    }
    // Second 60 is let through for leap seconds and simply counts into the next minute.
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return 0;
    // Days from the civil date (proleptic Gregorian), so no time zone is involved.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    // Years are counted from March, so a leap day falls at the end and needs no special case. For
    // 2026-12-24: era 5, yoe 26, doy (153 * 9 + 2) / 5 + 23 = 298.
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the days in 400 years, and 719468 brings 1970-01-01 to zero. For 2026-12-24, doe
    // is 9794, so the result is 730485 + 9794 - 719468 = 20811.
    const int64_t days = static_cast<int64_t>(era) * 146097 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

std::string ScorePanel::firstCharacters(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // `seen` grows only at a byte that starts a character, so the cut falls just before
        // character number `count`. With count 2, "aéb" is cut at byte 3 and gives "aé".
        if ((text[i] & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
    }
    return text;
}

bool ScorePanel::refresh(engine::Node* panel, const std::vector<Board>& before,
                         const std::vector<Board>& boards, size_t shown) {
    engine::Node* menu = panel != nullptr ? panel->getChildByTag(kTagMenu) : nullptr;
    // All checks come before the first change, so a false answer leaves the panel as it was.
    // Unlike build(), an out-of-range `shown` is refused here and not replaced by 0.
    if (menu == nullptr || boards.empty() || shown >= boards.size() ||
        before.size() != boards.size())
        return false;
    // Tab widths and texts were fixed from the titles when the panel was built, so only panels
    // with equal titles can be reused.
    for (size_t i = 0; i < boards.size(); ++i)
        if (boards[i].title != before[i].title) return false;
    // The caller does not say which board was in view, so the tag of each possible one is removed.
    for (size_t i = 0; i < boards.size(); ++i)
        panel->removeChildByTag(kTagBoard + static_cast<int>(i));
    const bool tabs = boards.size() > 1;
    panel->addChild(table(boards[shown], !tabs), 2, kTagBoard + static_cast<int>(shown));
    for (size_t i = 0; tabs && i < boards.size(); ++i) {
        // The cast gives null for a tab that could not be created, and that one is passed over.
        if (auto* tab =
                dynamic_cast<PanelButton*>(menu->getChildByTag(kTagTab + static_cast<int>(i))))
            tab->setLook(tabLook(i == shown));
    }
    return true;
}

engine::Node* ScorePanel::build(const std::string& name, const std::vector<Board>& boards,
                                size_t shown, PressHandler onPress) {
    // Draw order runs from the dimming at 0 and the plate at 1 to title and table at 2 and the
    // buttons at 3. refresh() adds its table at the same order 2.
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
    engine::Menu* menu = engine::Menu::create();
    // With the menu at the origin, the positions of tabs and close button are panel coordinates.
    menu->setPosition(0, 0);
    // Without boards the panel still has its title and close button, so it can be dismissed.
    if (!boards.empty()) {
        if (shown >= boards.size()) shown = 0;
        const bool tabs = boards.size() > 1;
        if (tabs) addTabs(menu, boards, shown, onPress);
        panel->addChild(table(boards[shown], !tabs), 2, kTagBoard + static_cast<int>(shown));
    }
    PanelButton::Look closeLook;
    if (PanelButton* close =
            PanelButton::create(HostWords::get(HostWords::Word::Close), kFont, kFontSize,
                                engine::Size(kCloseW, kCloseH), closeLook,
                                pressing(onPress, Press{Press::Kind::Close, 0}))) {
        close->setPosition(kCloseX, kCloseY);
        menu->addChild(close, 0, kTagClose);
    }
    panel->addChild(menu, 3, kTagMenu);
    return panel;
}

}  // namespace hostui
