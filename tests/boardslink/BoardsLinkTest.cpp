// The shared boards client's common part with a scripted transport and
// clock: what a post sends, which answers drop a post and which keep it for
// a retry after a growing pause (or Retry-After), the queue and the player
// kept in storage across restarts, damaged items set aside, and the board's
// rows read from the server's answer.

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "platform/boards/BoardsLink.h"

namespace {

using boards::BoardsLink;
using boards::BoardsRequest;
using boards::BoardsResponse;
using boards::SharedBoard;
using nlohmann::json;

// Drives a BoardsLink by hand through an in-memory storage, a transport that holds each request
// until the test answers it, and a clock that moves only when the test moves it. submit and
// requestBoard only note work; pump starts at most one request and returns the seconds until it
// wants to be called again, negative when there is nothing to time. answer then runs the link's
// callback, and the next pump goes on from there. A restart is played by destroying one link and
// building another on the same storage.
class MemoryStorage : public boards::BoardsStorage {
public:
    std::optional<std::string> read(const std::string& name) override {
        auto it = items.find(name);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    bool write(const std::string& name, const std::string& text) override {
        // A refused write leaves the earlier item as it was, like a full or read-only disk.
        if (refuse) return false;
        items[name] = text;
        return true;
    }
    // Open to the tests, which plant damaged text here and read back what the link wrote. Indexing
    // a missing name adds an empty item, so tests that ask whether an item exists use count
    // instead.
    std::map<std::string, std::string> items;
    bool refuse = false;
};

// Never answers by itself: start only records the request and keeps its callback, so a test can
// look at the link while a request is on its way.
class ScriptedTransport : public boards::BoardsTransport {
public:
    void start(const BoardsRequest& request, Done done) override {
        sent.push_back(request);
        waiting = std::move(done);
    }
    // Answers the request on its way.
    void answer(int status, const std::string& body = "", const std::string& retryAfter = "") {
        // A failed ASSERT returns from answer only; the test that called it runs on.
        ASSERT_TRUE(waiting) << "no request on its way";
        // The callback is taken out and the slot cleared before the call. Clearing it afterwards
        // would wipe out a request that the callback itself started.
        Done d = std::move(waiting);
        waiting = nullptr;
        // Status 0 stands for no answer from a server at all, and is the only one that comes with
        // an error text.
        d(BoardsResponse{status, body, retryAfter, status == 0 ? "connection refused" : ""});
    }
    std::vector<BoardsRequest> sent;
    Done waiting;
};

class BoardsLinkTest : public ::testing::Test {
protected:
    // Pauses run from 1 to 8 seconds, so the limit is reached at the fourth failure in a row. The
    // clock is read through this, so a test that adds to clock moves time for links already built.
    BoardsLink::Options options(const std::string& name = "Rin") {
        BoardsLink::Options o;
        o.name = name;
        o.firstRetrySeconds = 1;
        o.maxRetrySeconds = 8;
        o.now = [this] { return clock; };
        return o;
    }
    // Seconds on the scale used for retry pauses. Ticket ends and run dates go by the separate
    // unixNow option.
    double clock = 1000;
    MemoryStorage storage;
    ScriptedTransport transport;
};

const std::string kBoard = "endless_normal";

}  // namespace

TEST_F(BoardsLinkTest, aPostCarriesThePlayerTheNameTheClaimAndTheRecording) {
    BoardsLink link(options(), &storage, transport);
    link.submit(kBoard, 4200, "yarrowfell-recording 1\nseed 7\n");
    // Only the answer can bring the next step here, so a host has no reason to wake up by time.
    EXPECT_LT(link.pump(), 0) << "waiting on the answer, nothing to time";
    ASSERT_EQ(transport.sent.size(), 1u);
    const BoardsRequest& r = transport.sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/v1/boards/endless_normal/scores");
    const json body = json::parse(r.body);
    EXPECT_EQ(body["player"], link.playerId());
    EXPECT_TRUE(BoardsLink::isPlayerId(link.playerId()));
    EXPECT_EQ(body["name"], "Rin");
    EXPECT_EQ(body["score"], 4200);
    EXPECT_EQ(body["recording"], "yarrowfell-recording 1\nseed 7\n");
    link.pump();
    EXPECT_EQ(transport.sent.size(), 1u) << "one request at a time";
    // The post stays queued until this answer arrives; the 200 is what takes it out.
    transport.answer(200, R"({"accepted":true,"rank":3})");
    EXPECT_EQ(link.pending(), 0u);
    EXPECT_TRUE(link.idle());
}

TEST_F(BoardsLinkTest, refusedPostsAreDroppedAndPassingTroubleIsRetried) {
    struct Case {
        int status;
        const char* retryAfter;
        bool kept;
        double wait;  // until the retry
    };
    // Among the 4xx answers only 408 and 429 keep the post, since the same request may succeed
    // later. A numeric Retry-After replaces the link's own pause, 7 seconds instead of 1; one that
    // is no number is ignored and the pause stays 1.
    for (const Case c :
         {Case{200, "", false, 0}, Case{409, "", false, 0}, Case{422, "", false, 0},
          Case{400, "", false, 0}, Case{404, "", false, 0}, Case{413, "", false, 0},
          Case{0, "", true, 1}, Case{503, "", true, 1}, Case{500, "", true, 1},
          Case{408, "", true, 1}, Case{429, "7", true, 7}, Case{503, "junk", true, 1}}) {
        // Storage and transport are new for each row so that no post carries over; the fixture's
        // clock is shared and simply runs on.
        MemoryStorage s;
        ScriptedTransport t;
        BoardsLink link(options(), &s, t);
        link.submit(kBoard, 10, "rec");
        link.pump();
        t.answer(c.status, R"({"error":"x"})", c.retryAfter);
        EXPECT_EQ(link.pending(), c.kept ? 1u : 0u) << c.status;
        // Pumped before the pause is over, the link sends nothing and tells how long is left.
        const double wait = link.pump();
        if (c.kept) {
            EXPECT_DOUBLE_EQ(wait, c.wait) << c.status;
            EXPECT_EQ(t.sent.size(), 1u) << "not before the pause, " << c.status;
            // Moves exactly to the end of the pause, which is already enough for the retry to go
            // out.
            clock += c.wait;
            link.pump();
            EXPECT_EQ(t.sent.size(), 2u) << "again after the pause, " << c.status;
        } else {
            EXPECT_LT(wait, 0) << c.status;
        }
        // For a kept post the retry is on its way at this point, and it must still be in the
        // stored queue. For a dropped one the item must hold an empty array, as parsing an empty
        // text would throw.
        link.flush();
        EXPECT_EQ(json::parse(s.items[BoardsLink::kQueueItem]).size(), c.kept ? 1u : 0u)
            << c.status;
    }
}

TEST_F(BoardsLinkTest, pausesGrowToTheLimitAndASuccessStartsThemAgain) {
    BoardsLink link(options(), &storage, transport);
    link.submit(kBoard, 10, "rec");
    std::vector<double> waits;
    // Each turn sends, fails and moves the clock over the whole pause, so the pump that opens the
    // next turn sends at once. The pauses double from 1 until they are held at 8.
    for (int i = 0; i < 6; ++i) {
        link.pump();
        transport.answer(0);
        const double wait = link.pump();
        waits.push_back(wait);
        clock += wait;
    }
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 8, 8}));
    // Back online: sent at once, and the next pause is short again.
    link.pump();
    transport.answer(0);
    EXPECT_DOUBLE_EQ(link.pump(), 8);
    // Ends the pause under way and also forgets its length: the failure after it waits 1 second,
    // not 8.
    link.retryNow();
    link.pump();
    transport.answer(0);
    EXPECT_DOUBLE_EQ(link.pump(), 1);
    clock += 1;
    link.pump();
    // The failure before this one set the pause to 1, so the next would be 2. The success in
    // between brings it back to 1.
    transport.answer(200, "{}");
    link.submit(kBoard, 11, "rec");
    link.pump();
    transport.answer(0);
    EXPECT_DOUBLE_EQ(link.pump(), 1);
}

