// The headless platform: what it installs, and that going away takes the
// director's scenes and textures with it before its services vanish; its
// audio's record of requests stays bounded.

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Services.h"
#include "platform/headless/HeadlessAudio.h"

namespace enginetest {
namespace {

class NullStore : public engine::KeyValueStore {
public:
    int getInteger(const std::string&, int fallback) override { return fallback; }
    void setInteger(const std::string&, int) override {}
    bool getBool(const std::string&, bool fallback) override { return fallback; }
    void setBool(const std::string&, bool) override {}
    void flush() override {}
};

TEST_F(EngineTest, PlatformInstallsItsServicesAndTheStoreItIsGiven) {
    const engine::Services& s = engine::services();
    EXPECT_EQ(s.renderer, &platform->renderer);
    EXPECT_EQ(s.audio, &platform->audio);
    EXPECT_EQ(s.log, &platform->log);
    EXPECT_EQ(s.clock, &platform->clock);
    EXPECT_EQ(s.device, &platform->device);
    EXPECT_EQ(s.host, &platform->host);
    EXPECT_EQ(s.store, nullptr);
    NullStore store;
    platform->setStore(&store);
    EXPECT_EQ(engine::services().store, &store);
    platform->setStore(nullptr);
}

TEST_F(EngineTest, PlatformGoingAwayFreesTheScenesFirst) {
    ProbeScene* scene = runScene();
    scene->addChild(engine::Label::create("bye", "fonts/arial.ttf", 16));
    step();
    platform.reset();
    EXPECT_EQ(probes().alive, 0);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(engine::services().renderer, nullptr);
    platform = std::make_unique<headless::HeadlessPlatform>();  // for TearDown
}

TEST_F(EngineTest, PlatformOutputSizeBecomesTheFrameSize) {
    platform.reset();
    platform = std::make_unique<headless::HeadlessPlatform>("", 1080, 1920);
    EXPECT_EQ(director()->getFrameSize(), engine::Size(1080, 1920));
    const engine::Vec2 p = director()->convertToGL({540, 960});
    EXPECT_NEAR(p.x, 100, 1e-4);
    EXPECT_NEAR(p.y, 150, 1e-4);
}

// A host may call in from a thread that is not the game's, and is told so in
// the log while the game's own thread goes on logging: lines from several
// threads at once all arrive whole.
TEST_F(EngineTest, LinesFromSeveralThreadsAtOnceAllArriveWhole) {
    constexpr int kThreads = 4;
    constexpr int kLines = 300;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                if (i % 3 == 0)
                    engine::logError("thread %d line %d", t, i);
                else if (i % 3 == 1)
                    engine::logWarning("thread %d line %d", t, i);
                else
                    engine::logLine("thread %d line %d", t, i);
            }
        });
    }
    for (std::thread& th : threads) th.join();
    const std::vector<std::string> texts = platform->log.texts();
    const std::set<std::string> seen(texts.begin(), texts.end());
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kLines; ++i) {
            EXPECT_TRUE(seen.count("thread " + std::to_string(t) + " line " + std::to_string(i)))
                << t << " " << i;
        }
    }
}

}  // namespace
}  // namespace enginetest

// A long autoplay run asks for sounds without end: the record keeps the
// newest requests, in order, and says how many it let go.
TEST(HeadlessAudioTest, theRecordOfRequestsStaysBoundedAndKeepsTheNewest) {
    headless::HeadlessAudio audio;
    constexpr size_t kRequests = 100000;
    audio.playMusic("snd_ogg/bgm.ogg", true);
    for (size_t i = 1; i < kRequests; ++i) audio.playEffect("e" + std::to_string(i));
    const auto& kept = audio.requests();
    EXPECT_LE(kept.size(), 2 * headless::HeadlessAudio::kKept);
    EXPECT_GE(kept.size(), headless::HeadlessAudio::kKept);
    EXPECT_EQ(kept.size() + audio.dropped(), kRequests);
    EXPECT_EQ(kept.back().file, "e" + std::to_string(kRequests - 1));
    for (size_t i = 1; i < kept.size(); ++i) {
        ASSERT_EQ(std::stoul(std::string(kept[i].file.substr(1))),
                  std::stoul(std::string(kept[i - 1].file.substr(1))) + 1);
    }
    EXPECT_EQ(audio.currentMusic, "snd_ogg/bgm.ogg") << "the state does not depend on the record";
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.clear();
    EXPECT_EQ(audio.dropped(), 0u);
    audio.playEffect("x");
    ASSERT_EQ(audio.effectsPlayed().size(), 1u);
}
