// Writes the seed inputs of the fuzzing harnesses with the engine's own
// writers: small valid files of every kind, one folder per harness. The
// fixtures of the tests are copied in beside them by fuzz.sh's caller; run
// this again after a format changes.
//
// Usage: fuzz_write_seeds SEEDS_FOLDER

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/FileBinary.h"
#include "engine/core/VersionedHeader.h"
// Before the picture codecs, whose headers define TRUE and FALSE as macros.
#include "engine/sound/SoundTestSupport.h"
// clang-format off
#include "engine/render/CodecTestSupport.h"
// clang-format on
#include "FuzzFramework.h"
#include "framework/HighScoresTable.h"
#include "game/gameplay/Profile.h"
#include "gametools/VersionedFile.h"
#include "platform/FileSystem.h"
#include "tools/common/HouseUpgradesWriter.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/PackWriter.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"
#include "tools/mkfont/FontFileWriter.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using QuenzaEngine::FileBinary;

namespace {

// Root folder of every seed, set once by main from its only argument before any writer runs; each
// Put joins it with the harness name, so each harness gets its own subfolder.
fs::path seeds;

// Writes one seed file as raw bytes under seeds/harness/name. The folder is created first, and
// create_directories accepts a folder that already exists.
void Put(const std::string& harness, const std::string& name, const Bytes& bytes) {
    fs::create_directories(seeds / harness);
    // The trunc flag makes a second run overwrite a seed of the same name instead of appending to
    // it.
    std::ofstream out(seeds / harness / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Copies the characters byte for byte, adding no terminator and turning no line ends, so "\r\n"
// and "\n" reach the file as written.
void PutText(const std::string& harness, const std::string& name, const std::string& text) {
    Put(harness, name, Bytes(text.begin(), text.end()));
}

// Builds a picture whose pixel bytes are interleaved by channel, width*height*channels of them.
// Each byte is i*37+11 cut to 8 bits, so neighbouring bytes differ: i=0 gives 11, i=1 gives 48,
// and i=7 gives 270, which wraps to 14. Because 37 is odd, the first 256 bytes are all different.
Tools::Picture Varied(std::uint32_t width, std::uint32_t height, std::uint32_t channels) {
    Tools::Picture picture{width, height, channels, {}};
    for (std::uint32_t i = 0; i < width * height * channels; ++i) {
        picture.pixels.push_back(static_cast<std::uint8_t>(i * 37 + 11));
    }
    return picture;
}

// What a FileBinary writes, read back from a temporary file.
template <class Write>
Bytes Written(Write write) {
    // Every call uses this same temporary name and removes the file before returning, so the calls
    // must not overlap.
    const fs::path path = fs::temp_directory_path() / "quenza-seed.bin";
    {
        FileBinary file(Platform::FromNativePath(path.string()), 1);
        write(file);
    }
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this a variable definition instead of a
    // function declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

void Images() {
    // Each channel count gives one BMP and two TGA seeds. The two TGA seeds differ only in the two
    // flags: false/false is saved under the raw name and true/true under the rle name.
    for (std::uint32_t channels : {1u, 3u, 4u}) {
        const std::string c = std::to_string(channels);
        Put("bmp", "varied" + c + ".bmp", Tools::EncodeBMP(Varied(5, 3, channels)));
        Put("tga", "raw" + c + ".tga", Tools::EncodeTGA(Varied(5, 3, channels), false, false));
        Put("tga", "rle" + c + ".tga", Tools::EncodeTGA(Varied(5, 3, channels), true, true));
    }
    Put("jpeg", "rgb.jpg", Tools::EncodeJPEG(Varied(16, 8, 3), Tools::JpegSpace::RGB));
    Put("jpeg", "grey.jpg", Tools::EncodeJPEG(Varied(8, 8, 1), Tools::JpegSpace::Grey));
    // The RGB PNG has 4 rows of 12 bytes each, that is 4 pixels of 3 channels. Row y is filled
    // with y*40, so the rows hold 0, 40, 80 and 120.
    std::vector<Bytes> rows;
    for (std::uint32_t y = 0; y < 4; ++y) {
        rows.push_back(Bytes(12, static_cast<std::uint8_t>(y * 40)));
    }
    Put("png", "rgb.png",
        QuenzaEngine::TestSupport::EncodePng(
            QuenzaEngine::TestSupport::MakePng(4, 4, PNG_COLOR_TYPE_RGB, 8, rows)));
    // The grey PNG needs 1 byte per pixel, so each of its 4 rows is 4 bytes, all 7.
    std::vector<Bytes> greyRows(4, Bytes(4, 7));
    Put("png", "grey.png",
        QuenzaEngine::TestSupport::EncodePng(
            QuenzaEngine::TestSupport::MakePng(4, 4, PNG_COLOR_TYPE_GRAY, 8, greyRows)));
    // One DDS seed for each format, each named after it. All are encoded from the same 8 by 4
    // four-channel picture, so the seeds differ only in format.
    const struct {
        Tools::DdsFormat format;
        const char* name;
    } formats[] = {{Tools::DdsFormat::DXT1, "dxt1"},
                   {Tools::DdsFormat::DXT3, "dxt3"},
                   {Tools::DdsFormat::DXT5, "dxt5"},
                   {Tools::DdsFormat::A8R8G8B8, "argb"},
                   {Tools::DdsFormat::X8R8G8B8, "xrgb"}};
    for (const auto& f : formats) {
        Put("dds", std::string(f.name) + ".dds", Tools::EncodeDDS(Varied(8, 4, 4), f.format, true));
    }
}

void Files() {
    // Two entries, one of them under a folder written with a backslash separator. It holds 40
    // bytes of value 3, so the pack has content beyond a few bytes.
    Put("pack", "two.pak", Written([](FileBinary& file) {
            Tools::WritePack(file, {{"a.txt", Bytes{'a', 'b'}}, {"fx\\b.bin", Bytes(40, 3)}});
        }));
    Put("pack", "appended.pak", Written([](FileBinary& file) {
            // sizeof counts the terminating zero, so 14 bytes come before the appended pack: 13
            // characters and the zero.
            const char head[] = "program bytes";
            file.Write(head, sizeof head);
            Tools::WriteAppendedPack(file, {{"a.txt", Bytes{'x'}}});
        }));
    // One narrow string, one wide string with a character above 0x7F, then a string vector whose
    // middle item is empty.
    Put("binary_strings", "mixed.bin", Written([](FileBinary& file) {
            file.WriteString("kitchen");
            file.WriteWString(L"caf\u00e9");
            file.WriteStringVector({"one", "", "three"});
        }));
    // Config lines end in "\r\n". They include a quoted value with a space, a comment line and a
    // key that may be unknown to the reader.
    PutText("config", "lines.ini",
            "v_mode 800x600x32\r\nf_value 2.5\r\nf_text \"two words\"\r\n// note\r\nunknown 1\r\n");
    // The XML harness splits its input at the first line. This seed's first line is a path with a
    // name condition, and the rest is a document with a comment and a nested group.
    PutText("xml", "list.xml",
            "resources/texture[name='a']\n<resources><texture name=\"a\" file=\"b.png\"/>"
            "<!-- c --><group name=\"g\"><model name=\"m\" file=\"m.mdl\"/></group></resources>");
    // A resource list with a loop element whose texture name uses {i}, followed by a model and a
    // particles entry.
    PutText("resource_list", "list.xml",
            "<resources><loop name=\"i\" from=\"1\" to=\"3\"><texture name=\"t{i}\" "
            "file=\"t.png\"/></loop><model name=\"m\" file=\"m.mdl\"/>"
            "<particles name=\"p\" file=\"p.psf\"/></resources>");
    // A versioned header followed by one 32-bit value, written with the engine's own header
    // writer.
    Put("versioned_header", "profile.dat", Written([](FileBinary& file) {
            QuenzaEngine::VersionedHeader header{17, "QPROF", 3};
            QuenzaEngine::WriteVersionedHeader(file, header);
            file.WriteUInt32(5);
        }));
}

void Formats() {
    // A default-constructed shader file gives the plainest encoding. The animated seed below adds
    // exactly one stage to it.
    Put("shader", "plain.srf", Tools::EncodeShaderFile(Tools::ShaderFile{}));
    Tools::ShaderFile animated;
    Tools::ShaderFileStage stage;
    stage.kind = 4;
    stage.frameCount = 12;
    stage.diffuseName = "fire00.png";
    stage.alphaName = "mask00.jpg";
    animated.stages = {stage};
    Put("shader", "animated.srf", Tools::EncodeShaderFile(animated));
    Put("particles", "default.psf", Tools::EncodeParticleFile(Tools::ParticleFile{}));
    // A particle file with version and interpolateKeys set away from their defaults, so that path
    // of the reader gets a seed too.
    Tools::ParticleFile old;
    old.version = 203;
    old.interpolateKeys = 0;
    Put("particles", "stepped_v203.psf", Tools::EncodeParticleFile(old));
    Put("model", "default.mdl", Tools::EncodeModelFile(Tools::ModelFile{}));
}

void Sounds() {
    using namespace QuenzaEngine::SoundTesting;
    // 64 bytes at 2 channels of 16 bits make 16 frames. In the mono 8-bit seed below, 32 bytes
    // make 32 frames.
    Put("wav", "stereo16.wav", PcmWav(2, 16, 22050, Bytes(64, 1)));
    Put("wav", "mono8.wav", PcmWav(1, 8, 11025, Bytes(32, 0x90)));
    Put("ogg", "tone.ogg", EncodeOgg(1, 22050, Tone(2000, 1, 22050, 440.0, 0.5)));
}

// The bytes of a file named by its engine path.
Bytes Saved(const std::string& path) {
    // Engine paths use the engine's form, so they are turned into native paths before
    // std::ifstream opens them.
    std::ifstream in(Platform::ToNativePath(path), std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Gui() {
    std::vector<Tools::FontGlyph> glyphs;
    // Four one-byte codes and two above 0xFF. The first texture coordinate is 0.125*(code%8): 0x41
    // is 65, 65%8=1, giving 0.125. 0x20AC is 8364, 8364%8=4, giving 0.5. 0x416 is 1046, 1046%8=6,
    // giving 0.75.
    for (const std::uint16_t code : {0x41, 0x42, 0x61, 0x62, 0x20AC, 0x416}) {
        glyphs.push_back({code, 0.125f * (code % 8), 0.5f, 0.125f, 0.25f, 0.6f});
    }
    Put("font", "six_glyphs.fnt", Tools::EncodeFontFile(glyphs));
    // A font file with zero glyphs.
    Put("font", "empty.fnt", Tools::EncodeFontFile({}));
    // A window with a nested button that carries a text label, a child window with a language
    // attribute, and a fader element. Many optional attributes appear at once.
    PutText("window", "panel.xml",
            "<window name=\"panel\" template=\"base\" position=\"10 20\" height=\"2\">"
            "<button name=\"ok\" template=\"button_look\" fader=\"slow\">"
            "<text_label name=\"caption\" text=\"'OK'+title[u]\" font=\"plain\" "
            "multiline=\"1\" auto_font_size=\"1\" printing_mode=\"1\" "
            "alignment_h=\"right\"/></button><window name=\"fr\" language=\"fr\"/>"
            "<fader name=\"local\" type=\"model_animation\"/></window>");
    // A second window seed with a slider, a scroll, a check box and an edit box, each with its own
    // attributes.
    PutText("window", "controls.xml",
            "<window name=\"controls\" size=\"400 300\"><slider name=\"s\" "
            "orientation=\"horizontal\" toddler_size=\"8 8\" "
            "toddler_max_position=\"90 0\"/><scroll name=\"list\" template=\"frame\"/>"
            "<check_box name=\"c\" fader=\"plain\"/><edit_box name=\"e\" font=\"plain\" "
            "max_text_length=\"12\" cursor_character=\"_\"/></window>");
    // The first line is a text expression joining two entries with a literal. The rest is a texts
    // document whose lines hold {rule ...} blocks and %NAME% style fields separated by "|".
    PutText("text_markup", "rules.txt",
            "title[u]+' - '+line\n<texts><title><en text=\"Big title\"/></title><line>"
            "<en text=\"{rule color(1 0 0 1) size(1.5)}{Hello} %NAME%|{rule font(plain) "
            "offset(3 -4)}{score} %SCORE% and more words\"/></line></texts>");
    // A quoted literal holding rule braces and an extra closing brace, followed by an empty texts
    // document.
    PutText("text_markup", "literal.txt", "'aaa {rule}{bbb cc}c {rule}}x'[wu]\n<texts/>");
}

void Saves() {
    using namespace FuzzSupport;
    // Each profile, list and table below is saved into this folder and then read back as seed
    // bytes.
    const std::string folder = SaveFolder();
    SavedProfile anna(L"Anna", folder);
    // Three level results, levels 0 to 2, with times 30, 31 and 32.
    for (int level = 0; level < 3; ++level) {
        auto result = std::make_unique<GameFramework::LevelResult>();
        result->level = level;
        result->time = 30.0f + level;
        anna.AddLevelResult(std::move(result));
    }
    anna.SetReachedLevel({0, 3}, false);
    anna.tutorialBits = 5;
    anna.Save();
    Put("profile", "three_results.prf", Saved(anna.GetFilePath(anna.fileName)));
    // Ben is not saved here. His seed holds whatever sits at his profile's path after
    // construction.
    SavedProfile ben(L"Ben", folder);
    Put("profile", "new.prf", Saved(ben.GetFilePath(ben.fileName)));

    // The profile list is written only after Anna's file exists, so she can be found and selected.
    // Both players get a time for level index 2.
    SavedProfiles profiles(folder);
    profiles.SelectProfile(profiles.FindProfile(L"Anna"), false);
    GameFramework::LevelRecord level;
    level.levelIndex = 2;
    profiles.RecordLevelTime(level, L"Anna", 1, 42.5f);
    profiles.RecordLevelTime(level, L"Ben", 2, 40.0f);
    Put("profile_list", "two_times.pmf", Saved(profiles.GetListPath()));

    // Three scores, two of them in the same slot 0 and one in slot 3.
    GameFramework::HighScoresTable scores(5, folder);
    scores.AddScore(L"Anna", 0, 900);
    scores.AddScore(L"Ben", 0, 1200);
    scores.AddScore(L"Anna", 3, 50);
    Put("high_scores", "three.hsf", Saved(scores.GetFilePath()));

    // Every saved field of the game profile is set away from its default before Save.
    Mirabon::Profile cafe(L"Mira", folder);
    cafe.boughtMachines = {"coffee_black", "soda"};
    cafe.boughtUpgrades = {"roof"};
    cafe.progressFlags = 0x4F;
    cafe.daysCompleted = 12;
    cafe.money = 3456;
    cafe.mood = 0.625f;
    cafe.tipsTotal = 789;
    cafe.lastUpgradeDay = 11;
    cafe.tutorialBits = 0xC3;
    cafe.Save();
    Put("game_profile", "two_machines.prf", Saved(cafe.GetFilePath(cafe.fileName)));
    // Like Ben, this profile is not saved here; its seed is whatever lies at its path after
    // construction.
    Mirabon::Profile fresh(L"Nia", folder);
    Put("game_profile", "new.prf", Saved(fresh.GetFilePath(fresh.fileName)));

    // Stages with differing child counts, an attribute, an unexpected child and an empty element.
    PutText("levels", "two_stages.xml",
            "<levels><stage><level/><level/><level/></stage><stage a=\"1\"><x/></stage>"
            "<empty/></levels>");
}

// One picture record of a texture pack seed.
struct PackRecord {
    std::string name;
    // Index of the page the picture lies on.
    std::uint32_t page;
    // Texture coordinates of the picture's corners, written as four floats in this order.
    float u0, v0, u1, v1;
};

// A texture pack written through the versioned file, as the game's files are.
Bytes TexturePackSeed(std::uint32_t pages, const std::vector<PackRecord>& records) {
    FuzzSupport::Start();
    // The engine path is built with backslashes and turned into a native path only for
    // std::filesystem.
    const std::string name = FuzzSupport::GameFolder() + "\\data\\seed_texture_pack.tpf";
    const fs::path path = Platform::ToNativePath(name);
    fs::create_directories(path.parent_path());
    {
        // The inner scope ends the versioned file after Close, before the bytes are read back.
        GameTools::VersionedFile versioned("GFTPF", 100);
        versioned.Open(name, true);
        FileBinary& file = *versioned.GetFile();
        // The layout written is the page count, the record count, then for each record its name,
        // page and four coordinates.
        file.WriteUInt32(pages);
        file.WriteUInt32(static_cast<std::uint32_t>(records.size()));
        for (const PackRecord& record : records) {
            file.WriteString(record.name);
            file.WriteUInt32(record.page);
            for (float value : {record.u0, record.v0, record.u1, record.v1}) {
                file.WriteFloat(value);
            }
        }
        versioned.Close();
    }
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(path);
    return bytes;
}

void GameFiles() {
    // "door" appears twice on different pages and "Roof" starts with a capital letter, so the
    // reader meets a repeated name and mixed case.
    Put("texture_pack", "two_pages.tpf",
        TexturePackSeed(2, {{"door", 0, 0.25f, 0.5f, 0.5f, 0.75f},
                            {"Roof", 1, 0.0f, 0.0f, 1.0f, 1.0f},
                            {"door", 1, 0.0f, 0.0f, 0.5f, 0.5f}}));
    // One page with no pictures, and next a pack with zero pages, give the two empty edges.
    Put("texture_pack", "no_pictures.tpf", TexturePackSeed(1, {}));
    Put("texture_pack", "empty.tpf", TexturePackSeed(0, {}));
    // Two records with a fractional and a negative float.
    Put("house_upgrades", "two_records.hsu",
        Tools::EncodeHouseUpgrades({{"upgrade_porch", "porch", 100.0f, 50.5f},
                                    {"upgrade_roof_left", "roof_left", -12.25f, 0.0f}}));
    // The same key twice, then a record with an empty second field.
    Put("house_upgrades", "same_key_twice.hsu",
        Tools::EncodeHouseUpgrades({{"upgrade_a", "a", 1.0f, 2.0f},
                                    {"upgrade_a", "b", 3.0f, 4.0f},
                                    {"sign", "", 0.0f, 0.0f}}));
    Put("house_upgrades", "no_records.hsu", Tools::EncodeHouseUpgrades({}));
}

}  // namespace

int main(int argc, char** argv) {
    // Exactly one argument is accepted, the seeds folder. Any other count prints the usage and
    // returns 2.
    if (argc != 2) {
        std::cerr << "usage: fuzz_write_seeds SEEDS_FOLDER\n";
        return 2;
    }
    seeds = argv[1];
    Images();
    Files();
    Formats();
    Sounds();
    Gui();
    Saves();
    GameFiles();
    return 0;
}