TEST_F(BoardsLinkTest, thePlayerAndTheQueueOutliveARestart) {
    std::string id;
    {
        BoardsLink link(options(), &storage, transport);
        id = link.playerId();
        link.submit(kBoard, 5, "first");
        link.submit("bossrush_3", 6, "second");
        link.pump();  // written, and the first is on its way when the game quits
    }
    // The first transport still holds the callback of the link just destroyed, so the second run
    // gets its own and that callback is never called.
    ScriptedTransport again;
    BoardsLink link(options(""), &storage, again);
    EXPECT_EQ(link.playerId(), id);
    EXPECT_EQ(link.playerName(), "Rin") << "the kept name when none is given";
    // The post that was on its way had no answer, so it counts as unsent and goes out again, still
    // ahead of the second.
    EXPECT_EQ(link.pending(), 2u);
    link.pump();
    ASSERT_EQ(again.sent.size(), 1u);
    EXPECT_EQ(json::parse(again.sent[0].body)["recording"], "first");
    again.answer(200, "{}");
    link.pump();
    ASSERT_EQ(again.sent.size(), 2u);
    EXPECT_EQ(again.sent[1].path, "/v1/boards/bossrush_3/scores");

    // A name that is given replaces the kept one in storage as soon as the link is built, while
    // the id stays the same.
    BoardsLink renamed(options("Aki"), &storage, again);
    EXPECT_EQ(renamed.playerId(), id);
    EXPECT_EQ(json::parse(storage.items[BoardsLink::kPlayerItem])["name"], "Aki");
}

