#pragma once
// The pictures of the introduction comic and the café cover the game's
// screens share, with their resource lists' entries.

namespace Tools {

class DataSet;
class ResourceList;

// Every picture of the comic, into the comics list.
void AddComicPictures(DataSet& dataSet, ResourceList& comics);
// The full-screen café picture "ui/comics/introduction/background" (a JPEG
// of 1024 x 768 in a 1024 x 1024 picture), into the list given.
void AddCafeCover(DataSet& dataSet, ResourceList& list);

}  // namespace Tools
