// The SDL_mixer audio service on SDL's dummy sound device (no speaker
// needed), and its silent fallback when no device can be opened.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/sdl/SdlAudio.h"
#include "sdl/SdlTestSupport.h"

namespace {

// Half a second of a 440 Hz tone as 16-bit mono WAV, which SDL_mixer reads
// both as music and as an effect.
void writeTone(const std::string& path) {
    // An ofstream does not create missing folders, so snd_ogg has to be made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int rate = 22050;
    // 22050 / 2 = 11025 samples of 2 bytes each, which makes dataBytes 22050.
    std::vector<int16_t> samples(rate / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * 440 * i / rate));
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write a value's bytes as they lie in memory. WAV fields are little-endian, so
    // this needs a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size field leaves out the first 8 bytes of the file: 36 bytes of remaining header plus
    // the samples, 22086 here.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    // Bytes per second: 22050 samples of 2 bytes, 44100. It has to agree with the rate above and
    // the two sizes below.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override { writeTone(dir.file("snd_ogg/tone.wav")); }
    // The hint belongs to the whole process, so without this the last driver chosen would carry
    // over into later tests.
    void TearDown() override { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }

    sdltest::TempDir dir;
    sdltest::LogCapture logs;
};

TEST_F(SdlAudioTest, loopingMusicPlaysPausesResumesAndStops) {
    // The driver is picked when audio is opened, so the hint has to be set before SdlAudio is
    // constructed.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdl::SdlAudio audio(dir.path.string());
    ASSERT_TRUE(audio.hasDevice()) << "the dummy device opens everywhere";
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.setMusicVolume(0.5f);
    audio.playMusic("snd_ogg/tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    // Passing -1 reads the volume without changing it. SDL_mixer counts volume up to
    // MIX_MAX_VOLUME, 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The mixer itself must report a pause; isMusicPlaying() is false for stopped music too and
    // could not tell the two apart.
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "resume after stop stays silent";
    audio.setMusicVolume(7.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME) << "volume is capped at 1";
}

TEST_F(SdlAudioTest, effectsAreLoadedOnceAndPlayedAtTheirVolume) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdl::SdlAudio audio(dir.path.string());
    ASSERT_TRUE(audio.hasDevice());
    audio.setEffectsVolume(0.25f);
    audio.playEffect("snd_ogg/tone.wav");
    audio.playEffect("snd_ogg/tone.wav");
    // Two plays of the same path share one loaded sound, while each still takes a channel of its
    // own.
    EXPECT_EQ(audio.cachedEffects(), 1u);
    // Counts the channels in use. The tone lasts half a second, long enough for the first to be
    // still sounding when the second starts.
    EXPECT_EQ(Mix_Playing(-1), 2) << "both effects sound at once";
    // 0.25 of 128 is 32, read from channel 0, the first one used.
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    audio.playEffect("");  // a null sound plays nothing
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(SdlAudioTest, unreadableFilesAreLoggedOnceAndNothingPlays) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    sdl::SdlAudio audio(dir.path.string());
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("snd_ogg/missing.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("snd_ogg/missing.ogg", true);
    audio.playEffect("snd_ogg/missing_se.ogg");
    audio.playEffect("snd_ogg/missing_se.ogg");
    // Each path was asked for twice but may be logged only once. The two names do not contain one
    // another, so the counts stay separate.
    EXPECT_EQ(logs.countContaining("snd_ogg/missing.ogg"), 1u);
    EXPECT_EQ(logs.countContaining("snd_ogg/missing_se.ogg"), 1u);
}

TEST_F(SdlAudioTest, withoutASoundDeviceItSaysSoOnceAndKeepsTheMusicState) {
    // A driver name SDL does not know makes opening the device fail, even on a machine that has a
    // sound card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    sdl::SdlAudio audio(dir.path.string());
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(logs.countContaining("No sound device"), 1u);
    // The game's music rules still see a playing, pausable track.
    audio.playMusic("snd_ogg/tone.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.playEffect("snd_ogg/tone.wav");
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // The single entry is the "No sound device" line counted above; playing, pausing and stopping
    // add nothing.
    EXPECT_EQ(logs.log.entries().size(), 1u) << "nothing else is logged";
}

}  // namespace
