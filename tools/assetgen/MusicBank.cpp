/*
 * Turns a table of note strings and drum strings into sample buffers, one per song. For each song,
 * renderAll compares the step counts of the parts and drums, works out the buffer length, and lets
 * renderPart and renderDrums add their voices to that one buffer through the same Synth. Both
 * compute start times from the step index with the same step length, which keeps melody, bass and
 * drums aligned. Trimming and normalising come last, once every voice is in.
 */
#include "tools/assetgen/MusicBank.h"

#include <cctype>
#include <cstdio>
#include <sstream>

#include "tools/assetgen/Synth.h"

namespace {

using W = Synth::Wave;

// One step per token: a note name with octave ("A4", "C#5"), "-" a rest, "."
// holds the note before. '|' bar lines are ignored.
std::vector<int> parseNotes(const std::string& text) {
    // The result holds one number per step: -1 for a rest, 0 for a hold, otherwise a MIDI note
    // number. renderPart relies on 0 and -1 never standing for a note it should play.
    std::vector<int> steps;
    std::istringstream in(text);
    std::string tok;
    // Semitones above C within an octave, indexed from 'A', so a note token must begin with a
    // letter from A to G.
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    while (in >> tok) {
        if (tok == "|") continue;
        if (tok == "-") {
            steps.push_back(-1);
            continue;
        }
        if (tok == ".") {
            steps.push_back(0);
            continue;
        }
        int n = kBase[std::toupper(tok[0]) - 'A'];
        size_t i = 1;
        if (i < tok.size() && tok[i] == '#') {
            ++n;
            ++i;
        }
        if (i < tok.size() && tok[i] == 'b') {
            --n;
            ++i;
        }
        // The octave is a single digit, and 4 if left out. MIDI counts C4 as 60, hence the + 1:
        // "A4" gives 12 * 5 + 9 = 69, "Bb4" gives 60 + 11 - 1 = 70.
        const int octave = i < tok.size() ? tok[i] - '0' : 4;
        steps.push_back(12 * (octave + 1) + n);
    }
    return steps;
}

// One voice line of a song. All parts of a song need the same number of steps. duty comes last so
// that a table entry can leave it out and get 0.5.
struct Part {
    std::string notes;
    W wave;
    float volume;
    float decay;
    float duty = 0.5f;
};

// drums needs as many characters as each part has steps; bar lines and spaces are not skipped
// there as they are in notes.
struct Song {
    const char* file;
    float bpm;  // quarter notes per minute; one step is an eighth note
    int loops;  // how many times the pattern is written into the file
    std::vector<Part> parts;
    std::string drums;  // k kick, s snare, h hat, '.' nothing; one char per step
};

void renderPart(Synth& synth, std::vector<float>& out, const Part& p, float step, int loops) {
    const std::vector<int> steps = parseNotes(p.notes);
    const int n = static_cast<int>(steps.size());
    for (int loop = 0; loop < loops; ++loop)
        for (int i = 0; i < n; ++i) {
            // Rests and holds start no voice. A hold is already counted in the length of the note
            // before it, and one that follows a rest stays silent.
            if (steps[i] <= 0) continue;
            // Counts the note's own step plus the holds after it: "A4 . C5" makes A4 two steps
            // long. The count stops at the end of the pattern, so a note is not carried over into
            // the next pass.
            int len = 1;
            while (i + len < n && steps[i + len] == 0) ++len;
            Synth::Voice v;
            v.wave = p.wave;
            v.freq = Synth::midiToHz(steps[i]);
            v.volume = p.volume;
            v.decay = p.decay;
            v.duty = p.duty;
            v.attack = 0.004f;
            v.release = 0.03f;
            // Only 95% of the length is used, leaving a short gap that separates repeated notes.
            // At 0.2 s a step, a two-step note gets 0.38 s of its 0.4 s.
            synth.add(out, (loop * n + i) * step, len * step * 0.95f, v);
        }
}

void renderDrums(Synth& synth, std::vector<float>& out, const std::string& drums, float step,
                 int loops) {
    const int n = static_cast<int>(drums.size());
    for (int loop = 0; loop < loops; ++loop)
        for (int i = 0; i < n; ++i) {
            const float t = (loop * n + i) * step;
            // A fresh voice for each step, so that settings such as the kick's freqEnd or the
            // snare's lowpass do not carry over to the next drum.
            Synth::Voice v;
            v.release = 0.02f;
            switch (drums[i]) {
                case 'k':
                    v.wave = W::SINE;
                    v.freq = 120;
                    v.freqEnd = 40;
                    v.volume = 0.6f;
                    v.decay = 12;
                    // Drum lengths are in seconds, not steps, so they do not change with the
                    // tempo. The kick's 0.15 s is still shorter than a step of the fastest song
                    // here, about 0.174 s at 172 bpm.
                    synth.add(out, t, 0.15f, v);
                    break;
                case 's':
                    v.wave = W::NOISE;
                    v.freq = 9000;
                    v.volume = 0.25f;
                    v.decay = 20;
                    v.lowpass = 5000;
                    synth.add(out, t, 0.12f, v);
                    break;
                case 'h':
                    v.wave = W::NOISE;
                    v.freq = 16000;
                    v.volume = 0.08f;
                    v.decay = 60;
                    synth.add(out, t, 0.04f, v);
                    break;
                // Any other character is silent but still takes up its step.
                default:
                    break;
            }
        }
}

// Adjacent string literals are joined without a separator. The space at the start of a continued
// line is what keeps "|" and the next note apart as two tokens.
const Song kSongs[] = {
    // Battle: a brisk A minor run with a pushing bass.
    {"BGM084-100511-moyashitsukusuze-mp3.ogg",
     150,
     2,
     {{"A4 . C5 E5 D5 . C5 B4 | A4 . E4 . A4 B4 C5 D5 | E5 . D5 C5 B4 . G4 . | A4 B4 C5 B4 A4 . - "
       "- |"
       " F4 . A4 C5 B4 . A4 G4 | E4 . G4 B4 A4 . G4 F4 | E4 . G#4 B4 E5 . D5 C5 | B4 . G#4 . E4 . "
       "- - |",
       W::SQUARE, 0.16f, 2.0f, 0.25f},
      {"A2 A2 A3 A2 A2 A2 A3 A2 | A2 A2 A3 A2 G2 G2 G3 G2 | C3 C3 C4 C3 G2 G2 G3 G2 | A2 A2 A3 A2 "
       "A2 A2 A3 A2 |"
       " F2 F2 F3 F2 F2 F2 F3 F2 | C3 C3 C4 C3 C3 C3 C4 C3 | E2 E2 E3 E2 E2 E2 E3 E2 | E2 E2 E3 E2 "
       "E2 . - - |",
       W::TRIANGLE, 0.35f, 4.0f}},
     "khshkhshkhshkhshkhshkhshkhshkhskkhshkhshkhshkhshkhshkhshkhshkhsk"},
    // Boss: fast, low and insistent in D minor.
    {"BGM050-071114-ryuuseinokirameki-mp3.ogg",
     172,
     2,
     {{"D5 . F5 . A5 . G5 F5 | E5 . C5 . A4 . - - | Bb4 . D5 . F5 . E5 D5 | C#5 . E5 . A5 . . . |"
       " D5 F5 A5 D6 C6 A5 F5 D5 | Bb4 D5 F5 Bb5 A5 F5 D5 Bb4 | G4 Bb4 D5 G5 F5 E5 D5 C#5 | D5 . . "
       ". - - - - |",
       W::SAW, 0.12f, 1.5f},
      {"D2 D2 D2 D2 D2 D2 D2 D2 | C2 C2 C2 C2 C2 C2 C2 C2 | Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 | A1 "
       "A1 A1 A1 A1 A1 A1 A1 |"
       " D2 D2 D2 D2 D2 D2 D2 D2 | Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 Bb1 | G1 G1 G1 G1 A1 A1 A1 A1 | D2 "
       "D2 D2 D2 D2 . - - |",
       W::SQUARE, 0.22f, 6.0f, 0.3f}},
     "kkshkkshkkshkkshkkshkkshkkshkssskkshkkshkkshkkshkkshkkshkkshksss"},
    // Title: a bright C major tune, easy to come back to.
    {"BGM097-100811-shiaikaishida-mp3.ogg",
     126,
     2,
     {{"E5 . G5 . C6 . G5 . | A5 . G5 E5 D5 . - - | F5 . A5 . C6 . A5 . | G5 . E5 C5 D5 . - - |"
       " E5 . G5 . C6 . D6 . | E6 . D6 C6 A5 . G5 . | F5 . E5 . D5 . G5 . | C5 . . . - - - - |",
       W::SQUARE, 0.15f, 1.5f, 0.5f},
      {"C3 . G3 . C3 . G3 . | A2 . E3 . A2 . E3 . | F2 . C3 . F2 . C3 . | G2 . D3 . G2 . D3 . |"
       " C3 . G3 . C3 . G3 . | A2 . E3 . A2 . E3 . | F2 . C3 . G2 . D3 . | C3 . G2 . C3 . - - |",
       W::TRIANGLE, 0.35f, 2.0f}},
     "k.h.s.h.k.h.s.h.k.h.s.h.k.h.s.hkk.h.s.h.k.h.s.h.k.h.s.h.k.h.s.ss"},
    // Defeat: slow and low, a falling line that circles back.
    {"BGM049-071005-kamennnokyuuden-mp3.ogg",
     76,
     2,
     {{"A4 . . . G4 . F4 . | E4 . . . - - - - | F4 . . . E4 . D4 . | C#4 . . . E4 . . . |",
       W::TRIANGLE, 0.3f, 0.8f},
      {"A2 . . . . . . . | C3 . . . . . . . | D3 . . . . . . . | A2 . . . . . . . |", W::SINE,
       0.35f, 0.5f}},
     "k.......k.......k.......k......."},
};

}  // namespace

