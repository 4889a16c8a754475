#pragma once
// The interface's data: the window descriptions with the kit they are drawn
// with, the introduction comic and the interface's resource lists.

namespace Tools {

class DataSet;

// Adds ui\windows\*.xml, the kit, the comic pictures and the lists
// ui\resources_basic.xml, ui\resources_additional.xml and
// ui\resources_introduction_comics.xml.
void AddUiData(DataSet& dataSet);

}  // namespace Tools
