#pragma once
// Puts drawn pictures and flat models into the data set and their resource
// lists: a PNG (with alpha) or a JPEG pair (colour and opacity) per picture,
// a model file with its shader description beside it per model.

#include <string>

#include "tools/common/ImageWriters.h"
#include "tools/common/ModelWriter.h"
#include "tools/common/ParticleWriter.h"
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

// Adds a model that only marks a point or an area (its box is what the game
// reads): a still quad of the rectangle drawing "point.png" of its folder,
// which is added once per folder (a transparent pixel block).
void AddMarker(DataSet& dataSet, ResourceList& list, const std::string& name,
               const std::string& path, float x, float y, float w = 1, float h = 1);

// Adds the particle system at the data path (extension .qep) with a shader
// description beside it that draws the texture (a file beside it) added up,
// and the system to the list.
void AddParticles(DataSet& dataSet, ResourceList& list, const std::string& name,
                  const std::string& path, const ParticleFile& particles,
                  const std::string& texture);

// Adds the list's text at the data path.
void AddList(DataSet& dataSet, const std::string& path, const ResourceList& list);

// The path with its extension replaced.
std::string WithExtension(const std::string& path, const std::string& extension);

}  // namespace Tools
