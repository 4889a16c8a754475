#pragma once
// The pictures of the introduction comic and the café cover the game's
// screens share, with their resource lists' entries.

#include <vector>

#include "tools/mkdata/FlatModels.h"
#include "tools/mkdata/People.h"

namespace Tools {

class DataSet;
class ResourceList;
struct ComicPart;

// A person a frame of the comic shows: the box round the whole figure
// (the waving arm and the hair too) and the box round the head, in page
// units, y up.
struct ComicFigure {
    Person person;
    Rect body;
    Rect head;
};

// The people the frame given shows, where it stands on the page.
std::vector<ComicFigure> ComicFigures(const ComicPart& frame);

// Every picture of the comic, into the comics list.
void AddComicPictures(DataSet& dataSet, ResourceList& comics);
// The full-screen café picture "ui/comics/introduction/background" (a JPEG
// of 1024 x 768 in a 1024 x 1024 picture), into the list given.
void AddCafeCover(DataSet& dataSet, ResourceList& list);

}  // namespace Tools
