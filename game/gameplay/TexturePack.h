#pragma once
// Small pictures packed into a few texture pages, described by the binary
// file "texture_pack.tpf" in the pack's folder below the data folder. The
// pack makes one shader user per page and, on request, a GUI window that
// shows one packed picture at its natural size (or scaled, or mirrored).
// Every error in the pack's file ends the run.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace QuenzaEngine {
class FileBinary;
class GUIWindow;
class ShaderUser;
}  // namespace QuenzaEngine

namespace Mirabon {

// One packed picture: its page and the page texture coordinates that the
// window's texture coordinates 0 and 1 are mapped to.
struct TexturePackPicture {
    QuenzaEngine::ShaderUser* page = nullptr;
    QuenzaEngine::Vector2 texCoord0;
    QuenzaEngine::Vector2 texCoord1;
};

class TexturePack {
public:
    // The most pages a pack may name: 64 pages of 1024 x 1024 texels hold
    // far more than any pack of pictures, and every page costs its shader.
    static constexpr std::uint32_t kMaxPages = 64;

    // Reads "data\<folder>\texture_pack.tpf" (folder without a trailing
    // backslash) and makes the page shader users, their textures deferred
    // when asked. A missing or malformed file is a fatal error.
    TexturePack(const std::string& folder, bool deferTextures);
    // Deletes the pictures and gives the pages back to the shader manager.
    virtual ~TexturePack();
    TexturePack(const TexturePack&) = delete;
    TexturePack& operator=(const TexturePack&) = delete;

    // A new window (the caller's, removed through the GUI manager) showing
    // the picture of the lower-cased name, at the position in the parent,
    // its natural size times the scale, flipped left to right when
    // mirrored. An unknown name is a fatal error.
    QuenzaEngine::GUIWindow* CreateWindow(const std::string& name, int flags,
                                          const QuenzaEngine::Vector2& position,
                                          const QuenzaEngine::Vector2& scale,
                                          QuenzaEngine::GUIWindow* parent, bool mirrored);

    std::string path;
    std::vector<QuenzaEngine::ShaderUser*> pages;
    std::map<std::string, TexturePackPicture*> pictures;

private:
    // A picture record as read, before its page exists.
    struct Record {
        std::string name;
        std::uint32_t page = 0;
        QuenzaEngine::Vector2 texCoord0;
        QuenzaEngine::Vector2 texCoord1;
    };

    void Read(std::uint32_t& pageCount, std::vector<Record>& records) const;
    void ReadRecords(QuenzaEngine::FileBinary& file, std::uint32_t pageCount,
                     std::vector<Record>& records) const;
    void MakePages(const std::string& folder, std::uint32_t pageCount, bool deferTextures);
    static void RemapTextureCoordinates(QuenzaEngine::GUIWindow& window,
                                        const TexturePackPicture& picture, bool mirrored);
};

}  // namespace Mirabon