TEST_F(BoardsLinkTest, damagedItemsAreSetAsideAndNothingOfThemIsSent) {
    // An id of the wrong form is not used: the link makes a new one that passes isPlayerId.
    storage.items[BoardsLink::kPlayerItem] = R"({"id": "not-hex", "name": "X"})";
    storage.items[BoardsLink::kQueueItem] = R"([{"board": 3)";
    {
        BoardsLink link(options(), &storage, transport);
        EXPECT_TRUE(BoardsLink::isPlayerId(link.playerId()));
        EXPECT_EQ(link.pending(), 0u);
        // The damaged text is kept unchanged under the item's name with ".bad" added, so nothing
        // is lost when the queue is written anew.
        EXPECT_EQ(storage.items[std::string(BoardsLink::kQueueItem) + ".bad"], R"([{"board": 3)");
    }
    // Entries damaged one by one are dropped; the sound ones go out.
    storage.items[BoardsLink::kQueueItem] =
        R"([{"board":"endless_normal","score":1,"recording":"a"},{"board":"../x","score":2,"recording":"b"},)"
        R"({"board":"endless_normal","score":"3","recording":"c"},7,{"board":"endless_hard","score":4,"recording":"d"}])";
    // Of five entries two are left: "../x" is no board name, "3" is a string and not a number, and
    // 7 is no object.
    BoardsLink link(options(), &storage, transport);
    EXPECT_EQ(link.pending(), 2u);
}

// The queue is worked from memory, so failing writes cost only what should outlive a restart, not
// the post itself.
TEST_F(BoardsLinkTest, storageThatRefusesWritesStillSends) {
    storage.refuse = true;
    BoardsLink link(options(), &storage, transport);
    link.submit(kBoard, 9, "rec");
    link.pump();
    ASSERT_EQ(transport.sent.size(), 1u);
    transport.answer(200, "{}");
    EXPECT_EQ(link.pending(), 0u);
}

