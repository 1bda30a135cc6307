/*
 * Encodes one channel of float samples as Ogg Vorbis and writes it to a file. Samples go to the
 * encoder in chunks, finished blocks become packets, packets are gathered into pages, and
 * writePage stores each page. The header packets have to go out before any audio, and the loop
 * runs until the page marked as the stream's last appears.
 */
#include "tools/assetgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>

namespace {

bool writePage(FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

bool OggWriter::write(const std::vector<float>& samples, const std::string& path, float quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "assetgen: cannot open %s for writing\n", path.c_str());
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) {
        std::fprintf(stderr, "assetgen: the Vorbis encoder refused its settings for %s\n",
                     path.c_str());
        vorbis_info_clear(&vi);
        std::fclose(file);
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "yarrowfell assetgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x59617266);  // fixed serial: byte-identical output

    bool ok = true;
    ogg_packet header, headerComm, headerCode;
    // Vorbis requires these three packets first and in this order. The flush below forces out even
    // a partly filled page, so that audio starts on a new one.
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) ok = ok && writePage(file, page);

    const size_t chunk = 1024;
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        // For 2500 samples n runs 1024, 1024, 452 and then 0. Reporting 0 samples tells the
        // encoder that the input has ended, which makes it mark the last packet; without it eos
        // would never be set.
        const size_t n = std::min(chunk, samples.size() - pos);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) buffer[0][i] = std::clamp(samples[pos + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    // After a failed write no further page is written, but encoding goes on to the
                    // end so that the cleanup below is still reached.
                    ok = ok && writePage(file, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    // vi is cleared last because the encoder state was set up from it and refers to it.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // fclose stands first so that it runs even if ok is already false. Buffered data may only
    // reach the disk here, so its result counts too.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::fprintf(stderr, "assetgen: writing %s failed\n", path.c_str());
    return ok;
}
