/*
 * Builds the interface's data. The windows are added first, because their descriptions ask the kit
 * for pictures, and the kit is written into the basic list only after that. Pictures are sorted
 * into three resource lists, and each list is written out as its own file at the end.
 */
#include "tools/mkdata/UiData.h"

#include "tools/mkdata/Art.h"
#include "tools/mkdata/Characters.h"
#include "tools/mkdata/ComicPictures.h"
#include "tools/mkdata/Effects.h"
#include "tools/mkdata/KitExtras.h"
#include "tools/mkdata/ResourceList.h"
#include "tools/mkdata/UiKit.h"
#include "tools/mkdata/Windows.h"

namespace Tools {

void AddUiData(DataSet& dataSet) {
    UiKit kit;
    AddWindows(dataSet, kit);
    // The kit serves every window, the start-up loading screen first, so it
    // loads at once.
    ResourceList basic("ui");
    kit.Write(dataSet, basic);
    AddKitExtras(dataSet, basic);
    AddCafeCover(dataSet, basic);
    ResourceList comics("ui");
    AddComicPictures(dataSet, comics);
    ResourceList additional("ui");
    AddInterfaceEffects(dataSet, additional);
    AddCharacters(dataSet, additional);
    AddMachinePreviews(dataSet, additional);
    AddList(dataSet, "ui\\resources_basic.xml", basic);
    AddList(dataSet, "ui\\resources_additional.xml", additional);
    AddList(dataSet, "ui\\resources_introduction_comics.xml", comics);
}

}  // namespace Tools
