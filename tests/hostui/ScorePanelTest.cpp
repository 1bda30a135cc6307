// The ranking panel's nodes from plain boards: a lone board under a heading,
// several behind tabs with one in view, a shared board's names and short
// dates, the notes that stand for missing or stale rows, and the helpers
// that turn the shared board's text into what the panel shows.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/hostui/PanelButton.h"
#include "platform/hostui/ScorePanel.h"
#include "platform/hostui/SharedBoardSource.h"

namespace {

using hostui::ScorePanel;

// An unset variable yields an empty string, because building a std::string from the null that
// getenv returns would be undefined behaviour.
std::string assetDir() {
    const char* dir = std::getenv("YF_ASSET_DIR");
    return dir != nullptr ? dir : "";
}

// Walks the tree depth first, a node's own text before its children's, so the lists the tests
// compare follow the order in which nodes were added. It does not accept null; the overload below
// guards that.
void texts(const engine::Node* n, std::vector<std::string>& out) {
    if (const auto* l = dynamic_cast<const engine::Label*>(n)) out.push_back(l->getString());
    for (const engine::Node* c : n->getChildren()) texts(c, out);
}

// A null node gives an empty list, so a missing child shows up as a failed comparison instead of a
// crash.
std::vector<std::string> texts(const engine::Node* n) {
    std::vector<std::string> out;
    if (n != nullptr) texts(n, out);
    return out;
}

// Holds one reference to the latest panel and records what its buttons report. The destructor body
// runs before the members are destroyed, so the panel is released and the director reset while the
// platform still exists.
class ScorePanelTest : public ::testing::Test {
protected:
    ScorePanelTest() : platform(assetDir()) {}
    ~ScorePanelTest() override {
        if (panel != nullptr) panel->release();
        engine::Director::getInstance()->reset();
    }
    // Replaces the panel under test. Nodes fetched from the previous panel must not be used after
    // this call, since its reference is given up here. Recorded presses are kept across builds,
    // and the callback captures the fixture, so the panel must not outlive it.
    engine::Node* build(const std::vector<ScorePanel::Board>& boards, size_t shown = 0) {
        if (panel != nullptr) panel->release();
        panel = ScorePanel::build("ENDLESS", boards, shown,
                                  [this](const ScorePanel::Press& p) { presses.push_back(p); });
        // This reference is the one that the next build or the destructor releases; without it
        // that release would be unbalanced.
        panel->retain();
        return panel;
    }
    // Needs a panel, so call it only after build.
    engine::Menu* menu() {
        return dynamic_cast<engine::Menu*>(panel->getChildByTag(ScorePanel::kTagMenu));
    }
    // The labels of the buttons, in the menu's order.
    std::vector<std::string> buttons() {
        std::vector<std::string> out;
        for (const engine::Node* c : menu()->getChildren())
            if (const auto* b = dynamic_cast<const hostui::PanelButton*>(c))
                out.push_back(b->text());
        return out;
    }
    // Fires a button as a player's tap would. A failed assertion here leaves only this helper, not
    // the calling test, which is why callers then assert the number of presses before reading
    // them.
    void press(int tag) {
        // The cast gives null both for an absent tag and for a node that is no menu item, so the
        // one check below covers both.
        auto* item = dynamic_cast<engine::MenuItem*>(menu()->getChildByTag(tag));
        ASSERT_NE(item, nullptr) << "no button " << tag;
        item->activate();
    }

    headless::HeadlessPlatform platform;
    engine::Node* panel = nullptr;
    std::vector<ScorePanel::Press> presses;
};

// Row fields are rank, score, date in seconds since 1970 (0 for none), whether the row is the
// player's, and an optional name.
const ScorePanel::Board kLocal{"THIS COMPUTER", {{1, 900, 0, true}, {2, 120, 0, true}}, ""};
// Two rows belong to the player, so a panel that marked each of them, not just the better, would
// be caught. Their name is longer than the eight characters a row shows.
const ScorePanel::Board kShared{"SHARED",
                                {{1, 5000, 0, false, "Aoi"},
                                 {2, 900, 1798200000, true, "Yui the Brave Knight"},
                                 {3, 800, 0, true, "Yui the Brave Knight"}},
                                ""};

}  // namespace

