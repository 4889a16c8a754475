/*
 * Defines the constructors of the shared texture base: the two source-taking ones wrap the colour
 * and alpha sources, given as Images or file names, in a TextureImage made with the mip-map flag,
 * while the sourceless one leaves the image null.
 */
#include "engine/render/Texture2D.h"

#include "engine/render/Image.h"
#include "engine/render/TextureImage.h"

namespace QuenzaEngine {

Texture2D::Texture2D(const std::string& key, std::unique_ptr<Image> color,
                     std::unique_ptr<Image> alpha, bool mipMapping, bool deferred)
    : key(key),
      image(std::make_unique<TextureImage>(std::move(color), std::move(alpha), mipMapping)),
      deferred(deferred) {}

Texture2D::Texture2D(const std::string& key, const std::string& colorName,
                     const std::string& alphaName, bool mipMapping, bool deferred)
    : key(key),
      image(std::make_unique<TextureImage>(colorName, alphaName, mipMapping)),
      deferred(deferred) {}

Texture2D::Texture2D(const std::string& key, bool deferred) : key(key), deferred(deferred) {}

Texture2D::~Texture2D() = default;

bool Texture2D::UsesMipMapping() const {
    // A texture without an image reports no mip levels.
    return image != nullptr && image->UsesMipMapping();
}

}  // namespace QuenzaEngine
