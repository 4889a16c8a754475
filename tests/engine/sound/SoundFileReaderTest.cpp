/*
 * Checks the sound file readers: WAV chunk parsing and its refusals, the silent reader, and Ogg
 * Vorbis decoding down to its data-source callbacks and decode loop. SoundFiles writes each test
 * file into the game's audio folder, and each reader is built from the returned name. The format
 * getters are checked first, then ReadAll drains the reader slice by slice until atEnd, and
 * Rewind, or Close followed by Open, must yield the same bytes again. Failures to construct are
 * caught as FileError and compared by their text.
 */
#include <gtest/gtest.h>

#include <vorbis/codec.h>

#include <filesystem>

#include "SoundTestSupport.h"
#include "engine/core/Error.h"
#include "engine/sound/SoundFileReaderEMP.h"
#include "engine/sound/SoundFileReaderOGG.h"
#include "engine/sound/SoundFileReaderWAV.h"

namespace QuenzaEngine {
namespace {

using namespace SoundTesting;

// Reads everything the reader hands out, in slices of the given size.
Bytes ReadAll(SoundFileReader& reader, std::uint32_t slice = 1000) {
    // Only the first got bytes of each slice are kept, since a slice may come back partly filled.
    Bytes all;
    Bytes part(slice);
    bool atEnd = false;
    while (!atEnd) {
        std::uint32_t got = 0;
        reader.Read(part.data(), slice, got, atEnd);
        all.insert(all.end(), part.begin(), part.begin() + got);
        // A read that returns nothing yet does not reach the end would repeat forever, so it is
        // reported and the loop stops.
        if (got == 0 && !atEnd) {
            ADD_FAILURE() << "a read brought nothing without reaching the end";
            break;
        }
    }
    return all;
}

// The text of the FileError that constructing the reader throws, or "" when it does not.
template <class Reader>
std::string ConstructionError(const std::string& name) {
    // The reader is destroyed as soon as it is built; only FileError is caught, so any other
    // exception still fails the test.
    try {
        Reader reader(name);
    } catch (const FileError& error) {
        return error.GetText();
    }
    // An empty string means construction succeeded.
    return "";
}

class WavReaderTest : public ::testing::Test {
protected:
    void SetUp() override { files.Open(); }

    SoundFiles files;
};

// 3000 bytes are read in 700-byte slices, four full and one of 200, then again after Rewind in a
// single 4096-byte slice.
TEST_F(WavReaderTest, ReadsEachPcmLayout) {
    struct Case {
        std::uint16_t channels;
        std::uint16_t bits;
        std::uint32_t rate;
    };
    for (Case c : {Case{1, 8, 11025}, Case{2, 8, 22050}, Case{1, 16, 44100}, Case{2, 16, 48000}}) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.bits << " bits");
        const Bytes data = Pattern(3000);
        const std::string name =
            files.Write("layout.wav", PcmWav(c.channels, c.bits, c.rate, data));
        SoundFileReaderWAV reader(name);
        EXPECT_EQ(reader.GetChannels(), c.channels);
        EXPECT_EQ(reader.GetBitsPerSample(), c.bits);
        EXPECT_EQ(reader.GetSampleRate(), static_cast<int>(c.rate));
        EXPECT_EQ(reader.GetDataSize(), data.size());
        reader.Open();
        EXPECT_EQ(ReadAll(reader, 700), data);
        reader.Rewind();
        EXPECT_EQ(ReadAll(reader, 4096), data);
    }
}