TEST_F(BoardsLinkTest, theQueueKeepsTheNewestButNeverDropsThePostOnItsWay) {
    BoardsLink::Options o = options();
    o.maxQueued = 3;
    BoardsLink link(o, &storage, transport);
    link.submit(kBoard, 1, "r1");
    link.pump();  // 1 is on its way
    // Post 1 is on its way, and 2 and 3 fill the queue. Then 4 pushes out 2 and 5 pushes out 3,
    // the oldest still waiting, which leaves 1, 4 and 5.
    for (int s = 2; s <= 5; ++s) link.submit(kBoard, s, "r" + std::to_string(s));
    EXPECT_EQ(link.pending(), 3u);
    transport.answer(200, "{}");
    std::vector<long> sent;
    // Each turn sends one post and answers it, so the last request recorded is the one just sent
    // and the queue shrinks by one.
    while (link.pending() > 0) {
        link.pump();
        sent.push_back(json::parse(transport.sent.back().body)["score"]);
        transport.answer(200, "{}");
    }
    EXPECT_EQ(sent, (std::vector<long>{4, 5}));
    // The board name becomes part of the request's path, so a name that is not a plain board name
    // is turned away at submit and never queued.
    link.submit("../../etc", 1, "r");
    link.submit("", 1, "r");
    EXPECT_EQ(link.pending(), 0u) << "not a board name";
}

TEST_F(BoardsLinkTest, aBoardIsFetchedBeforeWaitingPostsAndItsRowsRead) {
    // Declared before the link, whose boardAnswered callback writes into it by reference.
    std::vector<std::pair<std::string, SharedBoard::State>> heard;
    BoardsLink::Options o = options();
    o.boardAnswered = [&](const std::string& id, const SharedBoard& b) {
        heard.emplace_back(id, b.state);
    };
    // Without a storage the link works from memory alone.
    BoardsLink link(o, nullptr, transport);
    EXPECT_EQ(link.board(kBoard).state, SharedBoard::State::None);
    link.submit(kBoard, 1, "r");
    // The number of rows is held to 100, as the path below shows. The second call finds the board
    // already asked for, so its 5 changes nothing and no second request follows.
    link.requestBoard(kBoard, 500);
    link.requestBoard(kBoard, 5);  // asked already
    EXPECT_EQ(link.board(kBoard).state, SharedBoard::State::Loading);
    link.pump();
    ASSERT_EQ(transport.sent.size(), 1u);
    EXPECT_EQ(transport.sent[0].method, "GET");
    EXPECT_EQ(transport.sent[0].path, "/v1/boards/endless_normal?top=100");
    // The third entry is no object and is left out. The second has its score as a string: the row
    // stays, with a score of 0.
    transport.answer(200, R"({"board":"endless_normal","entries":[
        {"rank":1,"name":"Rin","score":900,"date":"2026-12-24T10:00:00Z","replay":"ab12"},
        {"rank":2,"name":"Aki","score":"800"}, 5]})");
    const SharedBoard b = link.board(kBoard);
    ASSERT_EQ(b.state, SharedBoard::State::Ready);
    ASSERT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(b.entries[0].name, "Rin");
    EXPECT_EQ(b.entries[0].score, 900);
    EXPECT_EQ(b.entries[0].date, "2026-12-24T10:00:00Z");
    EXPECT_EQ(b.entries[0].replay, "ab12");
    EXPECT_EQ(b.entries[1].rank, 2);
    EXPECT_EQ(b.entries[1].score, 0) << "a score that is not a number is not read as one";
    link.pump();
    EXPECT_EQ(transport.sent.back().method, "POST") << "then the post";
    // Called once for the answer, and not when the board was asked for.
    ASSERT_EQ(heard.size(), 1u) << "a pushing host hears the answer";
    EXPECT_EQ(heard[0], std::make_pair(kBoard, SharedBoard::State::Ready));

    // Asked again: the old rows stay shown as Loading until the answer.
    link.requestBoard(kBoard);
    EXPECT_EQ(link.board(kBoard).state, SharedBoard::State::Loading);
}

