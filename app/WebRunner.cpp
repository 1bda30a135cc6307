// The game on the web page: the platform's hooks lead into the session and
// the director, one run-a-frame function steps the game by 1/60 s.
#include "app/WebRunner.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Data/GameIds.h"
#include "Data/Global.h"
#include "app/BattlePause.h"
#include "app/GameSession.h"
#include "app/RankThreshold.h"
#include "app/Replay.h"
#include "app/StateHash.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuFocus.h"
#include "engine/PlayerControls.h"
#include "engine/SaveFile.h"
#include "engine/Services.h"
#include "platform/hostui/HostLayer.h"
#include "platform/hostui/HostWords.h"
#include "platform/hostui/SaveButtons.h"
#include "platform/hostui/SaveNotice.h"
#include "platform/web/BrowserControls.h"
#include "platform/web/WebBoardsClient.h"
#include "platform/web/WebPlatform.h"
#include "scenes/BattleBase.h"
#include "scenes/Option.h"
#include "scenes/Title.h"

namespace {

// clang-format off
EM_JS(void, yf_page_game_ended, (), {
    if (Module.yfGameEnded) Module.yfGameEnded();
});

// The save as a file the browser downloads.
EM_JS(int, yf_page_export_save, (const char* text, const char* name), {
    try {
        var url = URL.createObjectURL(new Blob([UTF8ToString(text)], { type: "text/plain" }));
        var a = document.createElement("a");
        a.href = url;
        a.download = UTF8ToString(name);
        a.style.display = "none";
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(function() { URL.revokeObjectURL(url); }, 60000);
        return 1;
    } catch (e) {
        console.log("Save data: the browser would not download the save (" + e + ")");
        return 0;
    }
});

// The browser's file chooser; the chosen file's text goes to
// yf_web_import_save (0 for a file that could not be read).
EM_JS(void, yf_page_choose_save, (int maxBytes), {
    var input = document.createElement("input");
    input.type = "file";
    input.accept = ".txt,text/plain";
    input.addEventListener("change", function() {
        var file = input.files && input.files[0];
        if (!file) return;
        if (file.size > maxBytes) {
            var big = allocateUTF8("(a file of " + file.size + " bytes)");
            _yf_web_import_save(big);
            _free(big);
            return;
        }
        file.text().then(function(text) {
            var p = allocateUTF8(text);
            _yf_web_import_save(p);
            _free(p);
        }, function(e) {
            console.log("Save data: the chosen file could not be read (" + e + ")");
            _yf_web_import_save(0);
        });
    });
    input.click();
});

EM_JS(void, yf_page_reload, (), {
    setTimeout(function() { location.reload(); }, 0);
});

EM_JS(void, yf_page_notice, (const char* text), {
    if (Module.yfNotice) Module.yfNotice(UTF8ToString(text));
});
// clang-format on

ScriptedTouch::Phase phaseOf(const web::PointerEvent& e) {
    switch (e.phase) {
        case web::PointerEvent::Phase::Began:
            return ScriptedTouch::Phase::Began;
        case web::PointerEvent::Phase::Moved:
            return ScriptedTouch::Phase::Moved;
        case web::PointerEvent::Phase::Ended:
            break;
        case web::PointerEvent::Phase::Cancelled:
            return ScriptedTouch::Phase::Cancelled;
    }
    return ScriptedTouch::Phase::Ended;
}

// JSON text of `s`, quoted.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", c);
            out += esc;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The texts of the visible labels under `n`, in drawing order.
void visibleTexts(const engine::Node* n, std::string& out) {
    if (n == nullptr || !n->isVisible()) return;
    if (const auto* l = dynamic_cast<const engine::Label*>(n)) {
        if (out.size() > 1) out += ",";
        out += quoted(l->getString());
    }
    for (const engine::Node* c : n->getChildren()) visibleTexts(c, out);
}

// The page lives as long as the tab: these are never destroyed.
struct WebGame {
    AppOptions options;
    std::unique_ptr<web::WebPlatform> platform;
    std::unique_ptr<GameSession> session;
    web::BrowserControls controls;  // the page's keys and gamepads
    // The host's layer over the canvas: the ranking panel, the PAUSED veil.
    std::unique_ptr<hostui::HostLayer> hostLayer;
    // The save's notice (storage full, export and import) and the option
    // screen's export and import buttons, parts of the host layer.
    std::unique_ptr<hostui::SaveNotice> saveNotice;
    std::unique_ptr<hostui::SaveButtons> saveButtons;
    int frame = 0;
    // Every touch that reached the game (the page's finger, and those its
    // keys and pads made), as --input lines: the page's tests replay them in
    // the native program to compare frames.
    std::string touches;
    // The shared boards, when an address is configured; the posts the game
    // made in this frame, sent with the run recorded up to its end.
    std::unique_ptr<web::WebBoardsClient> boards;
    std::vector<std::pair<std::string, std::string>> postsThisFrame;
    std::string sessionTicket;  // every post of the session carries it ("" for none)

