#pragma once
// The story's portraits and speech balloons, and the shop's machine
// previews: the portrait slots (where a portrait stands), a picture of each
// character in each pose, the balloon of each shape at its text area, and a
// picture of every machine upgrade, all in ui\resources_additional.xml.

namespace Tools {

class DataSet;
class ResourceList;

void AddCharacters(DataSet& dataSet, ResourceList& list);
void AddMachinePreviews(DataSet& dataSet, ResourceList& list);

}  // namespace Tools