TEST_F(BoardsLinkTest, anAnswerThatIsNoBoardFails) {
    struct Case {
        int status;
        const char* body;
        const char* error;
    };
    // The status is looked at before the body, so a 503 with sound JSON is reported by its number.
    // A 200 still fails when the body is not JSON or when entries is an object instead of an
    // array.
    for (const Case c : {Case{0, "", "the boards can not be reached"},
                         Case{503, R"({"error":"storage_unavailable"})", "the boards answered 503"},
                         Case{200, "<html>", "the boards sent no board"},
                         Case{200, R"({"entries":{}})", "the boards sent no board"}}) {
        const SharedBoard b = BoardsLink::parseBoard({c.status, c.body, "", ""});
        EXPECT_EQ(b.state, SharedBoard::State::Failed) << c.body;
        EXPECT_EQ(b.error, c.error) << c.body;
        EXPECT_TRUE(b.entries.empty());
    }
}

namespace {

// Builds the server's answer for one ticket lasting a week, 604800 seconds. The link keeps a
// ticket ending in "sig", so it does not check signatures; that is left to the server.
std::string ticketAnswer(long long seed, long long expires) {
    return json{{"ticket", "t1." + std::to_string(seed) + ".sig"},
                {"seed", seed},
                {"issued", expires - 604800},
                {"expires", expires}}
        .dump();
}

}  // namespace

// The pool of run tickets: filled while nothing else is due, kept in
// storage beside the queue, handed out one a session, the ones about to end
// never.
TEST_F(BoardsLinkTest, ticketsAreFetchedAheadKeptAndHandedOutOneASession) {
    // Ticket ends are measured against this clock, not the one for retry pauses, so ends kept in
    // storage still mean the same after a restart.
    long long unix = 1800000000;
    BoardsLink::Options o = options();
    o.ticketPool = 3;
    o.unixNow = [&] { return unix; };
    {
        BoardsLink link(o, &storage, transport);
        EXPECT_FALSE(link.takeTicket()) << "an empty pool hands out nothing";
        // A post goes before any ticket is asked for.
        link.submit(kBoard, 10, "rec");
        link.pump();
        ASSERT_EQ(transport.sent.size(), 1u);
        EXPECT_EQ(transport.sent[0].path, "/v1/boards/" + kBoard + "/scores");
        transport.answer(200, R"({"accepted":true,"rank":1})");
        // The ends also give the seeds: 1800604800, 1800000600 and 1800604801 modulo 1000 are 800,
        // 600 and 801, so each ticket can be told from the others. The middle one has ten minutes
        // left.
        const long long ends[] = {unix + 604800, unix + 600, unix + 604801};
        for (long long end : ends) {
            link.pump();
            ASSERT_TRUE(transport.waiting);
            EXPECT_EQ(transport.sent.back().method, "POST");
            EXPECT_EQ(transport.sent.back().path, "/v1/tickets");
            transport.answer(200, ticketAnswer(end % 1000, end));
        }
        // The ticket with ten minutes left still counts towards the three; it is only dropped when
        // a ticket is taken.
        EXPECT_LT(link.pump(), 0) << "a full pool asks for no more";
        EXPECT_FALSE(transport.waiting);
        EXPECT_EQ(link.ticketsKept(), 3u);
    }
    // After a restart: the first ticket, then not the one ending within the
    // hour, then the last; and each one taken stays taken.
    {
        // Nothing flushed the first link by hand; the fetched tickets reached storage all the
        // same.
        BoardsLink link(o, &storage, transport);
        ASSERT_EQ(link.ticketsKept(), 3u);
        const auto first = link.takeTicket();
        ASSERT_TRUE(first);
        EXPECT_EQ(first->seed, (unix + 604800) % 1000);
        EXPECT_EQ(first->text, "t1." + std::to_string(first->seed) + ".sig");
        EXPECT_EQ(first->expires, unix + 604800);
    }
    {
        BoardsLink link(o, &storage, transport);
        // The one ending within the hour went when the first was taken.
        ASSERT_EQ(link.ticketsKept(), 1u);
        // A ticket must not be handed out twice, so the taking in the block before has to be in
        // storage by now. Otherwise this would give the first one again.
        const auto second = link.takeTicket();
        ASSERT_TRUE(second);
        EXPECT_EQ(second->expires, unix + 604801);
        EXPECT_EQ(link.ticketsKept(), 0u);
        unix += 604800;
        EXPECT_FALSE(link.takeTicket());
    }
}