    void touch(const web::PointerEvent& e) { session->touch(phaseOf(e), e.point); }

    hostui::SaveNotice::Problem saveProblem() const {
        web::WebKeyValueStore& store = platform->store();
        if (store.inMemory()) return hostui::SaveNotice::Problem::NoStorage;
        if (!store.lastFlushSucceeded()) return hostui::SaveNotice::Problem::StorageFull;
        return hostui::SaveNotice::Problem::None;
    }

    // The latest progress, written (or kept in memory when storage is full)
    // and downloaded as a save file.
    void exportSave() {
        Global::instance()->saveData.doSave();
        std::vector<engine::StoredValue> values;
        platform->store().listValues(values);
        const std::string text = engine::SaveFile::write(values);
        const bool ok = yf_page_export_save(text.c_str(), engine::SaveFile::kSuggestedName) != 0;
        engine::logLine("Save data: %s (%zu values).", ok ? "exported" : "not exported",
                        values.size());
        saveNotice->show(ok ? hostui::SaveNotice::Message::Exported
                            : hostui::SaveNotice::Message::ExportFailed);
    }

    // A chosen file's text (null: unreadable). A refused file changes
    // nothing; a taken one is written and the page loads again on it.
    void importSave(const char* text) {
        web::WebKeyValueStore& store = platform->store();
        if (text == nullptr) {
            saveNotice->show(hostui::SaveNotice::Message::ImportFailed);
            return;
        }
        const engine::SaveFile::Reading reading = engine::SaveFile::read(text);
        if (!reading.ok()) {
            engine::logLine("Save data: the chosen file is refused: %s; the save is kept.",
                            reading.error.c_str());
            saveNotice->show(hostui::SaveNotice::Message::ImportRefused);
            return;
        }
        std::vector<engine::StoredValue> before;
        store.listValues(before);
        if (store.replaceValues(reading.values)) store.flush();
        if (!store.lastFlushSucceeded() || store.hasUnflushedWrites()) {
            store.replaceValues(before);  // the game goes on with the save it had
            engine::logLine("Save data: the imported save could not be written; the save is kept.");
            saveNotice->show(hostui::SaveNotice::Message::ImportFailed);
            return;
        }
        engine::logLine("Save data: imported %zu values; the page loads again on them.",
                        reading.values.size());
        store.freeze();
        yf_page_reload();
    }

