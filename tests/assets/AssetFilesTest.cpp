// Every asset path the game's sources name, and every one the game's screens are
// described with, exists in the generated asset folder and is a readable file of
// its kind: PNG pictures, Vorbis sounds that decode and are audible, TrueType fonts.

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "Data/CharaParamData.h"
#include "Master/CharaParamMaster.h"
#include "PngImage.h"

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset, so the fallback built into the test still
// applies.
std::string envOr(const char* name, const char* fallback) {
    const char* v = std::getenv(name);
    return v && *v ? v : fallback;
}

// The environment is read again on each call, so nothing is cached between tests.
fs::path assetDir() {
    return envOr("YF_ASSET_DIR", YF_DEFAULT_ASSET_DIR);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error, so a caller for whom that matters has to check the size, as the font test
// does.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Asset path literals in the game's sources. A literal with "%d" (a numbered
// family such as the stage buttons) stands for its numbers 1 to 3.
std::set<std::string> sourceLiterals() {
    const fs::path root = envOr("YF_SOURCE_DIR", YF_DEFAULT_SOURCE_DIR);
    // Group 1 is the path without its quotes. The path may hold neither a quote nor white space,
    // so a longer sentence that merely starts with a folder name is not taken for a file. The raw
    // string needs its own delimiter because the pattern itself contains a bracket followed by a
    // quote, which would end a plain one early.
    const std::regex literal(R"re("((?:img|snd_ogg|fonts)/[^"\s]+)")re");
    std::set<std::string> found;
    for (const char* dir : {"Classes", "jni", "app"}) {
        // The recursive iterator throws on a folder that does not exist, so an absent one is
        // passed over here.
        if (!fs::exists(root / dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h" && ext != ".java"))
                continue;
            const std::string text = readFile(entry.path());
            // The regex iterator keeps pointers into the text, which is why the text is a named
            // variable that outlives the loop. The default-constructed iterator marks the end.
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const std::string path = (*it)[1];
                if (path.back() == '/') continue;  // a folder, not a file
                const size_t pct = path.find("%d");
                if (pct == std::string::npos) {
                    found.insert(path);
                } else {
                    // The digit is a char, so that + appends it as a character, and pct + 2 steps
                    // over the two characters of "%d". For example "img/btn_stage%d_on.png"
                    // becomes img/btn_stage1_on.png, img/btn_stage2_on.png and
                    // img/btn_stage3_on.png.
                    for (char n = '1'; n <= '3'; ++n)
                        found.insert(path.substr(0, pct) + n + path.substr(pct + 2));
                }
            }
        }
    }
    return found;
}

// The assets the game's screens and tables are described with, whether or not
// the code that names them has been written yet.
std::set<std::string> describedAssets() {
    // A set, so a picture that several table entries share is checked and reported once.
    std::set<std::string> names;
    for (const char* stem : {"adv",
                             "bossrush",
                             "chara",
                             "death_change",
                             "exit",
                             "fight",
                             "game_start_mini",
                             "game_start",
                             "left",
                             "lock",
                             "mode",
                             "more_games",
                             "no",
                             "option",
                             "pause",
                             "quest",
                             "question",
                             "ranking",
                             "retry",
                             "right",
                             "shuffle",
                             "sling_normal",
                             "sling_reverse",
                             "stage1_lock",
                             "stage1",
                             "stage2_lock",
                             "stage2",
                             "stage3_lock",
                             "stage3",
                             "tweet",
                             "yes"}) {
        // Buttons come in pairs: the stem "yes" asks for img/btn_yes_on.png and
        // img/btn_yes_off.png.
        names.insert(std::string("img/btn_") + stem + "_on.png");
        names.insert(std::string("img/btn_") + stem + "_off.png");
    }
    // These names come from the game's own parameter table, so a changed picture there is followed
    // without an edit here. picFile already holds the folder and the extension, so nothing is
    // added to it.
    for (int id = 1; id <= 30; ++id) {
        CharaParamData p;
        CharaParamMaster::setCharaParamData(static_cast<CHARA_ID>(id), &p);
        names.insert(p.picFile);
    }
    for (const char* pic : {"chara_bullet", "chara_shadow", "chara_zako", "deco_finger",
                            "deco_heart_plus", "deco_life", "deco_meter_bar", "deco_mode",
                            "deco_new_record", "deco_obj", "deco_title_eng", "deco_title_jpn",
                            "deco_tutorial", "effect_hole", "font_score", "other_lock_list"})
        names.insert(std::string("img/") + pic + ".png");
    for (const char* snd : {"BGM049-071005-kamennnokyuuden-mp3",
                            "BGM050-071114-ryuuseinokirameki-mp3",
                            "BGM084-100511-moyashitsukusuze-mp3",
                            "BGM097-100811-shiaikaishida-mp3",
                            "air_kamaitati",
                            "battle_monsterdisappear",
                            "cursor_katai2",
                            "elec_elec",
                            "fire_fireball",
                            "guard_magicbarrir",
                            "hand_supon",
                            "hit_normal",
                            "hit_normal2",
                            "hit_normal4",
                            "hit_normal5",
                            "ice_ice",
                            "land_rock2",
                            "monster_nail2",
                            "monster_puyon",
                            "off_shoto",
                            "recovery_recovery",
                            "shooting_shot",
                            "shooting_shot2",
                            "soul_curse",
                            "spirit_phantom",
                            "trap_bom",
                            "trap_fall",
                            "weapon_arrow",
                            "weapon_swing"})
        names.insert(std::string("snd_ogg/") + snd + ".ogg");
    names.insert("fonts/RE120v.ttf");
    names.insert("fonts/arial.ttf");
    return names;
}

bool hasExtension(const std::string& name) {
    // The length test keeps size() - 4 from wrapping around on short names, and it also refuses a
    // bare ".png". Case matters: a name ending in ".PNG" is treated as a prefix instead.
    for (const char* ext : {".png", ".ogg", ".ttf"})
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ext) == 0) return true;
    return false;
}

// A literal without an extension is the start of names the code completes at run
// time ("img/btn_stage" + number + ...): some generated file must begin with it.
bool prefixGenerated(const std::string& prefix) {
    // "img/btn_stage" splits into the folder img and the stem btn_stage, which
    // img/btn_stage1_on.png satisfies. Only the folder itself is searched, not those below it.
    const fs::path dir = assetDir() / fs::path(prefix).parent_path();
    const std::string stem = fs::path(prefix).filename().string();
    if (!fs::is_directory(dir)) return false;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(stem, 0) == 0) return true;
    return false;
}