TEST_F(WavReaderTest, FindsChunksWhateverTheirOrderAndPadding) {
    const Bytes data = Pattern(401);
    // Format tag 1, one channel, 22050 Hz, 8 bits, as the getters below expect.
    const Bytes format = Chunk("fmt ", FormatBody(1, 1, 22050, 8));
    const Bytes oddInfo = Pattern(13);
    struct Case {
        const char* what;
        Bytes file;
    };
    // Each file buries the data and fmt chunks among others, in different orders; the 13-byte LIST
    // chunk has an odd size, written with and without its pad byte, and every case must still
    // parse.
    const Case cases[] = {
        {"data before fmt", Riff({Chunk("data", data), format})},
        {"extended format record",
         Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 8, 24)), Chunk("data", data)})},
        {"a short fmt chunk before the real one",
         Riff({Chunk("fmt ", Pattern(14)), format, Chunk("data", data)})},
        {"padded odd chunks before both",
         Riff({Chunk("LIST", oddInfo), format, Chunk("junk", Pattern(3)), Chunk("data", data)})},
        {"an odd chunk written without its pad byte",
         Riff({Chunk("LIST", oddInfo, false), format, Chunk("data", data)})},
        {"padded odd data before fmt", Riff({Chunk("data", data), format, Chunk("LIST", oddInfo)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case overwrites the same file name.
        SoundFileReaderWAV reader(files.Write("order.wav", c.file));
        EXPECT_EQ(reader.GetChannels(), 1);
        EXPECT_EQ(reader.GetBitsPerSample(), 8);
        EXPECT_EQ(reader.GetSampleRate(), 22050);
        EXPECT_EQ(reader.GetDataSize(), data.size());
        reader.Open();
        EXPECT_EQ(ReadAll(reader), data);
    }
}

// Bytes 0 to 3 of a RIFF file hold "RIFF", 4 to 7 its length and 8 to 11 "WAVE", so each copy
// below breaks one of these.
TEST_F(WavReaderTest, RefusesWhatItCannotPlay) {
    const Bytes data = Pattern(64);
    const Bytes format = Chunk("fmt ", FormatBody(1, 2, 22050, 16));
    Bytes notRiff = PcmWav(1, 8, 22050, data);
    notRiff[3] = 'X';
    Bytes notWave = PcmWav(1, 8, 22050, data);
    notWave[11] = 'X';
    Bytes zeroLength = PcmWav(1, 8, 22050, data);
    zeroLength[4] = zeroLength[5] = zeroLength[6] = zeroLength[7] = 0;
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    // Layouts the reader cannot play, and fmt chunks too short to read, all give the same reason
    // as a missing fmt chunk.
    const Case cases[] = {
        {"not RIFF", notRiff, "no RIFF header"},
        {"not WAVE", notWave, "no RIFF header"},
        {"RIFF length 0", zeroLength, "no RIFF header"},
        {"24 bits", PcmWav(2, 24, 22050, data), "no format chunk"},
        {"4 channels", PcmWav(4, 16, 22050, data), "no format chunk"},
        {"0 channels", PcmWav(0, 16, 22050, data), "no format chunk"},
        {"rate 0", PcmWav(1, 16, 0, data), "no format chunk"},
        {"extensible format tag",
         Riff({Chunk("fmt ", FormatBody(0xFFFE, 2, 22050, 16, 24)), Chunk("data", data)}),
         "no format chunk"},
        {"fmt shorter than 16 bytes", Riff({Chunk("fmt ", Pattern(14)), Chunk("data", data)}),
         "no format chunk"},
        {"no fmt", Riff({Chunk("data", data)}), "no format chunk"},
        {"no data", Riff({format, Chunk("LIST", data)}), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = files.Write("refused.wav", c.file);
        // The error names the file by its path below the game folder, with forward slashes.
        EXPECT_EQ(
            ConstructionError<SoundFileReaderWAV>(name),
            std::string("Failed to load \"data/audio/refused.wav\" sound file - ") + c.reason);
    }
}

// Errors from the file layer keep their own text: a missing file, and a 6-byte file when the
// 12-byte RIFF header is read.
TEST_F(WavReaderTest, FileLayerErrorsPassThrough) {
    EXPECT_NE(ConstructionError<SoundFileReaderWAV>("audio\\missing.wav").find("Failed to open"),
              std::string::npos);
    const std::string cut = files.Write("cut.wav", Bytes{'R', 'I', 'F', 'F', 1, 0});
    EXPECT_NE(ConstructionError<SoundFileReaderWAV>(cut).find("Failed to read 12 bytes"),
              std::string::npos);
}

// The data chunk claims 1000 bytes but holds only 100.
TEST_F(WavReaderTest, DataShorterThanDeclaredEndsWhereTheFileEnds) {
    const Bytes data = Pattern(100);
    const std::string name = files.Write(
        "short.wav",
        Riff({Chunk("fmt ", FormatBody(1, 1, 22050, 8)), Chunk("data", data, true, 1000)}));
    SoundFileReaderWAV reader(name);
    // The size is the declared 1000, not the 100 bytes actually present.
    EXPECT_EQ(reader.GetDataSize(), 1000u);
    reader.Open();
    Bytes out(1000);
    std::uint32_t got = 0;
    bool atEnd = false;
    reader.Read(out.data(), 1000, got, atEnd);
    EXPECT_EQ(got, 100u);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 100), data);

    reader.Rewind();
    // A zero-byte request returns nothing, and atEnd is still true here; the 60-byte read after it
    // then clears it.
    reader.Read(out.data(), 0, got, atEnd);
    EXPECT_EQ(got, 0u);
    EXPECT_TRUE(atEnd);
    reader.Read(out.data(), 60, got, atEnd);
    EXPECT_EQ(got, 60u);
    EXPECT_FALSE(atEnd);
}

