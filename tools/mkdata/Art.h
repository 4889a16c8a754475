#pragma once
// Puts drawn pictures and flat models into the data set and their resource
// lists: a PNG (with alpha) or a JPEG pair (colour and opacity) per picture,
// a model file with its shader description beside it per model.

#include <string>

#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/mkdata/ResourceList.h"

namespace Tools {

class Canvas;
class DataSet;

// Adds the picture as a PNG at the data path.
void AddPng(DataSet& dataSet, const std::string& path, const Picture& picture);
// Adds the canvas as a JPEG at the data path (its colour only).
void AddJpeg(DataSet& dataSet, const std::string& path, const Canvas& canvas, int quality = 90);

// Adds the canvas as a PNG at the data path and a shader user of it to the list.
void AddPictureShader(DataSet& dataSet, ResourceList& list, const std::string& name,
                      const std::string& path, const Canvas& canvas,
                      const ShaderFrames& frames = {});

// Adds the model at the data path (extension .qem) with a shader description
// beside it (.srf) that draws the texture (a file name beside the model,
// blended by its alpha), and the model to the list.
void AddModel(DataSet& dataSet, ResourceList& list, const std::string& name,
              const std::string& path, const ModelFile& model, const std::string& texture,
              const ShaderFrames& frames = {});

// Adds the list's text at the data path.
void AddList(DataSet& dataSet, const std::string& path, const ResourceList& list);

// The path with its extension replaced.
std::string WithExtension(const std::string& path, const std::string& extension);

}  // namespace Tools
