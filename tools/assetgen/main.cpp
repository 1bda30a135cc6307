// assetgen: writes every picture sheet, sound effect and music track of the game
// into an asset folder ("img/..." and "snd_ogg/..." beneath it), the program's
// icon at every size ("icon/yarrowfell_N.png"), plus a contact sheet for people
// to look at, and the game's dot font "fonts/RE120v.ttf" made from a Debian font
// (YF_FONT_SOURCE). The outline font is copied by the build.
// Usage: assetgen --out <asset folder>. Same output bytes on every run.

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/BulletArt.h"
#include "tools/assetgen/CharaArt.h"
#include "tools/assetgen/ContactSheet.h"
#include "tools/assetgen/EnemyArt.h"
#include "tools/assetgen/IconArt.h"
#include "tools/assetgen/MusicBank.h"
#include "tools/assetgen/NarrowFont.h"
#include "tools/assetgen/OggWriter.h"
#include "tools/assetgen/PngWriter.h"
#include "tools/assetgen/SheetLayout.h"
#include "tools/assetgen/SoundBank.h"
#include "tools/assetgen/UiArt.h"

namespace {

bool makeDir(const std::string& path) {
    if (mkdir(path.c_str(), 0755) == 0) return true;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    std::fprintf(stderr, "assetgen: cannot create the folder %s\n", path.c_str());
    return false;
}

const char* const kUsage =
    "usage: assetgen --out FOLDER\n"
    "  --out FOLDER   write every picture, sound and music track, the font and the\n"
    "                 contact sheet into FOLDER (img/, snd_ogg/, fonts/ beneath it)\n"
    "  --help, -h     show this text\n";

// The output folder, or an exit code: 0 after --help, 2 after a mistake.
// Nothing is written before the arguments are known to be right.
int parseArguments(int argc, char** argv, std::string* out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--out") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "assetgen: --out needs a folder\n%s", kUsage);
                return 2;
            }
            *out = argv[++i];
        } else if (!arg.empty() && arg[0] == '-') {
            std::fprintf(stderr, "assetgen: unknown option %s\n%s", arg.c_str(), kUsage);
            return 2;
        } else {
            std::fprintf(stderr, "assetgen: unexpected argument %s (the folder goes after --out)\n%s",
                         arg.c_str(), kUsage);
            return 2;
        }
    }
    if (out->empty()) {
        std::fprintf(stderr, "assetgen: no output folder given\n%s", kUsage);
        return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    const int early = parseArguments(argc, argv, &root);
    if (early >= 0) return early;
    if (!makeDir(root) || !makeDir(root + "/img") || !makeDir(root + "/snd_ogg") ||
        !makeDir(root + "/fonts"))
        return 1;

    bool ok = true;
    std::vector<UiArt::Picture> pictures;
    const std::vector<SheetLayout::Kind> kinds = SheetLayout::allKinds();
    for (const SheetLayout::Kind& k : kinds)
        if (k.id <= CHARA_ALIEN) pictures.push_back({k.sheet, CharaArt::drawSheet(k)});
    pictures.push_back({"img/chara_zako.png", EnemyArt::drawSheet(kinds)});
    pictures.push_back({"img/chara_bullet.png", BulletArt::drawSheet(kinds)});
    for (UiArt::Picture& p : UiArt::drawAll(&ok)) pictures.push_back(std::move(p));

    std::vector<ContactSheet::Entry> entries;
    for (const UiArt::Picture& p : pictures) {
        ok = PngWriter::write(p.canvas, root + "/" + p.file) && ok;
        entries.push_back({p.file.substr(4, p.file.size() - 8), &p.canvas});
    }
    // The program's icon at every size a desktop asks for, icon/yarrowfell_N.png.
    const Canvas icon64 = IconArt::draw(64);
    if (makeDir(root + "/icon")) {
        for (int size : IconArt::sizes()) {
            ok = PngWriter::write(IconArt::draw(size),
                                  root + "/icon/yarrowfell_" + std::to_string(size) + ".png") &&
                 ok;
        }
    } else {
        ok = false;
    }
    entries.push_back({"icon", &icon64});
    NarrowFont font;
    Canvas fontSample;
    if (font.load(YF_FONT_SOURCE) && font.write(root + "/fonts/RE120v.ttf")) {
        fontSample = font.sample({"ぱば ぴび ぷぶ ぺべ ぽぼ パバ ピビ グク ゲケ", "またはトータルキル１３０００でかいほう",
                                  "BEST TIME 12:34  ＶＳ ＨＡＲＤ ＳＴＡＧＥ ２７００",
                                  "万 億 兆 京 【？？？】 ！（）：・ー。"},
                                 2);
        entries.push_back({"font RE120v", &fontSample});
    } else {
        ok = false;
    }
    ok = PngWriter::write(ContactSheet::compose(entries, 1100), root + "/contact_sheet.png") && ok;

    for (const SoundBank::Effect& e : SoundBank::renderAll())
        ok = OggWriter::write(e.samples, root + "/" + e.file) && ok;
    for (const MusicBank::Track& t : MusicBank::renderAll(&ok))
        ok = OggWriter::write(t.samples, root + "/" + t.file, 0.2f) && ok;

    if (!ok) {
        std::fprintf(stderr, "assetgen: some assets could not be written into %s\n", root.c_str());
        return 1;
    }
    std::printf("assetgen: %zu pictures and the sounds written into %s\n", pictures.size(),
                root.c_str());
    return 0;
}