TEST_F(BoardsLinkTest, aTicketFetchThatFailsWaitsLongerEachTime) {
    BoardsLink::Options o = options();
    o.ticketPool = 4;
    // Held still while clock moves, so the pauses can not make a ticket run out.
    o.unixNow = [] { return 1800000000LL; };
    BoardsLink link(o, &storage, transport);
    struct Answer {
        int status;
        std::string body;
    };
    // Out of reach, a server without tickets, a 200 that is no ticket, a
    // ticket with a negative seed: none is kept, and the pauses grow to the
    // limit.
    const Answer answers[] = {{0, ""},
                              {404, R"({"error":"not_found"})"},
                              {200, R"({"ticket":"x"})"},
                              {200, R"({"ticket":"x","seed":-1,"expires":1900000000})"},
                              {503, ""}};
    const double pauses[] = {1, 2, 4, 8, 8};
    // Each turn needs the pause before it to be over: the first pump sends, the second only
    // reports the new pause, and the clock then moves past it.
    for (size_t i = 0; i < std::size(answers); ++i) {
        EXPECT_LT(link.pump(), 0);
        ASSERT_TRUE(transport.waiting) << i;
        transport.answer(answers[i].status, answers[i].body);
        EXPECT_NEAR(link.pump(), pauses[i], 1e-9) << i;
        EXPECT_FALSE(transport.waiting) << i << ": no request before the pause is over";
        clock += pauses[i];
    }
    EXPECT_EQ(link.ticketsKept(), 0u);
    link.pump();
    transport.answer(200, ticketAnswer(7, 1900000000));
    EXPECT_EQ(link.ticketsKept(), 1u);
    // A success starts the pauses short again: the next fetch is at once.
    link.pump();
    EXPECT_TRUE(transport.waiting);
}

TEST_F(BoardsLinkTest, aSessionsTicketGoesWithEachOfItsPostsThroughARestart) {
    {
        BoardsLink link(options(), &storage, transport);
        link.submit(kBoard, 100, "rec one", "t1.5.sig");
        link.submit(kBoard, 200, "rec two", "t1.5.sig");
        link.submit(kBoard, 300, "rec three");
        // Nothing was pumped, so the three posts are still unsent, and this puts them in storage
        // with their tickets.
        link.flush();
    }
    BoardsLink link(options(), &storage, transport);
    ASSERT_EQ(link.pending(), 3u);
    // The first two posts share one session's ticket, so sending it once does not use it up.
    // nullptr marks the post that had none.
    const char* expected[] = {"t1.5.sig", "t1.5.sig", nullptr};
    for (const char* ticket : expected) {
        link.pump();
        ASSERT_TRUE(transport.waiting);
        const json body = json::parse(transport.sent.back().body);
        if (ticket != nullptr) {
            // The default makes a missing ticket show up as a failed comparison instead of an
            // exception.
            EXPECT_EQ(body.value("ticket", ""), ticket);
        } else {
            EXPECT_FALSE(body.contains("ticket")) << "a session without a ticket posts without one";
        }
        transport.answer(200, R"({"accepted":true})");
    }
    EXPECT_EQ(link.pending(), 0u);
    EXPECT_LT(link.pump(), 0) << "no pool asked for, no ticket fetched";
    EXPECT_FALSE(transport.waiting);
}

