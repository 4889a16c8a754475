#pragma once
// The café's game-object files from the catalogue: provisions.xml,
// room.xml, customers.xml, character.xml, house\upgrades.xml and the
// levels file (one stage of one level).

namespace Tools {

class DataSet;

void AddGameObjects(DataSet& dataSet);

}  // namespace Tools
