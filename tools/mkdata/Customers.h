#pragma once
// The café's customers: a picture per customer kind, a place model per
// customer place (60 frames of stepping up to the counter), the order
// balloon with its item places, the mood face and its ring, and the
// customers' good and bad effects, in game_objects\customers_resources.xml.

#include <string>

namespace Tools {

class Canvas;
class DataSet;

// The customer kind of the name drawn in 100 x 130 units (y down).
void DrawCustomer(Canvas& canvas, const std::string& kind);

void AddCustomers(DataSet& dataSet);

}  // namespace Tools
