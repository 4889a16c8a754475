#pragma once
// The particle effects and the paths they follow: glitter circling a
// button or a slot, bursts, the cursor's trail and click, steam, the
// customers' good and bad puffs, the house's building dust and the
// level-complete words' rise.

#include <string>

namespace Tools {

class DataSet;
class ResourceList;

// ui/customer_good and ui/customer_bad into the list, files in the folder.
void AddCustomerEffects(DataSet& dataSet, ResourceList& list, const std::string& folder);
// The interface's effects (ui\effects) into the list.
void AddInterfaceEffects(DataSet& dataSet, ResourceList& list);
// game_logic/house/build into the list, files in the folder.
void AddBuildEffect(DataSet& dataSet, ResourceList& list, const std::string& folder);

}  // namespace Tools