// The silent reader ignores its name and hands out 8 bytes of 0x80, the midpoint of unsigned 8-bit
// samples.
TEST(SilentReaderTest, HandsOutEightBytesOfSilence) {
    SoundFileReaderEMP reader("");
    EXPECT_EQ(reader.GetDataSize(), 8u);
    EXPECT_EQ(reader.GetChannels(), 1);
    EXPECT_EQ(reader.GetBitsPerSample(), 8);
    EXPECT_EQ(reader.GetSampleRate(), 22050);
    for (int lap = 0; lap < 2; ++lap) {
        Bytes out(20, 0);
        std::uint32_t got = 0;
        // atEnd starts true to show that the first Read clears it.
        bool atEnd = true;
        reader.Read(out.data(), 3, got, atEnd);
        EXPECT_EQ(got, 3u);
        EXPECT_FALSE(atEnd);
        // 17 bytes are asked for, but only the 5 left of the 8 come back; the last 12 bytes of out
        // stay zero.
        reader.Read(out.data() + 3, 17, got, atEnd);
        EXPECT_EQ(got, 5u);
        EXPECT_TRUE(atEnd);
        EXPECT_EQ(out, Bytes({0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0, 0,
                              0,    0,    0,    0,    0,    0,    0,    0,    0, 0}));
        // Rewinding makes the second lap give exactly the same reads.
        reader.Rewind();
    }
}

// ---------------------------------------------------------------- Ogg Vorbis

class OggReaderTest : public ::testing::Test {
protected:
    static constexpr int Rate = 22050;

    void SetUp() override { files.Open(); }

    // Root mean square of 16-bit samples, in [0, 1].
    static double Loudness(const Bytes& pcm) {
        double sum = 0.0;
        const std::size_t count = pcm.size() / 2;
        for (std::size_t i = 0; i < count; ++i) {
            // Samples are little-endian signed 16-bit, scaled by 32768 to [-1, 1); a silent or
            // empty buffer gives 0.
            const auto value = static_cast<std::int16_t>(pcm[2 * i] | (pcm[2 * i + 1] << 8));
            sum += (value / 32768.0) * (value / 32768.0);
        }
        return count == 0 ? 0.0 : std::sqrt(sum / count);
    }

    SoundFiles files;
};

TEST_F(OggReaderTest, DecodesTheKnownLengthOfMonoAndStereo) {
    for (int channels : {1, 2}) {
        SCOPED_TRACE(channels);
        // An odd frame count: mono decodes to 60022 bytes and stereo to 120044.
        const int frames = 30011;
        const Bytes ogg = EncodeOgg(channels, Rate, Tone(frames, channels, Rate, 440.0, 0.5));
        SoundFileReaderOGG reader(files.Write("tone.ogg", ogg));
        EXPECT_EQ(reader.GetChannels(), channels);
        EXPECT_EQ(reader.GetSampleRate(), Rate);
        EXPECT_EQ(reader.GetBitsPerSample(), 16);
        EXPECT_EQ(reader.GetDataSize(), static_cast<std::uint32_t>(frames * channels * 2));

        // Nothing calls Open before this first read.
        const Bytes decoded = ReadAll(reader, 5000);
        EXPECT_EQ(decoded.size(), reader.GetDataSize());
        // A sine of amplitude 0.5 has a root mean square of 0.5 / sqrt(2).
        EXPECT_NEAR(Loudness(decoded), 0.3536, 0.01);

        // Rewinding decodes the same samples again; so does closing and opening.
        reader.Rewind();
        // A slice of 777 bytes does not divide the total, so the last slice comes back partly
        // filled.
        EXPECT_EQ(ReadAll(reader, 777), decoded);
        reader.Close();
        reader.Open();
        EXPECT_EQ(ReadAll(reader, 4096), decoded);
    }
}

