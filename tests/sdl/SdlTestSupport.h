#pragma once
// Shared pieces of the SDL backend tests: a temporary folder, a software
// renderer drawing into a memory surface (no display needed), pixel reads,
// a log recorder installed for one test, and a Japanese TrueType font.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Services.h"
#include "platform/headless/HeadlessLog.h"
#include "platform/sdl/SdlRenderer.h"

namespace sdltest {

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "yf-sdl-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
    std::filesystem::path path;
};

// Installs a recording log for the lifetime of the object, then puts the
// previous services back.
class LogCapture {
public:
    LogCapture() : saved(engine::services()) {
        engine::Services s = saved;
        s.log = &log;
        engine::installServices(s);
    }
    ~LogCapture() { engine::installServices(saved); }
    size_t countContaining(const std::string& part) const {
        size_t n = 0;
        for (const auto& e : log.entries()) n += e.text.find(part) != std::string::npos;
        return n;
    }
    headless::HeadlessLog log;

private:
    engine::Services saved;
};

inline engine::Color4B pixelAt(const SDL_Surface* s, int x, int y) {
    engine::Color4B c{0, 0, 0, 0};
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, sizeof value);
    SDL_GetRGBA(value, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// An output of a given size drawn by SDL's software renderer, every frame
// captured.
class SoftwareOutput {
public:
    SoftwareOutput(int width, int height, const std::string& assets, bool integerScale = false,
                   sdl::SdlRenderer::Path path = sdl::SdlRenderer::Path::Automatic) {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<sdl::SdlRenderer>(sdlRenderer, assets, integerScale, path);
        renderer->setCaptureFrames(true);
    }
    ~SoftwareOutput() {
        renderer.reset();
        SDL_DestroyRenderer(sdlRenderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }
    engine::Color4B pixel(int x, int y) const { return pixelAt(renderer->lastFrame(), x, y); }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer;
};

// The test picture, 8 x 4 pixels: the top row green, below it the left half
// red and the right half blue, so that a mirror image and an upside-down one
// both show.
inline void writeTestPicture(const std::string& path) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 1, 4, 3};
    SDL_Rect right{4, 1, 4, 3};
    SDL_Rect top{0, 0, 8, 1};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    SDL_FillRect(s, &top, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

// A font with kana: the game's own once the asset generator made it, else
// the Debian Japanese font the dependency script installs. Empty if none.
inline std::string japaneseFont() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* assets = std::getenv("YF_ASSET_DIR")) {
        candidates.push_back(fs::path(assets) / "fonts/RE120v.ttf");
    }
    candidates.push_back("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf");
    candidates.push_back("/usr/share/fonts/truetype/fonts-japanese-gothic.ttf");
    for (const fs::path& p : candidates) {
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return "";
}

}  // namespace sdltest
