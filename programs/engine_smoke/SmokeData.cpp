#include "programs/engine_smoke/SmokeData.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "engine/graphics/Model.h"
#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ParticleWriter.h"
#include "tools/common/ShaderWriter.h"

namespace Smoke {

namespace {

using Rgb = std::array<std::uint8_t, 3>;

// A picture of cells in a grid, each cell one colour (and one alpha).
Tools::Picture Grid(std::uint32_t columns, std::uint32_t rows, std::uint32_t cell,
                    const std::vector<Rgb>& colours, std::uint8_t alpha = 255) {
    Tools::Picture picture;
    picture.width = columns * cell;
    picture.height = rows * cell;
    picture.channels = 4;
    for (std::uint32_t y = 0; y < picture.height; ++y) {
        for (std::uint32_t x = 0; x < picture.width; ++x) {
            // Rows from the top; the first colours fill the top row of cells.
            const Rgb& c = colours[(y / cell) * columns + x / cell];
            const bool edge = x % cell == 0 || y % cell == 0;
            for (std::uint8_t channel : c) {
                picture.pixels.push_back(edge ? static_cast<std::uint8_t>(channel / 2) : channel);
            }
            picture.pixels.push_back(alpha);
        }
    }
    return picture;
}

// A cube of side 2 around the origin; face k shows cell k of the first three
// columns of a 4 x 2 grid (the top row of cells is v 0.5 to 1, v counting
// from the bottom).
Tools::ModelFile Cube() {
    Tools::ModelFile file;
    file.flags = QuenzaEngine::ModelTriangleList | QuenzaEngine::ModelDepthTest |
                 QuenzaEngine::ModelVisible | QuenzaEngine::ModelSortDescending |
                 QuenzaEngine::ModelStatic;
    // Each face: its normal axis and sign, and two axes along it.
    struct Face {
        int axis;
        float sign;
        int u;
        int v;
    };
    const Face faces[6] = {{2, 1, 0, 1},  {2, -1, 0, 1}, {0, 1, 2, 1},
                           {0, -1, 2, 1}, {1, 1, 0, 2},  {1, -1, 0, 2}};
    for (int k = 0; k < 6; ++k) {
        const float cellLeft = (k % 3) / 4.0f;
        const float cellBottom = k < 3 ? 0.5f : 0.0f;
        const float inset = 0.02f;
        for (int corner = 0; corner < 4; ++corner) {
            const float a = (corner & 1) ? 1.0f : -1.0f;
            const float b = (corner & 2) ? 1.0f : -1.0f;
            Tools::ModelFileVertex vertex;
            vertex.position[faces[k].axis] = faces[k].sign;
            vertex.position[faces[k].u] = a;
            vertex.position[faces[k].v] = b;
            vertex.normal = {0.0f, 0.0f, 0.0f};
            vertex.normal[faces[k].axis] = faces[k].sign;
            vertex.u = cellLeft + inset + (a > 0 ? 0.25f - 2 * inset : 0.0f);
            vertex.v = cellBottom + inset + (b > 0 ? 0.5f - 2 * inset : 0.0f);
            file.vertices.push_back(vertex);
        }
        const std::uint32_t base = static_cast<std::uint32_t>(k * 4);
        for (std::uint32_t index : {0u, 1u, 2u, 2u, 1u, 3u}) {
            file.indices.push_back(base + index);
        }
    }
    file.boxes = {{{-1, -1, -1}, {1, 1, 1}}};
    return file;
}

// Yellow and orange sparks rising from a point, living a second and a half.
Tools::ParticleFile Sparks() {
    Tools::ParticleFile file;
    file.capacity = 64;
    file.gravityOn = 0;
    file.floorOn = 0;
    file.stopKills = 0;
    file.rateKeys.fill(24.0f);
    file.lifeKeys.fill(1.5f);
    file.directionKeys.fill({0.0f, 1.0f, 0.0f});
    file.directionSpreadKeys.fill({0.3f, 0.0f, 0.3f});
    file.colorKeys = {{{1.0f, 0.9f, 0.2f, 1.0f},
                       {1.0f, 0.8f, 0.2f, 1.0f},
                       {1.0f, 0.7f, 0.1f, 1.0f},
                       {1.0f, 0.6f, 0.1f, 1.0f},
                       {1.0f, 0.5f, 0.1f, 1.0f},
                       {1.0f, 0.4f, 0.0f, 1.0f}}};
    file.sizeKeys.fill(0.3f);
    file.speedKeys.fill(0.025f);
    return file;
}

Tools::ShaderFile Textured(const std::string& texture) {
    Tools::ShaderFileStage stage;
    stage.diffuseName = texture;
    Tools::ShaderFile file;
    file.stages = {stage};
    return file;
}

}  // namespace

std::map<std::string, std::vector<std::uint8_t>> MakeSmokeData() {
    std::map<std::string, std::vector<std::uint8_t>> files;
    // Six face colours in the first three columns of a 4 x 2 grid.
    files["smoke_cube.tga"] = Tools::EncodeTGA(Grid(4, 2, 16,
                                                    {{220, 50, 50},
                                                     {50, 190, 70},
                                                     {60, 90, 220},
                                                     {0, 0, 0},
                                                     {230, 200, 40},
                                                     {200, 60, 200},
                                                     {40, 200, 210},
                                                     {0, 0, 0}}),
                                               false, true);
    files["smoke_cube.srf"] = Tools::EncodeShaderFile(Textured("smoke_cube.tga"));
    files["smoke_cube.mdl"] = Tools::EncodeModelFile(Cube());
    files["smoke_sparks.srf"] = Tools::EncodeShaderFile(Tools::ShaderFile{});
    files["smoke_sparks.psf"] = Tools::EncodeParticleFile(Sparks());
    files["smoke_panel.tga"] = Tools::EncodeTGA(Grid(1, 1, 8, {{40, 60, 90}}), false, true);
    // Button states normal, highlighted, pressed, disabled, as a 2 x 2 atlas.
    files["smoke_button.tga"] = Tools::EncodeTGA(
        Grid(2, 2, 16, {{90, 130, 200}, {130, 170, 240}, {50, 80, 150}, {110, 110, 110}}), false,
        true);
    // Check box frames in the check box's order: normal, highlighted and
    // pressed unchecked, the same three checked, then disabled unchecked and
    // checked, 4 x 2.
    files["smoke_check.tga"] = Tools::EncodeTGA(Grid(4, 2, 16,
                                                     {{200, 200, 200},
                                                      {240, 240, 240},
                                                      {160, 160, 160},
                                                      {60, 200, 80},
                                                      {90, 240, 110},
                                                      {40, 150, 60},
                                                      {110, 110, 110},
                                                      {110, 110, 110}}),
                                                false, true);
    files["smoke_track.tga"] = Tools::EncodeTGA(Grid(1, 1, 8, {{30, 30, 40}}), false, true);
    files["smoke_thumb.tga"] = Tools::EncodeTGA(
        Grid(2, 2, 16, {{230, 150, 60}, {250, 190, 90}, {200, 110, 40}, {110, 110, 110}}), false,
        true);
    files["smoke_console.tga"] = Tools::EncodeTGA(Grid(1, 1, 8, {{20, 24, 48}}, 230), false, true);
    return files;
}

bool WriteSmokeData(const std::string& nativeDataFolder) {
    std::filesystem::create_directories(nativeDataFolder);
    for (const auto& [name, bytes] : MakeSmokeData()) {
        std::ofstream out(std::filesystem::path(nativeDataFolder) / name,
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    return true;
}

}  // namespace Smoke