// *ok is only ever set to false, so the caller must set it to true beforehand. A song with uneven
// parts is reported but still rendered and returned, with its length taken from the first part.
std::vector<MusicBank::Track> MusicBank::renderAll(bool* ok) {
    std::vector<Track> out;
    uint32_t seed = 0xb61;
    for (const Song& song : kSongs) {
        // Seeds count up in table order, so inserting a song changes the seed of every song after
        // it.
        Synth synth(seed++);
        // A quarter note lasts 60 / bpm seconds and a step is half of that: 150 bpm gives 0.2 s.
        // The 64 steps of the battle song, written twice, make 25.6 s.
        const float step = 30.0f / song.bpm;
        const size_t steps = parseNotes(song.parts.front().notes).size();
        for (const Part& p : song.parts)
            if (parseNotes(p.notes).size() != steps || song.drums.size() != steps) {
                // A part of another length would drift against the others at every loop.
                std::fprintf(stderr, "assetgen: the parts of %s are not all %zu steps long\n",
                             song.file, steps);
                *ok = false;
            }
        const size_t length = static_cast<size_t>(steps * song.loops * step * Synth::kRate);
        std::vector<float> samples(length, 0.0f);
        for (const Part& p : song.parts) renderPart(synth, samples, p, step, song.loops);
        renderDrums(synth, samples, song.drums, step, song.loops);
        samples.resize(length);  // the loop point is exactly the pattern length
        // Done after the resize, so that only samples that stay in the file count towards the
        // level.
        Synth::normalise(samples, 0.7f);
        out.push_back({std::string("snd_ogg/") + song.file, std::move(samples)});
    }
    return out;
}