    // One 1/60 s step of the game: the touches of this frame, the frame
    // itself. False once the game ended itself (then saved).
    bool runFrame() {
        engine::Director* director = engine::Director::getInstance();
        // A touch between frames can end the game (the exit's "yes").
        if (!director->isEnded()) {
            controls.poll();  // the pads' readings of this frame, before it applies them
            session->applyTouches(frame);
            director->setFrameSize(platform->renderer().outputWidth(),
                                   platform->renderer().outputHeight());
            director->mainLoop(1.0f / 60.0f);
            ++frame;
            if (!postsThisFrame.empty()) {
                const std::string recording = session->recordingSoFar();
                for (const auto& [board, score] : postsThisFrame)
                    boards->submit(board, std::strtol(score.c_str(), nullptr, 10), recording,
                                   sessionTicket);
                postsThisFrame.clear();
            }
            if (!director->isEnded()) return true;
        }
        Global::instance()->saveData.doSave();
        engine::logLine("The game ended: saved. %s", GameSession::runningSceneLine().c_str());
        yf_page_game_ended();
        return false;
    }

    // The keys' and pads' side of the status: the focus frame (and the
    // centre of the button it is on), a held pull, the pads, the pause.
    std::string controlStatus() const {
        std::string s = ",\"pads\":" + std::to_string(controls.padCount());
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        s += std::string(",\"pausedByButton\":") +
             (BattlePause::pausedByButton(scene) ? "true" : "false");
        const engine::PlayerControls* c = session->controls();
        if (c == nullptr) return s;
        s += std::string(",\"focusShown\":") + (c->focus().isShown() ? "true" : "false") +
             ",\"slingDown\":" + (c->sling().isDown() ? "true" : "false");
        if (scene != nullptr && c->focus().isShown()) {
            const engine::Size canvas = engine::Director::getInstance()->getWinSize();
            for (const engine::MenuFocus::Target& t : engine::MenuFocus::targets(scene, canvas)) {
                if (t.item != c->focus().focused()) continue;
                s += ",\"focus\":[" + std::to_string(t.centre.x) + "," +
                     std::to_string(t.centre.y) + "]";
                break;
            }
        }
        return s;
    }

    // What the page's tests look at, as JSON members.
    std::string status() const {
        const SaveData& save = Global::instance()->saveData;
        std::string s = "\"frame\":" + std::to_string(frame) + ",\"scene\":\"" +
                        GameSession::runningSceneLine().substr(7) + "\",\"hash\":\"" +
                        StateHash::hex(StateHash::ofRunningGame()) + "\",\"saveHash\":\"" +
                        StateHash::hex(StateHash::ofSave(save)) +
                        "\",\"kills\":" + std::to_string(save.totalKillNum) + ",\"save\":[" +
                        std::to_string(save.slingReverseFlg) + "," +
                        std::to_string(save.soundVolume) + "," + std::to_string(save.bgmVolume) +
                        "," + std::to_string(save.backColor) + "," + std::to_string(save.playTime) +
                        "," + std::to_string(save.questClearIndex) + "," +
                        std::to_string(static_cast<int>(save.nowCharaId));
        for (int r : save.records) s += "," + std::to_string(r);
        s += "]";
        std::string shown = "[";
        if (hostLayer->isShown()) visibleTexts(hostLayer->root(), shown);
        s += ",\"host\":{\"veil\":" + std::string(hostLayer->isVeilShown() ? "true" : "false") +
             ",\"panel\":" + (hostLayer->isScorePanelOpen() ? "true" : "false") +
             ",\"board\":" + std::to_string(hostLayer->shownBoard()) + ",\"texts\":" + shown + "]}";
        std::string lines;
        for (char c : touches) lines += c == '\n' ? std::string("\\n") : std::string(1, c);
        s += ",\"touches\":\"" + lines + "\"";
        s += controlStatus();
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        auto* battle = scene != nullptr && !scene->getChildren().empty()
                           ? dynamic_cast<BattleBase*>(scene->getChildren().front())
                           : nullptr;
        if (battle != nullptr) {
            const BattleDataManager& m = battle->getDataManager();
            const CharaData& p = m.charaData[BattleDataManager::PLAYER_INDEX];
            s += ",\"player\":[" + std::to_string(p.pos.x) + "," + std::to_string(p.pos.y) + "]";
            for (int i = BattleDataManager::ZAKO_FIRST; i <= BattleDataManager::ZAKO_LAST; ++i) {
                if (m.charaData[i].charaId == CHARA_TARGET) {
                    s += ",\"target\":[" + std::to_string(m.charaData[i].pos.x) + "," +
                         std::to_string(m.charaData[i].pos.y) + "]";
                    break;
                }
            }
        }
        return s;
    }
};

WebGame* game = nullptr;

}  // namespace

