// The desktop window without a display (SDL's offscreen driver): start-up,
// and the event pump fed synthetic events: Escape as back, the fullscreen
// keys acting once per press, background and foreground hooks called once
// per change, a drag ended before the game sleeps, the close path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CanvasFit.h"
#include "platform/sdl/SdlPlatform.h"
#include "sdl/SdlTestSupport.h"

namespace {

// The event starts zeroed, so what isn't set here, the window id and key state among it, reads as
// 0. A non-zero repeat marks the auto-repeat of a held key, and 0 a fresh press.
SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

SDL_Event window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
}

// SDL_Event is a union, so the fields are filled through the member that belongs to the type. Any
// type but motion becomes a left-button event. A motion's own mask of held buttons stays 0, yet
// the drag test expects a "moved", so a drag has to be known from the press before it.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Runs a started offscreen platform whose hooks write their names to calls, in the order they
// fire. Tests compare that record with the events they sent.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        sdl::SdlPlatformConfig config;
        config.offscreen = true;
        config.audio = false;
        config.assetDir = dir.path.string();
        platform = std::make_unique<sdl::SdlPlatform>(config);
        // A failure here leaves SetUp at once and gtest skips the test body, though TearDown still
        // runs. The hooks are set only after this, so nothing they would report during start() is
        // recorded.
        ASSERT_TRUE(platform->start());
        sdl::SdlPlatformHooks hooks;
        // Only the phase is recorded, not the position. Whatever is not Began, Moved or Ended
        // counts as "cancelled".
        hooks.touch = [this](const sdl::PointerEvent& e) {
            calls.push_back(e.phase == sdl::PointerEvent::Phase::Began   ? "began"
                            : e.phase == sdl::PointerEvent::Phase::Moved ? "moved"
                            : e.phase == sdl::PointerEvent::Phase::Ended ? "ended"
                                                                         : "cancelled");
        };
        hooks.back = [this] { calls.push_back("back"); };
        hooks.background = [this] { calls.push_back("background"); };
        hooks.foreground = [this] { calls.push_back("foreground"); };
        hooks.quit = [this] { calls.push_back("quit"); };
        platform->setHooks(hooks);
    }
    // The hooks point into this fixture, and calls is declared after platform, so it would be
    // destroyed first. Resetting here ends the platform while calls still exists.
    void TearDown() override { platform.reset(); }

    // Hands the events straight to handleEvent, past SDL's queue, and joins the names of the hooks
    // they fired with spaces, such as "began moved". The record is cleared first, so a result
    // covers its own batch only, but focus, fullscreen and drag state carry over from one call to
    // the next.
    std::string feed(const std::vector<SDL_Event>& events) {
        calls.clear();
        for (const SDL_Event& e : events) platform->handleEvent(e);
        std::string out;
        for (const std::string& c : calls) out += (out.empty() ? "" : " ") + c;
        return out;
    }

    sdltest::TempDir dir;
    sdltest::LogCapture logs;
    std::unique_ptr<sdl::SdlPlatform> platform;
    std::vector<std::string> calls;
};

// Needs no fixture: the display, Wayland and driver settings go in as arguments, so no platform is
// started and the process environment is not read by the test. An empty display name counts as a
// missing one, and force wins over a display that is present.
TEST(SdlPlatformDriverTest, offscreenOnlyWithoutADisplayOrWhenAsked) {
    const struct {
        const char* display;
        const char* wayland;
        const char* user;
        bool force;
        const char* expected;
    } cases[] = {
        {nullptr, nullptr, nullptr, false, "offscreen"},
        {"", "", nullptr, false, "offscreen"},
        {":0", nullptr, nullptr, false, ""},
        {nullptr, "wayland-0", nullptr, false, ""},
        {":0", nullptr, nullptr, true, "offscreen"},  // a headless screenshot run
        {nullptr, nullptr, "kmsdrm", false, ""},      // the user's own choice stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sdl::SdlPlatform::chooseVideoDriver(c.display, c.wayland, c.user, c.force),
                  c.expected)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
    }
}

TEST_F(SdlPlatformTest, startsWithoutADisplayAtTheScaledCanvasSize) {
    EXPECT_FALSE(platform->usesDisplay());
    // The 200 x 300 point design canvas at scale 2.
    EXPECT_EQ(platform->renderer().outputWidth(), 400);
    EXPECT_EQ(platform->renderer().outputHeight(), 600);
    const engine::Services s = platform->services();
    EXPECT_NE(s.renderer, nullptr);
    EXPECT_NE(s.audio, nullptr) << "silent audio is still a service";
    EXPECT_NE(s.log, nullptr);
    EXPECT_NE(s.clock, nullptr);
    EXPECT_NE(s.device, nullptr);
    EXPECT_FALSE(platform->audio().hasDevice());
}

TEST_F(SdlPlatformTest, escapeIsTheBackButtonOncePerPress) {
    EXPECT_EQ(feed({key(SDLK_ESCAPE), key(SDLK_ESCAPE, KMOD_NONE, 1), key(SDLK_ESCAPE, 0, 1)}),
              "back");
    EXPECT_EQ(feed({key(SDLK_AC_BACK)}), "back");
    EXPECT_EQ(feed({key(SDLK_a), key(SDLK_RETURN)}), "") << "plain Enter is not a toggle";
}

