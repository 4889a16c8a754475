#pragma once
// The café room's data: its background description with the room picture
// and the placeholders of empty machine slots, and the room's objects (the
// distributors, the machines and the clock) in
// game_objects\room_resources.xml; the provisions (ingredients, food
// placements, the done marker) in game_objects\provisions_resources.xml.

namespace Tools {

class DataSet;

void AddRoom(DataSet& dataSet);
void AddProvisions(DataSet& dataSet);

}  // namespace Tools