// Collects every missing name, one to a line, so that a single failure shows the whole list. An
// empty result means that nothing is missing, which is what the tests compare against.
std::string missingFrom(const std::set<std::string>& names) {
    std::string missing;
    for (const std::string& n : names) {
        const bool there =
            hasExtension(n) ? fs::is_regular_file(assetDir() / n) : prefixGenerated(n);
        if (!there) missing += "\n  " + n;
    }
    return missing;
}

// Looks at one folder level only. The set sorts the paths, so failures come out in the same order
// on each run, whatever order the file system lists them in.
std::set<fs::path> filesUnder(const char* sub, const char* ext) {
    std::set<fs::path> files;
    for (const auto& e : fs::directory_iterator(assetDir() / sub))
        if (e.path().extension() == ext) files.insert(e.path());
    return files;
}

}  // namespace

TEST(AssetFiles, everyAssetPathNamedInTheSourcesWasGenerated) {
    // sourceLiterals() skips absent folders, so with a wrong root it would return an empty set and
    // the check below would pass without having looked at anything.
    ASSERT_TRUE(
        fs::is_directory(fs::path(envOr("YF_SOURCE_DIR", YF_DEFAULT_SOURCE_DIR)) / "Classes"))
        << "YF_SOURCE_DIR must point at the repository";
    EXPECT_EQ(missingFrom(sourceLiterals()), "") << "named in the sources but not generated";
}

TEST(AssetFiles, everyAssetTheScreensAndTablesDescribeWasGenerated) {
    EXPECT_EQ(missingFrom(describedAssets()), "") << "described but not generated";
}