TEST_F(SdlPlatformTest, fullscreenTogglesOncePerPressOfF11OrAltEnter) {
    ASSERT_FALSE(platform->isFullscreen());
    feed({key(SDLK_F11), key(SDLK_F11, KMOD_NONE, 1), key(SDLK_F11, KMOD_NONE, 1)});
    EXPECT_TRUE(platform->isFullscreen()) << "a held F11 toggles once";
    // One press and one repeat: if the repeat toggled too, the mode would flip twice and still be
    // on.
    feed({key(SDLK_RETURN, KMOD_LALT), key(SDLK_RETURN, KMOD_LALT, 1)});
    EXPECT_FALSE(platform->isFullscreen());
    feed({key(SDLK_KP_ENTER, KMOD_RALT)});
    EXPECT_TRUE(platform->isFullscreen());
}

// The game is away while the window is minimised or unfocused, and back only when neither holds.
// In the first case the lost focus fires background, minimising adds nothing, restoring is not
// enough without focus, and the regained focus fires foreground.
TEST_F(SdlPlatformTest, backgroundAndForegroundAreCalledOncePerChange) {
    const struct {
        const char* name;
        std::vector<SDL_Event> events;
        const char* expected;
    } cases[] = {
        {"minimise: focus goes too",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_MINIMIZED),
          window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "background foreground"},
        {"another window takes the focus",
         {window(SDL_WINDOWEVENT_FOCUS_LOST), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "background foreground"},
        {"restored but still not focused stays away",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_LOST),
          window(SDL_WINDOWEVENT_RESTORED)},
         "background"},
        {"focus back while still minimised stays away",
         {window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_FOCUS_GAINED)},
         "background"},
        {"events that change nothing",
         {window(SDL_WINDOWEVENT_FOCUS_GAINED), window(SDL_WINDOWEVENT_SHOWN),
          window(SDL_WINDOWEVENT_EXPOSED)},
         ""},
    };
    // The platform is shared by all cases, and some end with the window still away. The reset
    // needs both events, since one case leaves it unfocused and another minimised. Hooks fired by
    // the reset are dropped when the next feed clears the record.
    for (const auto& c : cases) {
        // Each case starts from a focused, shown window.
        feed({window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
        EXPECT_EQ(feed(c.events), c.expected) << c.name;
    }
}

// Losing the focus cancels the pointer first and then reports background, so the game is not left
// with a finger down while it sleeps. The later button release finds no drag and gives no "ended".
TEST_F(SdlPlatformTest, aDragInProgressIsCancelledBeforeTheGameGoesToTheBackground) {
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 200, 300), mouse(SDL_MOUSEMOTION, 220, 300),
                    window(SDL_WINDOWEVENT_FOCUS_LOST), mouse(SDL_MOUSEBUTTONUP, 220, 300)}),
              "began moved cancelled background");
    // The mouse leaving the window mid-drag lets go too, without a trip away.
    feed({window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_EQ(feed({mouse(SDL_MOUSEBUTTONDOWN, 200, 300), window(SDL_WINDOWEVENT_LEAVE),
                    mouse(SDL_MOUSEBUTTONUP, 220, 300)}),
              "began cancelled");
}

// SDL can report one close twice, as the window's close event and then as SDL_QUIT, so the second
// must not fire the hook again. The request stays set afterwards, and pumpEvents answers false
// from then on.
TEST_F(SdlPlatformTest, closingTheWindowQuitsOnce) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_CLOSE), quit}), "quit");
    EXPECT_TRUE(platform->quitRequested());
    EXPECT_FALSE(platform->pumpEvents());
}

TEST_F(SdlPlatformTest, queuedEventsArePumpedIntoTheHooks) {
    // Making the renderer hides and shows the window once; that start-up
    // noise must not reach the game as a trip to the background.
    SDL_Event e = key(SDLK_ESCAPE);
    // SDL copies the event into its queue, and no hook runs until pumpEvents takes it out. This is
    // the path that feed leaves out.
    SDL_PushEvent(&e);
    calls.clear();
    EXPECT_TRUE(platform->pumpEvents());
    // An assertion, because the next line reads calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], "back");
}

TEST_F(SdlPlatformTest, frameOfTheWindowIsWrittenAsAPicture) {
    EXPECT_FALSE(platform->screenshot(dir.file("none.png"))) << "no frame kept yet";
    EXPECT_EQ(logs.countContaining("No frame was captured"), 1u);
    platform->renderer().setCaptureFrames(true);
    // The viewport has the window's own 400 x 600 size, so there are no bars and the clear colour
    // reaches every pixel, the probed centre included.
    platform->renderer().beginFrame(engine::CanvasFit::showAll(400, 600, false),
                                    {10, 200, 30, 255});
    platform->renderer().endFrame();
    const std::string png = dir.file("shot.png");
    ASSERT_TRUE(platform->screenshot(png));
    SDL_Surface* back = IMG_Load(png.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 400);
    EXPECT_EQ(back->h, 600);
    // The format of a loaded surface depends on the file, so it is converted to one known layout
    // before a pixel is read. The conversion makes a second surface, and both must be freed.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_TRUE(sdltest::near(sdltest::pixelAt(argb, 200, 300), {10, 200, 30, 255}));
    SDL_FreeSurface(argb);
    SDL_FreeSurface(back);
}

}  // namespace
