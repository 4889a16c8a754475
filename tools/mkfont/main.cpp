// mkfont: rasterises a TrueType font into the engine's bitmap font file and
// its two pictures.
//
//   mkfont [--monospace] [--chars RANGES] [--fill RRGGBB] [--outline WIDTH RRGGBB]
//          FONT.ttf PIXEL_SIZE OUTPUT
//
// writes OUTPUT.fnt, OUTPUT_diffuse.tga and OUTPUT_opacity.tga. RANGES lists
// hexadecimal codes and ranges ("20-7E,A0-FF"); without it the font holds
// ASCII, Latin-1, Latin Extended-A, Cyrillic and the code pages 1250, 1251
// and 1252. --fill colours the glyphs (white without it); --outline draws an
// outline WIDTH pixels wide (1 to 8) in its colour around them. The glyph cell height in pixels is
// printed: drawn at that size in GUI units on a screen as wide as the GUI range, the text is
// unscaled.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/ImageWriters.h"
#include "tools/mkfont/CharacterRanges.h"
#include "tools/mkfont/FontBuilder.h"
#include "tools/mkfont/FontFileWriter.h"

namespace {

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write \"" + path + "\"");
    }
}

int Usage() {
    std::fprintf(stderr,
                 "usage: mkfont [--monospace] [--chars RANGES] [--fill RRGGBB] "
                 "[--outline WIDTH RRGGBB] FONT.ttf PIXEL_SIZE OUTPUT\n");
    return 2;
}

// A colour written as six hexadecimal digits.
Tools::Rgb ParseColour(const std::string& text) {
    if (text.size() != 6 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::runtime_error("bad colour \"" + text + "\": expected RRGGBB");
    }
    const unsigned long value = std::stoul(text, nullptr, 16);
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::uint32_t ParseOutlineWidth(const std::string& text) {
    if (text.size() != 1 || text[0] < '1' || text[0] > '8') {
        throw std::runtime_error("bad outline width \"" + text + "\": expected 1 to 8");
    }
    return static_cast<std::uint32_t>(text[0] - '0');
}

}  // namespace

int main(int argc, char** argv) {
    try {
        Tools::FontBuildOptions options;
        std::string ranges;
        std::vector<std::string> positional;
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--monospace") {
                options.monospace = true;
            } else if (arg == "--chars" && i + 1 < argc) {
                ranges = argv[++i];
            } else if (arg == "--fill" && i + 1 < argc) {
                options.fill = ParseColour(argv[++i]);
            } else if (arg == "--outline" && i + 2 < argc) {
                options.outlineWidth = ParseOutlineWidth(argv[++i]);
                options.outlineColour = ParseColour(argv[++i]);
            } else if (!arg.empty() && arg[0] == '-') {
                return Usage();
            } else {
                positional.push_back(arg);
            }
        }
        if (positional.size() != 3) {
            return Usage();
        }
        options.fontPath = positional[0];
        const std::string& size = positional[1];
        const unsigned long pixels =
            size.find_first_not_of("0123456789") == std::string::npos && size.size() <= 3
                ? std::stoul(size)
                : 0;
        if (pixels < 4 || pixels > 256) {
            std::fprintf(stderr, "mkfont: the pixel size must be 4 to 256\n");
            return 2;
        }
        options.pixelSize = static_cast<std::uint32_t>(pixels);
        options.characters =
            ranges.empty() ? Tools::DefaultCharacters() : Tools::ParseCharacterRanges(ranges);

        const Tools::BuiltFont font = Tools::BuildFont(options);
        const std::string& output = positional[2];
        WriteFile(output + ".fnt", Tools::EncodeFontFile(font.glyphs));
        WriteFile(output + "_diffuse.tga", Tools::EncodeTGA(font.diffuse, true, false));
        WriteFile(output + "_opacity.tga", Tools::EncodeTGA(font.opacity, true, false));
        for (const char32_t code : font.missing) {
            std::fprintf(stderr, "mkfont: warning: the font has no glyph for U+%04X\n",
                         static_cast<unsigned>(code));
        }
        std::printf("%s.fnt: %zu glyphs, cell height %u px, picture %u x %u\n", output.c_str(),
                    font.glyphs.size(), font.cellHeight, font.opacity.width, font.opacity.height);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkfont: %s\n", error.what());
        return 1;
    }
}
