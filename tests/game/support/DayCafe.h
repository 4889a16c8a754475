#pragma once
// A café for whole working days: the lesson's stands (the crackers and the
// jellies of the first day, the coffee cups), two cakes and a jelly cup made
// by hand, the coffee the coffee machine makes, the dustbin, three kinds of
// customer (one only comes for coffee), four customer places, the room's
// picture with the coffee machine's placeholder, and the wall clock.
//
//     DayDriver day(DayCafe::Tables(), DayCafe::Layout());

#include "tests/game/support/CafeObjectsFolder.h"

namespace Mirabon::Testing {

class DayCafe {
public:
    // The resource lists WriteRoom makes, besides CafeObjectsFolder::kLists.
    static const std::vector<std::string> kLists;

    static CafeTables Tables();
    static CafeObjectsLayout Layout();
    // The room's background (a wall and the coffee placeholder) and the
    // clock of `clockFrames` face frames, with their resource lists.
    static void WriteRoom(const CafeFolder& folder, unsigned clockFrames = 12);
};

}  // namespace Mirabon::Testing