TEST_F(ScorePanelTest, aLoneBoardHasAHeadingAndOnlyTheCloseButton) {
    build({kLocal});
    EXPECT_EQ(buttons(), std::vector<std::string>{"CLOSE"});
    const engine::Node* board = panel->getChildByTag(ScorePanel::kTagBoard);
    ASSERT_NE(board, nullptr);
    const std::vector<std::string> all = texts(board);
    ASSERT_FALSE(all.empty());
    // The walk lists labels in tree order, so this also requires the heading to come before any
    // row text.
    EXPECT_EQ(all.front(), "THIS COMPUTER");
    press(ScorePanel::kTagClose);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].kind, ScorePanel::Press::Kind::Close);
}

TEST_F(ScorePanelTest, twoBoardsGetTabsThatFitTheCanvasAndOneBoardInView) {
    // Index 7 lies past the two boards and must fall back to the first one.
    for (size_t shown : {size_t{0}, size_t{1}, size_t{7}}) {
        SCOPED_TRACE(shown);
        build({kLocal, kShared}, shown);
        const size_t inView = shown == 1 ? 1 : 0;  // out of range: the first
        EXPECT_EQ(buttons(), (std::vector<std::string>{"THIS COMPUTER", "SHARED", "CLOSE"}));
        EXPECT_NE(panel->getChildByTag(ScorePanel::kTagBoard + static_cast<int>(inView)), nullptr);
        EXPECT_EQ(panel->getChildByTag(ScorePanel::kTagBoard + static_cast<int>(1 - inView)),
                  nullptr)
            << "one board at a time";
        // Carries the right edge of the previous tab, so each tab has to start at or after the
        // point where the last one ended.
        float right = 0;
        for (int i = 0; i < 2; ++i) {
            const engine::Node* tab = menu()->getChildByTag(ScorePanel::kTagTab + i);
            ASSERT_NE(tab, nullptr);
            EXPECT_GE(tab->getPositionX(), 4.0f);
            EXPECT_GE(tab->getPositionX(), right) << "tabs side by side";
            right = tab->getPositionX() + tab->getContentSize().width;
            EXPECT_LE(right, 196.0f);
        }
    }
    presses.clear();
    // The last build fell back to board 0, so this presses the tab of the board that is not in
    // view.
    press(ScorePanel::kTagTab + 1);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].kind, ScorePanel::Press::Kind::ShowBoard);
    EXPECT_EQ(presses[0].board, 1u);

    // Titles too long for one row are squeezed into equal shares.
    build({{"A VERY LONG BOARD TITLE", {}, ""}, {"ANOTHER VERY LONG TITLE", {}, ""}});
    const engine::Node* last = menu()->getChildByTag(ScorePanel::kTagTab + 1);
    // Allows half a unit more than the limit of 196 used above.
    EXPECT_LE(last->getPositionX() + last->getContentSize().width, 196.5f);
}

TEST_F(ScorePanelTest, aSharedBoardShowsNamesAndShortDatesAndMarksThePlayersBest) {
    build({kLocal, kShared}, 1);
    const engine::Node* board = panel->getChildByTag(ScorePanel::kTagBoard + 1);
    ASSERT_NE(board, nullptr);
    // Row tags count positions from 0, not ranks: the row of rank 1 has kTagRow itself.
    const engine::Node* first = board->getChildByTag(ScorePanel::kTagRow);
    const engine::Node* second = board->getChildByTag(ScorePanel::kTagRow + 1);
    const engine::Node* third = board->getChildByTag(ScorePanel::kTagRow + 2);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(texts(first), (std::vector<std::string>{"1", "Aoi", "5000", "-----"}));
    // The name is cut after eight characters, which keeps the trailing space of "Yui the ".
    EXPECT_EQ(texts(second), (std::vector<std::string>{"2", "Yui the ", "900",
                                                       ScorePanel::shortDateText(1798200000)}));
    EXPECT_EQ(first->getChildByTag(ScorePanel::kTagBestMark), nullptr) << "someone else's";
    EXPECT_NE(second->getChildByTag(ScorePanel::kTagBestMark), nullptr) << "the player's best";
    EXPECT_EQ(third->getChildByTag(ScorePanel::kTagBestMark), nullptr) << "only the best";
    // Every label of a row stays inside the panel's board.
    for (const engine::Node* row : {first, second, third}) {
        for (const engine::Node* c : row->getChildren()) {
            if (dynamic_cast<const engine::Label*>(c) == nullptr) continue;
            EXPECT_GE(c->getPositionX(), 4.0f);
            EXPECT_LE(c->getPositionX() + c->getContentSize().width, 196.0f) << c->describe();
        }
    }
}

