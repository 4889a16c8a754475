#pragma once
// The picture readers as a texture uses them: the header alone, then the
// whole picture, through the file manager.

#include <string>

#include "FuzzSupport.h"
#include "engine/render/Image.h"

namespace FuzzSupport {

inline void ReadPicture(const std::string& name, const std::uint8_t* data, std::size_t size) {
    FromDiskAndPack(name, data, size, [&] {
        QuenzaEngine::Image header;
        header.Load("data\\" + name, false);
        QuenzaEngine::Image image;
        image.Load("data\\" + name, true);
    });
}

}  // namespace FuzzSupport