int runWeb(const PageOptions& page) {
    const AppOptions& options = page.options;
    const bool keepNothing = page.keepsNothing();
    for (const std::string& why : page.refused) {
        engine::logWarning("Page option ignored: %s; the game plays without it", why.c_str());
        yf_page_notice(why.c_str());
    }
    game = new WebGame();
    game->options = options;
    web::WebPlatformConfig config;
    config.assetDir = options.assetsDir.empty() ? "/assets" : options.assetsDir;
    config.language = options.lang;
    config.keepNothing = keepNothing;
    game->platform = std::make_unique<web::WebPlatform>(config);
    if (!game->platform->start()) return 1;
    engine::installServices(game->platform->services());

    engine::Director* director = engine::Director::getInstance();
    director->setFrameSize(game->platform->renderer().outputWidth(),
                           game->platform->renderer().outputHeight());
    game->session = std::make_unique<GameSession>(game->options);
    game->session->onlyOpenScreens();  // anyone can edit an address
    // The shared boards: ?boards=URL, else the build's default; "none" or
    // neither keeps every score in this browser.
    std::string boardsUrl = options.boardsUrl.empty() ? YF_BOARDS_DEFAULT_URL : options.boardsUrl;
    if (boardsUrl == "none") boardsUrl.clear();
    if (!boardsUrl.empty() && web::WebBoardsClient::baseOf(boardsUrl).empty()) {
        engine::logWarning(
            "Shared boards: \"%s\" is no http or https address; scores stay in "
            "this browser",
            boardsUrl.substr(0, 80).c_str());
        boardsUrl.clear();
    }
    if (!boardsUrl.empty()) {
        game->boards =
            std::make_unique<web::WebBoardsClient>(boardsUrl, options.boardsName, keepNothing);
        game->session->keepRecording();
        // The session reads its options when it starts: without ?seed= it
        // plays on a kept run ticket's seed.
        if (!options.seed) {
            if (const auto ticket = game->boards->takeTicket()) {
                game->options.seed = ticket->seed;
                game->sessionTicket = ticket->text;
                engine::logLine("Shared boards: this session plays on a run ticket (seed %lld)",
                                static_cast<long long>(ticket->seed));
            } else {
                engine::logLine(
                    "Shared boards: no run ticket kept yet; this session's runs "
                    "are posted without one");
            }
        }
        web::WebHostServices& host = game->platform->hostServices();
        host.postListener = [](const std::string& board, const std::string& score) {
            game->postsThisFrame.emplace_back(board, score);
        };
        game->boards->feedInto(host.sharedBoards());  // the ranking panel's SHARED tab
        engine::logLine("Shared boards: %s", web::WebBoardsClient::baseOf(boardsUrl).c_str());
    }
    game->session->setTouchObserver(
        [](int frame, ScriptedTouch::Phase phase, const engine::Vec2& p) {
            game->touches += Replay::touchLine(frame, phase, p.x, p.y);
        });

    // The host's own layer over the game, as on the desktop.
    game->hostLayer = std::make_unique<hostui::HostLayer>();
    game->hostLayer->setPausedProbe(
        [director] { return BattlePause::pausedByButton(director->getRunningScene()); });
    game->platform->hostServices().setLayer(game->hostLayer.get());
    director->setHostOverlay(game->hostLayer.get());
    // The veil's RESUME and QUIT tap the battle's pause and back buttons.
    game->hostLayer->setVeilActions(
        [] {
            if (game->session->controls() != nullptr) game->session->controls()->resumeBattle();
        },
        [] {
            if (game->session->controls() != nullptr) game->session->controls()->leaveScreen();
        });

    web::WebPlatformHooks hooks;
    hooks.touch = [](const web::PointerEvent& e) { game->touch(e); };
    hooks.back = [] {
        if (game->hostLayer->backPressed()) return;  // Escape closes the ranking panel first
        // The back gesture and Escape tap the back button through the
        // session, like the window's Escape, so a recording keeps them.
        game->session->back();
    };
    hooks.background = [] {
        game->controls.releaseAll();   // a key held as the page went away is let go
        game->session->pauseBattle();  // it stays paused until the player resumes
        engine::logLine("The page was hidden: the game pauses and saves.");
        game->session->delegate().applicationDidEnterBackground();
    };
    hooks.foreground = [] {
        engine::logLine("The page is back: the game goes on.");
        game->session->delegate().applicationWillEnterForeground();
    };
    hooks.step = [] { return game->runFrame(); };
    hooks.status = [] { return game->status(); };
    game->platform->setHooks(hooks);

    web::BrowserControls::Hooks keys;
    keys.key = [](engine::Key k, bool down) { game->session->key(k, down); };
    // Through the platform, which keeps a hidden page from acting on it.
    keys.back = [] { game->platform->backPressed(); };
    keys.padButton = [](engine::PadButton b, bool down) { game->session->button(b, down); };
    keys.padAxis = [](engine::PadAxis a, float v) { game->session->axis(a, v); };
    keys.released = [] { game->session->releaseControls(); };
    game->controls.start(keys);

    if (!game->session->start()) {
        engine::logError("The game could not start: %s", game->session->error().c_str());
        return 1;
    }
    // The layer speaks the game's language, which the game took at its start.
    const bool japanese = !Global::instance()->englishFlg;
    hostui::HostWords::setJapanese(japanese);
    game->platform->hostServices().setRankedFrom(RankThreshold::from);
    game->saveNotice =
        std::make_unique<hostui::SaveNotice>([] { return game->saveProblem(); }, japanese);
    game->saveButtons = std::make_unique<hostui::SaveButtons>(
        [director] {
            engine::Scene* scene = director->getRunningScene();
            return scene != nullptr && !scene->getChildren().empty() &&
                   dynamic_cast<Option*>(scene->getChildren().front()) != nullptr;
        },
        japanese, [] { game->exportSave(); },
        [] { yf_page_choose_save(static_cast<int>(engine::SaveFile::kMaxBytes)); });
    game->hostLayer->addPart(game->saveButtons.get());
    game->hostLayer->addPart(game->saveNotice.get());
    if (!game->session->refusedScreen().empty()) {
        yf_page_notice(game->session->refusedScreen().c_str());
    }
    if (game->platform->store().inMemory()) {
        engine::logWarning(
            "Save data: the browser refuses storage; progress is kept in memory only and is "
            "lost when the page closes.");
    } else {
        engine::logLine("Save data: browser storage (kept)");
    }
    game->platform->run();
    return 0;
}

// The text of the save file the player chose (null: it could not be read).
extern "C" EMSCRIPTEN_KEEPALIVE void yf_web_import_save(const char* text) {
    if (game != nullptr && game->saveNotice) game->importSave(text);
}

// What the game is doing, for the page's screen wake lock and its updates:
// 2 a battle is being fought (not stopped, paused or under the ranking
// panel), 1 the title screen, 0 anything else (and before the game runs).
extern "C" EMSCRIPTEN_KEEPALIVE int yf_web_activity() {
    if (game == nullptr || game->session == nullptr) return 0;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Node* screen =
        scene != nullptr && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    if (auto* battle = dynamic_cast<BattleBase*>(screen)) {
        const bool panel = game->hostLayer != nullptr && game->hostLayer->isScorePanelOpen();
        return !battle->isStopFlg() && !panel && !game->platform->inBackground() ? 2 : 0;
    }
    return dynamic_cast<Title*>(screen) != nullptr ? 1 : 0;
}
