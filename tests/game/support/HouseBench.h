#pragma once
// The screen bench with the house data (see HouseFolder) written over the
// story data and its resource list loaded: the bench of the house, final
// credits, day results and upgrade shop screens.

#include "tests/game/support/HouseFolder.h"
#include "tests/game/support/ScreenBench.h"

namespace Mirabon::Testing {

class HouseBench : public ScreenBench {
protected:
    HouseBench() {
        moreData = [this](const CafeFolder& folder) { WriteHouseFolder(folder, houseOptions); };
        moreResources = {kHouseResources};
    }

    // Set in the test's constructor to change the data.
    HouseOptions houseOptions{};
};

}  // namespace Mirabon::Testing
