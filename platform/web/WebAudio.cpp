// Web Audio for the page: the JavaScript side keeps the AudioContext, the
// decoded buffers and the playing sources; this side keeps the state the
// game sees. Nothing here blocks: decoding runs in the browser's own time.
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

#define STB_VORBIS_NO_STDIO
#include <stb_vorbis.h>

namespace web {

namespace {

// clang-format off
EM_JS(void, yf_audio_init, (), {
    if (Module.yfAudio) return;
    var A = Module.yfAudio = {
        ctx: null, musicGain: null, fxGain: null, buffers: {}, loading: {}, effects: {},
        music: { file: "", loop: true, wanted: false, source: null, startedAt: 0, offset: 0 },
        volumes: { music: 1, fx: 1 }, decodedInWasm: 0, unlocked: false,
        // ?decode=wasm: the fallback decoder for every sound, as in a browser
        // without Ogg Vorbis (the page's tests check that path in Chromium).
        wasmOnly: typeof location !== "undefined" && /[?&]decode=wasm(&|$)/.test(location.search)
    };
    var Ctor = (typeof window !== "undefined") && (window.AudioContext || window.webkitAudioContext);
    if (!Ctor) { console.log("No Web Audio in this browser: the game plays silently."); return; }
    A.ctx = new Ctor();
    A.musicGain = A.ctx.createGain();
    A.fxGain = A.ctx.createGain();
    A.musicGain.connect(A.ctx.destination);
    A.fxGain.connect(A.ctx.destination);
    A.wasmDecode = function(bytes) {
        // The file's bytes are copied into the wasm heap for the decoder and freed right after it;
        // the decoded samples are a separate block, freed once they are copied into the
        // AudioBuffer.
        var ptr = _malloc(bytes.length);
        HEAPU8.set(bytes, ptr);
        var out = _yf_web_decode_ogg(ptr, bytes.length);
        _free(ptr);
        if (!out) return null;
        // HEAP32 is indexed in 4-byte steps and HEAP16 in 2-byte steps, hence the shifts by 2 and
        // by 1 on byte addresses.
        var ch = HEAP32[out >> 2], rate = HEAP32[(out >> 2) + 1], frames = HEAP32[(out >> 2) + 2];
        var pcm = HEAP32[(out >> 2) + 3] >> 1;
        // createBuffer refuses a length of 0, so an empty sound becomes one silent frame.
        var buf = A.ctx.createBuffer(ch, Math.max(1, frames), rate);
        for (var c = 0; c < ch; c++) {
            var data = buf.getChannelData(c);
            // The decoder interleaves the channels: in stereo, frame 3 of channel 1 is at pcm + 7.
            // Dividing by 32768 brings -32768 to -1.0, the range Web Audio works in.
            for (var i = 0; i < frames; i++) data[i] = HEAP16[pcm + i * ch + c] / 32768;
        }
        _yf_web_free_decoded(out);
        A.decodedInWasm++;
        return buf;
    };
    A.load = function(file, then) {
        // A decoded file is handed over at once, before load returns; otherwise the callback
        // waits. Requests for a file already being decoded join its queue, so it is decoded once
        // for all of them.
        if (A.buffers[file]) { then(A.buffers[file]); return; }
        if (A.loading[file]) { A.loading[file].push(then); return; }
        A.loading[file] = [then];
        var done = function(buf) {
            // A failure stores null and drops the waiting callbacks. As the loading entry goes
            // too, a later request for the file tries again from the start.
            A.buffers[file] = buf;
            var waiting = A.loading[file] || [];
            delete A.loading[file];
            if (buf) waiting.forEach(function(f) { f(buf); });
        };
        var bytes;
        try { bytes = FS.readFile(file); } catch (e) {
            console.error("Can not read the sound " + file + ": it is not played.");
            done(null); return;
        }
        // decodeAudioData detaches the buffer it is given, so it gets a copy and `bytes` stays
        // readable for the fallback.
        var copy = bytes.slice().buffer;
        var fallback = function() {
            var buf = A.wasmDecode(bytes);
            if (!buf) console.error("Can not decode the sound " + file + ": it is not played.");
            done(buf);
        };
        if (A.wasmOnly) { fallback(); return; }
        try {
            var p = A.ctx.decodeAudioData(copy, function(b) { done(b); }, function() { fallback(); });
            // A failed decode also rejects the promise, beside calling the error callback that
            // runs the fallback. The empty catch keeps it from being reported as an unhandled
            // rejection.
            if (p && p.catch) p.catch(function() {});
        } catch (e) { fallback(); }
    };
    A.startMusic = function() {
        // Can be called at any moment: it does nothing unless sound is unlocked, a track is
        // wanted, none is playing and the context runs. Music asked for too early therefore stays
        // noted in A.music until unlock or a state change calls this again.
        var m = A.music;
        if (!A.unlocked || !m.wanted || m.source || !A.ctx || A.ctx.state !== "running") return;
        var file = m.file;
        A.load(file, function(buf) {
            // Decoding may have taken a while, so everything is checked again: the music may have
            // been stopped or changed, or an earlier callback for the same file may have started
            // it.
            if (!m.wanted || m.source || m.file !== file || A.ctx.state !== "running") return;
            var s = A.ctx.createBufferSource();
            s.buffer = buf;
            s.loop = m.loop;
            s.connect(A.musicGain);
            // The offset counts all the time played, loops included: a 60 s loop paused after 130
            // s goes on at 10 s.
            var offset = m.loop ? (m.offset % buf.duration) : Math.min(m.offset, buf.duration);
            s.start(0, offset);
            // Set back by the offset, so that currentTime - startedAt is the position in the
            // track, also after several pauses.
            m.startedAt = A.ctx.currentTime - offset;
            s.onended = function() { if (m.source === s && !m.loop) { m.source = null; m.wanted = false; } };
            m.source = s;
        });
    };
    A.stopSource = function(keepOffset) {
        var m = A.music;
        if (m.source) {
            // Without a source the old offset stays, so a second pause in a row does not lose the
            // position.
            if (keepOffset) m.offset = A.ctx.currentTime - m.startedAt;
            // stop() fires "ended" as well; the handler is taken off first, since it is meant for
            // a track that ran out by itself.
            try { m.source.onended = null; m.source.stop(); } catch (e) {}
            m.source = null;
        }
    };
    A.unlock = function() {
        if (!A.ctx) return;
        var go = function() {
            if (!A.unlocked) {
                A.unlocked = true;
                try {
                    // Every effect decodes now, so the first of each is heard.
                    FS.readdir(A.dir).forEach(function(n) {
                        // The key is the full path, the same form playEffect builds:
                        // "snd_ogg/x.ogg" under the assets finds what was decoded here.
                        if (n.slice(-4) === ".ogg") A.load(A.dir + "/" + n, function() {});
                    });
                } catch (e) {}
            }
            A.startMusic();
        };
        if (A.ctx.state === "running") { go(); return; }
        var p = A.ctx.resume();
        // Browsers let a context start only from a user's gesture, and resume() finishes later, so
        // the rest waits for it. If it is refused, sound stays locked until the next call.
        if (p && p.then) p.then(go, function() {}); else go();
    };
    A.ctx.onstatechange = function() { if (A.ctx.state === "running") A.startMusic(); };
    Module.yfAudioUnlock = A.unlock;
});

EM_JS(void, yf_audio_dir, (const char* dir), {
    if (Module.yfAudio) Module.yfAudio.dir = UTF8ToString(dir);
});

EM_JS(void, yf_audio_music, (const char* file, int loop), {
    var A = Module.yfAudio;
    if (!A) return;
    A.stopSource(false);
    A.music.file = UTF8ToString(file);
    A.music.loop = !!loop;
    A.music.offset = 0;
    A.music.wanted = true;
    A.startMusic();
});

EM_JS(void, yf_audio_stop_music, (), {
    var A = Module.yfAudio;
    if (!A) return;
    A.stopSource(false);
    A.music.wanted = false;
    A.music.offset = 0;
});

// Clearing `wanted` also holds back a track that is still being decoded: its callback finds the
// flag off and does not start it.
EM_JS(void, yf_audio_pause_music, (), {
    var A = Module.yfAudio;
    if (!A) return;
    A.stopSource(true);
    A.music.wanted = false;
});

EM_JS(void, yf_audio_resume_music, (), {
    var A = Module.yfAudio;
    if (!A || !A.music.file) return;
    A.music.wanted = true;
    A.startMusic();
});

EM_JS(void, yf_audio_volumes, (double music, double fx), {
    var A = Module.yfAudio;
    if (!A) return;
    A.volumes.music = music;
    A.volumes.fx = fx;
    if (A.musicGain) { A.musicGain.gain.value = music; A.fxGain.gain.value = fx; }
});

// The path is turned into a JavaScript string only at the first call for an id. A source node can
// be started just once, so each play makes a new one, and plays of the same effect may overlap.
EM_JS(void, yf_audio_effect, (int id, const char* file), {
    var A = Module.yfAudio;
    if (!A) return;
    if (!A.effects[id]) A.effects[id] = UTF8ToString(file);
    if (!A.unlocked || !A.ctx || A.ctx.state !== "running") return;  // locked: an effect now is lost
    var buf = A.buffers[A.effects[id]];
    if (!buf) { A.load(A.effects[id], function() {}); return; }
    var s = A.ctx.createBufferSource();
    s.buffer = buf;
    s.connect(A.fxGain);
    s.start(0);
});
// clang-format on

struct Decoded {
    // A.wasmDecode reads these fields by position as four 32-bit words, so their order and sizes
    // must match the indexes there.
    int channels;
    int rate;
    int frames;
    short* pcm;
};

}  // namespace

extern "C" {

// The fallback decoder for browsers that can't decode Ogg Vorbis themselves.
EMSCRIPTEN_KEEPALIVE Decoded* yf_web_decode_ogg(const unsigned char* bytes, int length) {
    // Zeroed, so that pcm is null and can be freed when stb_vorbis fails before it sets it. The
    // result is the number of frames per channel, negative on failure.
    auto* d = static_cast<Decoded*>(std::calloc(1, sizeof(Decoded)));
    if (d == nullptr) return nullptr;
    d->frames = stb_vorbis_decode_memory(bytes, length, &d->channels, &d->rate, &d->pcm);
    if (d->frames < 0 || d->pcm == nullptr || d->channels <= 0) {
        std::free(d->pcm);
        std::free(d);
        return nullptr;
    }
    return d;
}

EMSCRIPTEN_KEEPALIVE void yf_web_free_decoded(Decoded* d) {
    if (d == nullptr) return;
    std::free(d->pcm);
    std::free(d);
}

}  // extern "C"

// The state must exist before the directory is stored in it. The init does nothing when the page
// already has that state, so it is shared by all WebAudio objects.
WebAudio::WebAudio(std::string assetDir) : assets(std::move(assetDir)) {
    yf_audio_init();
    yf_audio_dir((assets + "/snd_ogg").c_str());
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    track = file;
    playing = true;
    paused = false;  // a new track clears a pause left from the last one
    yf_audio_music((assets + "/" + file).c_str(), loop ? 1 : 0);
}

void WebAudio::stopMusic() {
    playing = false;
    paused = false;
    yf_audio_stop_music();
}

// `playing` stays true through a pause; that is how resumeMusic knows there is a track to go on
// with.
void WebAudio::pauseMusic() {
    if (!playing) return;
    paused = true;
    yf_audio_pause_music();
}

void WebAudio::resumeMusic() {
    if (!playing || !paused) return;
    paused = false;
    yf_audio_resume_music();
}

void WebAudio::setMusicVolume(float volume) {
    musicGain = std::clamp(volume, 0.0f, 1.0f);
    yf_audio_volumes(musicGain, effectsGain);
}

void WebAudio::setEffectsVolume(float volume) {
    effectsGain = std::clamp(volume, 0.0f, 1.0f);
    yf_audio_volumes(musicGain, effectsGain);
}

void WebAudio::playEffect(std::string_view file) {
    auto it = effectIds.find(file);
    if (it == effectIds.end()) {
        // Entries are not removed, so size + 1 is a new id each time: 1, 2, 3.
        const int id = static_cast<int>(effectIds.size()) + 1;
        it = effectIds.emplace(std::string(file), Effect{id, assets + "/" + std::string(file)})
                 .first;
    }
    yf_audio_effect(it->second.id, it->second.path.c_str());  // no allocation once known
}

}  // namespace web