// The sound sits between two other files in the pack, so its bytes start and end inside the pack.
TEST_F(OggReaderTest, ReadsFromPackFiles) {
    const int frames = 20000;
    const Bytes ogg = EncodeOgg(2, Rate, Tone(frames, 2, Rate, 300.0, 0.4));
    files.WritePack("sounds.pak", {{"readme.txt", TestSupport::ToBytes("a file before the sound")},
                                   {"audio\\packed.ogg", ogg},
                                   {"audio\\after.txt", TestSupport::ToBytes("and one after it")}});
    // 16u << 20 is 16777216; the same pack is read under that limit and then under a limit of 0.
    for (std::uint32_t memoryLimit : {16u << 20, 0u}) {
        SCOPED_TRACE(memoryLimit);
        files.Open(memoryLimit);
        SoundFileReaderOGG reader("audio\\packed.ogg");
        // Stereo 16-bit: 20000 frames times 4 bytes is 80000 bytes.
        EXPECT_EQ(reader.GetDataSize(), static_cast<std::uint32_t>(frames * 4));
        const Bytes decoded = ReadAll(reader, 8192);
        EXPECT_EQ(decoded.size(), reader.GetDataSize());
        EXPECT_NEAR(Loudness(decoded), 0.4 / std::sqrt(2.0), 0.01);
    }
}

// Random bytes, the first 60 bytes of a real stream, and an empty file all give the same
// "incorrect format" text.
TEST_F(OggReaderTest, RefusesGarbageAndBrokenHeaders) {
    const Bytes ogg = EncodeOgg(1, Rate, Tone(8000, 1, Rate, 440.0, 0.5));
    const std::string text = "Failed to load \"data/audio/bad.ogg\" sound file - incorrect format";
    EXPECT_EQ(ConstructionError<SoundFileReaderOGG>(files.Write("bad.ogg", Pattern(5000))), text);
    EXPECT_EQ(ConstructionError<SoundFileReaderOGG>(
                  files.Write("bad.ogg", Bytes(ogg.begin(), ogg.begin() + 60))),
              text);
    EXPECT_EQ(ConstructionError<SoundFileReaderOGG>(files.Write("bad.ogg", Bytes{})), text);
}

TEST_F(OggReaderTest, TruncatedStreamPlaysWhatIsLeft) {
    const int frames = 200000;
    const Bytes ogg = EncodeOgg(1, Rate, Tone(frames, 1, Rate, 440.0, 0.5));
    // Keeps the first 60 percent of the bytes, rounded down by the integer division.
    const Bytes cut(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(ogg.size() * 6 / 10));
    SoundFileReaderOGG reader(files.Write("cut.ogg", cut));
    EXPECT_GT(reader.GetDataSize(), 0u);
    // Full length would be 200000 mono 16-bit frames, 400000 bytes; the cut stream reports fewer,
    // and ReadAll must yield exactly what it reports.
    EXPECT_LT(reader.GetDataSize(), static_cast<std::uint32_t>(frames * 2));
    const Bytes decoded = ReadAll(reader, 3000);
    EXPECT_EQ(decoded.size(), reader.GetDataSize());
}