TEST_F(ScorePanelTest, aRowWithoutARankShowsADash) {
    ScorePanel::Board shared = kShared;
    // Rank 0 means no rank. Appended as the fourth row, it gets tag kTagRow + 3.
    shared.rows.push_back({0, 7000, 0, false, "UNRANKED"});
    build({kLocal, shared}, 1);
    const engine::Node* board = panel->getChildByTag(ScorePanel::kTagBoard + 1);
    ASSERT_NE(board, nullptr);
    const engine::Node* last = board->getChildByTag(ScorePanel::kTagRow + 3);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(texts(last), (std::vector<std::string>{"-", "UNRANKED", "7000", "-----"}));
    EXPECT_EQ(last->getChildByTag(ScorePanel::kTagBestMark), nullptr);
}

TEST_F(ScorePanelTest, notesStandForMissingRowsAndUnderAnOldCopy) {
    const struct {
        ScorePanel::Board board;
        std::string said;
        size_t rows;
    } cases[] = {
        {{"THIS COMPUTER", {}, ""}, "NO SCORES YET", 0},
        {{"SHARED", {}, "NOT YET FETCHED"}, "NOT YET FETCHED", 0},
        {{"SHARED", {}, "OFFLINE: the boards can not be reached"},
         "OFFLINE: the boards can not be reached",
         0},
        {{"SHARED", {{1, 10, 0, false, "Aoi"}}, "OFFLINE"}, "OFFLINE", 1},
        // Under rows it keeps to the one line above the close button.
        {{"SHARED", {{1, 10, 0, false, "Aoi"}}, "OFFLINE: the boards can not be reached"},
         "OFFLINE: the boards can ",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        // The board under test comes second, hence index 1 and tag kTagBoard + 1; with two boards
        // there are tabs the note could collide with.
        build({kLocal, c.board}, 1);
        const engine::Node* board = panel->getChildByTag(ScorePanel::kTagBoard + 1);
        ASSERT_NE(board, nullptr);
        const std::vector<std::string> note = texts(board->getChildByTag(ScorePanel::kTagNote));
        // The note must be exactly one label, whether whole or cut.
        EXPECT_EQ(note, std::vector<std::string>{c.said});
        EXPECT_EQ(board->getChildByTag(ScorePanel::kTagRow) != nullptr, c.rows > 0);
        // A note with no rows starts where the first row would, below the tabs.
        const engine::Node* n = board->getChildByTag(ScorePanel::kTagNote);
        // The position refers to the anchor point, so the edges are worked out from it: at y 50
        // with anchor 0.5 and height 10, the top is 55 and the bottom 45.
        const float top =
            n->getPositionY() + (1.0f - n->getAnchorPoint().y) * n->getContentSize().height;
        EXPECT_LE(top, ScorePanel::kTabY) << "over the tabs";
        EXPECT_GE(n->getPositionY() - n->getAnchorPoint().y * n->getContentSize().height,
                  ScorePanel::kCloseY + ScorePanel::kCloseH)
            << "over the close button";
    }
}

TEST_F(ScorePanelTest, datesAndNamesFromTheSharedBoardsText) {
    // Zero is both the result for unreadable text and the true value of the 1970 case. A bare date
    // counts as midnight UTC, 36000 seconds before the 10:00 case; a month 13, missing seconds or
    // an offset other than Z is refused.
    const struct {
        const char* text;
        int64_t seconds;
    } dates[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2026-12-24T10:00:00Z", 1798106400},
        {"2026-12-24", 1798070400},
        {"2000-02-29T23:59:59Z", 951868799},
        {"2026-13-01T00:00:00Z", 0},
        {"2026-12-24T10:00", 0},
        {"2026-12-24T10:00:00+09:00", 0},
        {"yesterday", 0},
        {"", 0},
    };
    for (const auto& d : dates) EXPECT_EQ(ScorePanel::parseDate(d.text), d.seconds) << d.text;
    EXPECT_EQ(ScorePanel::shortDateText(0), "-----");
    EXPECT_EQ(ScorePanel::shortDateText(ScorePanel::parseDate("2026-12-24T12:00:00Z")), "12-24");

    EXPECT_EQ(ScorePanel::firstCharacters("Yui", 8), "Yui");
    EXPECT_EQ(ScorePanel::firstCharacters("abcdefghij", 8), "abcdefgh");
    // Each of these characters takes three bytes in UTF-8, so a cut at eight bytes would split the
    // third one; the right result is 24 bytes long.
    EXPECT_EQ(ScorePanel::firstCharacters("ゆいゆいゆいゆいゆい", 8), "ゆいゆいゆいゆい")
        << "characters, never bytes";
    EXPECT_EQ(ScorePanel::firstCharacters("", 8), "");
}