TEST_F(BoardsLinkTest, aDamagedTicketItemIsReplacedByFreshTickets) {
    // Unlike posts or runs, tickets can be fetched again, so damage here costs no more than
    // another request.
    storage.items[BoardsLink::kTicketItem] = "{not json";
    BoardsLink::Options o = options();
    o.ticketPool = 1;
    o.unixNow = [] { return 1800000000LL; };
    BoardsLink link(o, &storage, transport);
    EXPECT_EQ(link.ticketsKept(), 0u);
    link.pump();
    ASSERT_TRUE(transport.waiting);
    transport.answer(200, ticketAnswer(9, 1900000000));
    // Checked right after the answer with no flush in between: a fetched ticket is written at
    // once, over the damaged text.
    EXPECT_TRUE(json::parse(storage.items[BoardsLink::kTicketItem]).is_array());
    EXPECT_EQ(link.takeTicket()->seed, 9);
}

// Only a refusal for want of a run ticket keeps the run: any other refusal,
// even a 403 for another reason, drops it as before.
TEST_F(BoardsLinkTest, aRunRefusedForWantOfATicketIsKeptAsUnrankedAndNoOtherIs) {
    struct Case {
        int status;
        const char* body;
        bool kept;
    };
    // Both the status 403 and a JSON error of "ticket_required" are needed. The same words as
    // plain text, or the same error under 422, drop the run.
    for (const Case c :
         {Case{403, R"({"error":"ticket_required"})", true},
          Case{403, R"({"error":"ticket_invalid"})", false}, Case{403, "ticket_required", false},
          Case{422, R"({"error":"ticket_required"})", false},
          Case{422, R"({"error":"impossible_save"})", false},
          Case{409, R"({"error":"replay_taken"})", false},
          Case{200, R"({"accepted":true,"rank":1})", false}}) {
        MemoryStorage s;
        ScriptedTransport t;
        BoardsLink::Options o = options();
        o.unixNow = [] { return 1798200000LL; };  // 2026-12-25T12:00:00Z
        BoardsLink link(o, &s, t);
        link.submit(kBoard, 4200, "the run");
        link.pump();
        t.answer(c.status, c.body);
        // Holds for the kept run as well: it leaves the queue and moves to a separate item.
        EXPECT_EQ(link.pending(), 0u) << c.body << " is never sent again";
        EXPECT_EQ(link.unrankedKept(), c.kept ? 1u : 0u) << c.status << " " << c.body;
        const SharedBoard b = link.board(kBoard);
        ASSERT_EQ(b.unranked.size(), c.kept ? 1u : 0u) << c.status << " " << c.body;
        // The kept run is shown beside the board's state and does not pass for a fetched board.
        EXPECT_EQ(b.state, SharedBoard::State::None) << "no board was asked for";
        if (!c.kept) {
            // count looks without adding; indexing would create the item and hide a wrong write
            // from later checks.
            EXPECT_EQ(s.items.count(BoardsLink::kUnrankedItem), 0u) << c.body;
            continue;
        }
        // Rank 0 marks a run without a place. Its name comes from the player and its date from
        // unixNow at the refusal.
        EXPECT_EQ(b.unranked[0].rank, 0);
        EXPECT_EQ(b.unranked[0].score, 4200);
        EXPECT_EQ(b.unranked[0].name, "Rin");
        EXPECT_EQ(b.unranked[0].date, "2026-12-25T12:00:00Z");
        EXPECT_TRUE(link.board("bossrush_3").unranked.empty()) << "kept for its own board only";
        // The recording itself is kept, not only its score.
        const json k = json::parse(s.items[BoardsLink::kUnrankedItem]);
        ASSERT_EQ(k.size(), 1u);
        EXPECT_EQ(k[0]["recording"], "the run");
        EXPECT_EQ(k[0]["board"], kBoard);
    }
}

