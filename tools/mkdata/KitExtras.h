#pragma once
// The kit's own models and the pictures the windows name directly: the
// panel that pops in, the bars, the bobbing arrow, the dimmed café cover, the
// machine-slot cup, the smile faces, the mouse pictures and the backdrop.

namespace Tools {

class DataSet;
class ResourceList;

void AddKitExtras(DataSet& dataSet, ResourceList& list);

}  // namespace Tools