// The decoder finds the stream's last page by seeking to the end and asking
// where it is: every origin gives an absolute place, the end included.
TEST_F(OggReaderTest, DataSourceSeeksLikeTheCLibrary) {
    const Bytes ogg = EncodeOgg(1, Rate, Tone(4000, 1, Rate, 440.0, 0.5));
    const long size = static_cast<long>(ogg.size());
    SoundFileReaderOGG reader(files.Write("seek.ogg", ogg));
    // The static callbacks get the reader itself as their opaque source pointer.
    void* source = &reader;
    struct Case {
        std::int64_t offset;
        int origin;
        int result;
        long position;
    };
    // Traced from the end: -10 gives size - 10; +1 past the end fails and the position stays. -5
    // from there gives size - 15, +20 would pass the end and fails, +15 reaches size. Negative or
    // past-the-end targets, a move from 100 back by 200, and the unknown origin 7 all fail and
    // leave the position at 100.
    const Case cases[] = {
        {0, SEEK_END, 0, size},
        {-10, SEEK_END, 0, size - 10},
        {1, SEEK_END, -1, size - 10},
        {-5, SEEK_CUR, 0, size - 15},
        {20, SEEK_CUR, -1, size - 15},
        {15, SEEK_CUR, 0, size},
        {100, SEEK_SET, 0, 100},
        {-1, SEEK_SET, -1, 100},
        {size + 1, SEEK_SET, -1, 100},
        {-200, SEEK_CUR, -1, 100},
        {0, 7, -1, 100},
        {4, SEEK_SET, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        EXPECT_EQ(SoundFileReaderOGG::SeekSource(source, c.offset, c.origin), c.result);
        EXPECT_EQ(SoundFileReaderOGG::TellSource(source), c.position);
    }
    // Reading 8 bytes from 4 gives bytes 4 to 11 and leaves the position at 12.
    char bytes[8] = {};
    EXPECT_EQ(SoundFileReaderOGG::ReadSource(bytes, 1, 8, source), 8u);
    EXPECT_EQ(Bytes(bytes, bytes + 8), Bytes(ogg.begin() + 4, ogg.begin() + 12));
    EXPECT_EQ(SoundFileReaderOGG::TellSource(source), 12);
    ASSERT_EQ(SoundFileReaderOGG::SeekSource(source, -3, SEEK_END), 0);
    // Three bytes before the end, a request for 8 gives 3, and the next gives 0.
    EXPECT_EQ(SoundFileReaderOGG::ReadSource(bytes, 1, 8, source), 3u);
    EXPECT_EQ(SoundFileReaderOGG::ReadSource(bytes, 1, 8, source), 0u);
    EXPECT_EQ(SoundFileReaderOGG::TellSource(source), size);
}

TEST(OggDecodeLoopTest, ErrorsAreSkippedUnlessNothingElseComes) {
    Bytes out(100, 0);
    bool atEnd = false;

    // A hole now and then is skipped; the request is filled.
    int calls = 0;
    // Odd calls return a hole, even ones at most 30 bytes, so the 100 bytes come as 30, 30, 30 and
    // 10 while four holes are skipped.
    auto holes = [&](char* destination, int bytes) -> long {
        if (++calls % 2 == 1) {
            return OV_HOLE;
        }
        const int n = std::min(bytes, 30);
        std::fill(destination, destination + n, 'x');
        return n;
    };
    EXPECT_EQ(
        SoundFileReaderOGG::DecodeInto(holes, reinterpret_cast<char*>(out.data()), 100, atEnd),
        100u);
    EXPECT_FALSE(atEnd);

    // A stream that yields nothing but errors ends instead of being asked forever.
    calls = 0;
    // Every call fails, so DecodeInto must stop after exactly MaxDecodeErrors calls, return 0 and
    // set atEnd.
    auto broken = [&](char*, int) -> long {
        ++calls;
        return OV_EBADLINK;
    };
    EXPECT_EQ(
        SoundFileReaderOGG::DecodeInto(broken, reinterpret_cast<char*>(out.data()), 100, atEnd),
        0u);
    EXPECT_TRUE(atEnd);
    EXPECT_EQ(calls, SoundFileReaderOGG::MaxDecodeErrors);

    // The end of the stream ends the request early.
    auto ending = [](char*, int) -> long { return 0; };
    // A return of 0 is the end of the stream: nothing is written, and atEnd is set.
    EXPECT_EQ(
        SoundFileReaderOGG::DecodeInto(ending, reinterpret_cast<char*>(out.data()), 100, atEnd),
        0u);
    EXPECT_TRUE(atEnd);
}

}  // namespace
}  // namespace QuenzaEngine