TEST_F(BoardsLinkTest, unrankedRunsOutliveARestartAreBoundedPerBoardAndComeBestFirst) {
    long long unix = 1798200000;
    BoardsLink::Options o = options();
    o.maxUnranked = 3;
    o.unixNow = [&unix] { return unix; };
    // Plays one whole refusal and then moves the time on by a minute, so each kept run has its own
    // date: 7 at 12:00, 50 at 12:01, 90 at 12:02, 10 at 12:03. The link is a parameter because the
    // links before and after the restart both use it.
    const auto refuse = [&](BoardsLink& link, const std::string& board, long score) {
        link.submit(board, score, "run " + std::to_string(score));
        link.pump();
        transport.answer(403, R"({"error":"ticket_required"})");
        unix += 60;
    };
    {
        BoardsLink link(o, &storage, transport);
        refuse(link, "bossrush_3", 7);
        for (long score : {50L, 90L, 10L}) refuse(link, kBoard, score);
        link.flush();  // the host quitting
    }
    BoardsLink link(o, &storage, transport);
    // The limit of three is per board: three of this one and one of the other make four.
    ASSERT_EQ(link.unrankedKept(), 4u) << "kept across a restart";
    // A fourth of the board pushes out its oldest (50), not the other board's.
    refuse(link, kBoard, 90);
    EXPECT_EQ(link.unrankedKept(), 4u);
    std::vector<std::pair<long, std::string>> got;
    for (const auto& e : link.unranked(kBoard, 10)) got.emplace_back(e.score, e.date);
    // Order goes by score and then by date, so the 90 from 12:04 stands before the 90 from 12:02,
    // and the later 10 comes last.
    EXPECT_EQ(got, (std::vector<std::pair<long, std::string>>{{90, "2026-12-25T12:04:00Z"},
                                                              {90, "2026-12-25T12:02:00Z"},
                                                              {10, "2026-12-25T12:03:00Z"}}))
        << "best first, the newer of two alike first";
    EXPECT_EQ(link.unranked(kBoard, 2).size(), 2u);
    EXPECT_EQ(link.board(kBoard).unranked.size(), BoardsLink::kUnrankedShown);
    ASSERT_EQ(link.unranked("bossrush_3").size(), 1u);
    EXPECT_EQ(link.unranked("bossrush_3")[0].score, 7);

    // A board's answer carries them too, for a host that pushes boards.
    std::vector<size_t> heard;
    // Set after the first link was built, so it takes a new link, made from these options, to use
    // it.
    o.boardAnswered = [&](const std::string&, const SharedBoard& b) {
        heard.push_back(b.unranked.size());
    };
    BoardsLink pushing(o, &storage, transport);
    pushing.requestBoard(kBoard);
    pushing.pump();
    transport.answer(200, R"({"entries":[{"rank":1,"name":"Aki","score":999}]})");
    // One answer, one call, and the board passed in already has the three kept runs filled in.
    EXPECT_EQ(heard, (std::vector<size_t>{3}));
    EXPECT_EQ(pushing.board(kBoard).entries.size(), 1u);
    EXPECT_EQ(pushing.board(kBoard).unranked.size(), 3u);
}

TEST_F(BoardsLinkTest, aDamagedUnrankedItemIsSetAsideAndTheGoodRunsStay) {
    storage.items[BoardsLink::kUnrankedItem] = R"({"board": 3)";
    {
        BoardsLink link(options(), &storage, transport);
        EXPECT_EQ(link.unrankedKept(), 0u);
    }
    EXPECT_EQ(storage.items[BoardsLink::kUnrankedItem + std::string(".bad")], R"({"board": 3)");
    // The item itself is reset to an empty list, so the next start finds sound JSON.
    EXPECT_EQ(storage.items[BoardsLink::kUnrankedItem], "[]");
    storage.items[BoardsLink::kUnrankedItem] =
        R"([{"board":"endless_normal","score":5,"recording":"r","when":1},)"
        R"({"board":"../x","score":6,"recording":"r","when":1},{"score":"7"},3])";
    // This time the list parses, so it is judged entry by entry: "../x" is no board name, the
    // third names no board and has a string for its score, and 3 is no object. Only the first
    // stays.
    BoardsLink link(options(), &storage, transport);
    ASSERT_EQ(link.unrankedKept(), 1u);
    EXPECT_EQ(link.unranked(kBoard)[0].score, 5);
}
