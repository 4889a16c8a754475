#include "tools/mkdata/SoundFiles.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Tools {
namespace {

void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The state of one encoding run, released in reverse order of set-up.
class VorbisRun {
public:
    VorbisRun(int rate, float quality) {
        vorbis_info_init(&info);
        if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0) {
            vorbis_info_clear(&info);
            throw std::runtime_error("the Ogg Vorbis encoder refused the format");
        }
        vorbis_comment_init(&comment);
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 0x4d697261);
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
        while (ogg_stream_flush(&stream, &page) != 0) {
            AppendPage();
        }
    }

    void Write(const float* samples, int count) {
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        std::copy(samples, samples + count, buffer[0]);
        vorbis_analysis_wrote(&dsp, count);
        Drain();
    }

    std::vector<std::uint8_t> Finish() {
        vorbis_analysis_wrote(&dsp, 0);
        Drain();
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
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    AppendPage();
                }
            }
        }
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    ogg_page page{};
    std::vector<std::uint8_t> out;
};

}  // namespace

std::vector<std::uint8_t> EncodeWavMono16(const std::vector<float>& samples, int rate) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    PutLE(out, 36 + dataSize, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    PutLE(out, static_cast<std::uint32_t>(rate), 4);
    PutLE(out, static_cast<std::uint32_t>(rate * 2), 4);
    PutLE(out, 2, 2);
    PutLE(out, 16, 2);
    PutTag(out, "data");
    PutLE(out, dataSize, 4);
    for (float sample : samples) {
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLE(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::vector<std::uint8_t> EncodeVorbisMono(const std::vector<float>& samples, int rate,
                                           float quality) {
    VorbisRun run(rate, quality);
    run.WriteHeaders();
    for (std::size_t done = 0; done < samples.size();) {
        const int count = static_cast<int>(std::min<std::size_t>(1024, samples.size() - done));
        run.Write(samples.data() + done, count);
        done += static_cast<std::size_t>(count);
    }
    return run.Finish();
}

}  // namespace Tools
