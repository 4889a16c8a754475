/*
 * Encodes interleaved float samples as an Ogg Vorbis byte stream. VorbisRun owns the libvorbis and
 * libogg state for one run. Its constructor sets up the encoder; then WriteHeaders runs first,
 * Write runs once for each chunk of frames, and Finish runs once. Every complete page is appended
 * to one byte vector as it comes out, and Finish moves that vector out, so the run is spent
 * afterwards.
 */
#include "tools/common/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>

namespace Tools {

namespace {

// The state of one encoding run, released in reverse order of set-up.
class VorbisRun {
public:
    VorbisRun(int channels, int rate, float quality, std::uint32_t serial) : channels(channels) {
        vorbis_info_init(&info);
        // The channel check runs before the library sees the value. Because the constructor throws
        // here, the destructor never runs, so the info must be cleared by hand.
        if (channels <= 0 || vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
            vorbis_info_clear(&info);
            throw std::runtime_error("the Ogg Vorbis encoder refused the format");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, static_cast<int>(serial));
    }
    ~VorbisRun() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisRun(const VorbisRun&) = delete;
    VorbisRun& operator=(const VorbisRun&) = delete;

    void WriteHeaders() {
        ogg_packet header;
        ogg_packet commentHeader;
        ogg_packet codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushing, rather than waiting for full pages, puts the three header packets on pages of
        // their own before any audio packet.
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage();
        }
    }

    // Writes `count` frames from the interleaved samples.
    void Write(const float* frames, int count) {
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < channels; ++c) {
                // Splits the interleaved frames into one buffer per channel. With 2 channels, the
                // second sample of frame 3 is frames[7].
                buffer[c][i] = frames[i * channels + c];
            }
        }
        vorbis_analysis_wrote(&dsp, count);
        Drain();
    }

    std::vector<std::uint8_t> Finish() {
        // Writing 0 frames marks the end of the stream, so the drain below can emit the last
        // packets.
        vorbis_analysis_wrote(&dsp, 0);
        Drain();
        // Flushes out the last page, which may be only partly filled.
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage();
        }
        return std::move(out);
    }

private:
    void AppendPage() {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    void Drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // The null packet argument leaves the packets to the bitrate manager, which hands them
            // out through flushpacket.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // pageout returns only full pages; what is left waits for a later packet or for
                // the final flush.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage();
                }
            }
        }
    }

    int channels;
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    ogg_page page{};
    std::vector<std::uint8_t> out;
};

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(int channels, int rate,
                                          const std::vector<float>& interleaved, float quality,
                                          std::uint32_t serial) {
    VorbisRun run(channels, rate, quality, serial);
    run.WriteHeaders();
    // Integer division drops any samples that do not fill a whole frame. Channels is known to be
    // positive here, because otherwise the constructor would have thrown.
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    for (std::size_t done = 0; done < frames;) {
        // Feeds at most 1024 frames per call, so 2500 frames go in as 1024, 1024 and 452. An empty
        // input writes only the headers and the end of the stream.
        const int count = static_cast<int>(std::min<std::size_t>(1024, frames - done));
        run.Write(interleaved.data() + done * channels, count);
        done += static_cast<std::size_t>(count);
    }
    return run.Finish();
}

}  // namespace Tools
