#pragma once
// The full-screen backgrounds besides the café and the house: the menu
// background behind every screen (a basic layer loaded at once and a
// drifting additional layer) and the final screen's evening street.

namespace Tools {

class DataSet;

// ui\background\background.xml with its two resource lists.
void AddMenuBackground(DataSet& dataSet);
// final\background.xml with final\resources.xml.
void AddFinalBackground(DataSet& dataSet);
// The pictures opened by their paths: the maker's and the publisher's
// logos, the game cursor and the console's backdrop.
void AddFixedPictures(DataSet& dataSet);

}  // namespace Tools
