#pragma once
// The house screen's data: the house's parts packed into the texture pack
// house\textures, their places in house\house_upgrades.hsu, the background
// description that stacks them over the garden, and house\resources.xml
// with the garden picture, the celebration balloons and the building dust.

namespace Tools {

class DataSet;

void AddHouse(DataSet& dataSet);

}  // namespace Tools