TEST(AssetFiles, picturesAreReadablePngs) {
    const auto files = filesUnder("img", ".png");
    // With no files the loop would run zero times and the test would pass, so an empty folder has
    // to fail here.
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) EXPECT_TRUE(PngImage::load(f).valid()) << f;
}

TEST(AssetFiles, onAndOffLooksOfAButtonHaveOneSizeAndDiffer) {
    for (const fs::path& on : filesUnder("img", ".png")) {
        const std::string name = on.filename().string();
        if (name.rfind("btn_", 0) != 0 || name.find("_on.png") == std::string::npos) continue;
        fs::path off = on;
        // "_on.png" is 7 characters long, so btn_yes_on.png is cut to btn_yes and becomes
        // btn_yes_off.png.
        off.replace_filename(name.substr(0, name.size() - 7) + "_off.png");
        const PngImage a = PngImage::load(on), b = PngImage::load(off);
        ASSERT_TRUE(b.valid()) << off << " is missing";
        // Sizes are compared before pixels, so that a difference in the pixel data means a
        // different look and not just a different shape. An unreadable "on" picture also stops
        // here, since it has width 0 while the valid "off" one does not.
        ASSERT_EQ(a.width, b.width) << name;
        ASSERT_EQ(a.height, b.height) << name;
        EXPECT_NE(a.rgba, b.rgba) << name << ": pressing it would show no change";
        // More than half of the area must be visible: a 40 by 20 picture needs at least 401 pixels
        // with alpha above zero.
        EXPECT_GT(a.opaqueIn(0, 0, a.width, a.height), a.width * a.height / 2) << name;
    }
}

TEST(AssetFiles, soundsDecodeAsAudibleMonoVorbis) {
    const auto files = filesUnder("snd_ogg", ".ogg");
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        OggVorbis_File vf;
        // On success vf owns the open file until ov_clear() releases it. The assertion comes first
        // because the calls below need an opened stream.
        ASSERT_EQ(ov_fopen(f.c_str(), &vf), 0) << f << " is not an Ogg Vorbis file";
        const vorbis_info* info = ov_info(&vf, -1);
        EXPECT_EQ(info->channels, 1) << f;
        // The -1 asks for the length of the whole file, not of one section of it.
        const double seconds = ov_time_total(&vf, -1);
        const bool music = f.filename().string().rfind("BGM", 0) == 0;
        if (music) {
            EXPECT_GE(seconds, 8.0) << f << ": a music loop this short would grate";
        } else {
            EXPECT_GT(seconds, 0.03) << f;
            EXPECT_LT(seconds, 2.0) << f << ": an effect should be short";
        }
        float peak = 0.0f;
        float** pcm = nullptr;
        int section = 0;
        long n;
        // ov_read_float() returns the number of samples per channel, 0 at the end and a negative
        // value on an error. n lives outside the loop so that its last value can tell a clean end
        // from a damaged stream. Only channel 0 is measured, which is the whole sound for a mono
        // file.
        while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
            for (long i = 0; i < n; ++i) peak = std::max(peak, std::fabs(pcm[0][i]));
        EXPECT_EQ(n, 0) << f << " has a damaged stream";
        // Full scale is about 1.0, so the loudest sample has to reach beyond a fifth of it.
        EXPECT_GT(peak, 0.2f) << f << " is (nearly) silent";
        ov_clear(&vf);
    }
}

TEST(AssetFiles, fontsAreTrueTypeFiles) {
    for (const char* font : {"fonts/RE120v.ttf", "fonts/arial.ttf"}) {
        const std::string data = readFile(assetDir() / font);
        // A font that cannot be read arrives as an empty string, so this size check also catches a
        // missing file.
        ASSERT_GE(data.size(), 1024u) << font;
        const std::string magic = data.substr(0, 4);
        // The explicit length 4 is needed because the literal starts with a zero byte; without it
        // the string would be empty.
        EXPECT_TRUE(magic == std::string("\0\1\0\0", 4) || magic == "true" || magic == "OTTO")
            << font << " does not start like a TrueType font";
    }
}
