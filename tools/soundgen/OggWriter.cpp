// SPDX-License-Identifier: MIT
#include "OggWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vorbis/vorbisenc.h>

namespace soundgen {

namespace {

// Encodes one channel of float samples as Ogg Vorbis and gives the file its final name only once
// it is complete. Chunks of samples go into the encoder and come out as blocks, then packets, and
// the Ogg stream gathers packets into pages that are written as header, then body. The flag ok
// carries a failed write out of the nested loops to the shared cleanup.
bool writePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, size_t(page.header_len), f) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, size_t(page.body_len), f) == size_t(page.body_len);
}

} // namespace

bool writeOggVorbis(const std::string& path, const std::vector<float>& samples, int rate, float quality,
                    std::string* error) {
    const std::string temporary = path + ".part";
    std::FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) {
        *error = "cannot write " + temporary + ": " + std::strerror(errno);
        return false;
    }
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Only vi and the open file exist here, so a refusal releases just those and removes the
    // temporary file.
    if (vorbis_encode_init_vbr(&vi, 1, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        std::fclose(f);
        std::remove(temporary.c_str());
        *error = "libvorbisenc refuses the settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "salon soundgen");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number: the same sound gives the same file in every build.
    ogg_stream_init(&os, 0x5a10);

    bool ok = true;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    ogg_page page;
    // Flushing forces out a part-filled page, so the audio starts on a fresh one, as Vorbis in Ogg
    // requires.
    while (ok && ogg_stream_flush(&os, &page))
        ok = writePage(f, page);

    constexpr size_t kChunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (ok && !ended) {
        // 10000 samples go in as 4096, 4096 and 1808; the next pass gets 0 and marks the end. An
        // empty buffer goes straight to that pass.
        const size_t n = std::min(kChunk, samples.size() - done);
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0); // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buffer[0], samples.data() + done, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            done += n;
        }
        while (ok && vorbis_analysis_blockout(&vd, &vb) == 1) {
            // With no packet given, the result goes through the bitrate manager, which hands
            // packets out below.
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (ok && vorbis_bitrate_flushpacket(&vd, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ok && ogg_stream_pageout(&os, &page)) {
                    ok = writePage(f, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // The last page may still be waiting in the stream; the flush below writes it.
        if (n == 0) ended = true;
    }
    while (ok && ogg_stream_flush(&os, &page))
        ok = writePage(f, page);

    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    // vd refers to vi, so vi is cleared after it.
    vorbis_info_clear(&vi);
    // Buffered data can still fail to reach the disk here. fclose stands first so that it runs
    // even when ok is already false.
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace soundgen
