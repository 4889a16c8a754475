// mkdata: draws, models, voices and writes the game's sample data set.
//
//   mkdata --fonts FOLDER --font-table FILE [--licence NAME=FILE]... GAME_FOLDER
//   mkdata --fonts FOLDER --font-table FILE [--licence NAME=FILE]... --loose FOLDER
//   mkdata --program-resources SOURCE_FILE
//
// The first form writes GAME_FOLDER/data (the packs and the loose files),
// GAME_FOLDER/registry.ini and GAME_FOLDER/manifest.txt; the second writes
// every data file unpacked. FOLDER holds the fonts mkfont built from the
// table. The output depends on nothing but the inputs: no time stamps, fixed
// seeds. The third form writes the C++ source of the program's icon and cursor.

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Error.h"
#include "tools/mkdata/Backdrops.h"
#include "tools/mkdata/CafeRoom.h"
#include "tools/mkdata/Customers.h"
#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/Fonts.h"
#include "tools/mkdata/GameObjects.h"
#include "tools/mkdata/House.h"
#include "tools/mkdata/Identity.h"
#include "tools/mkdata/Output.h"
#include "tools/mkdata/ProgramResources.h"
#include "tools/mkdata/Sounds.h"
#include "tools/mkdata/SourceFiles.h"
#include "tools/mkdata/Texts.h"
#include "tools/mkdata/UiData.h"

namespace {

struct Arguments {
    std::string fonts;
    std::string fontTable;
    std::vector<std::pair<std::string, std::string>> licences;
    std::string output;
    bool loose = false;
};

// The installed languages: the first is the installer's.
const std::vector<std::string> kLanguages = {"en", "ru"};

bool Parse(int argc, char** argv, Arguments& arguments) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--fonts" && hasValue) {
            arguments.fonts = argv[++i];
        } else if (arg == "--font-table" && hasValue) {
            arguments.fontTable = argv[++i];
        } else if (arg == "--licence" && hasValue) {
            const std::string value = argv[++i];
            const std::size_t equals = value.find('=');
            if (equals == std::string::npos || equals == 0) {
                return false;
            }
            arguments.licences.emplace_back(value.substr(0, equals), value.substr(equals + 1));
        } else if (arg == "--loose" && hasValue && arguments.output.empty()) {
            arguments.loose = true;
            arguments.output = argv[++i];
        } else if (!arg.empty() && arg[0] != '-' && arguments.output.empty()) {
            arguments.output = arg;
        } else {
            return false;
        }
    }
    return !arguments.output.empty() && !arguments.fonts.empty() && !arguments.fontTable.empty();
}

Tools::DataSet MakeDataSet(const Arguments& arguments) {
    Tools::DataSet dataSet;
    Tools::AddIdentity(dataSet, kLanguages.front());
    Tools::AddLicences(dataSet, arguments.licences);
    Tools::AddFonts(dataSet, Tools::ParseFontTable(Tools::ReadSourceText(arguments.fontTable)),
                    arguments.fonts, kLanguages);
    Tools::AddTexts(dataSet, {{"en", &Tools::EnglishTexts()}, {"ru", &Tools::RussianTexts()}});
    Tools::AddUiData(dataSet);
    Tools::AddMenuBackground(dataSet);
    Tools::AddGameObjects(dataSet);
    Tools::AddRoom(dataSet);
    Tools::AddProvisions(dataSet);
    Tools::AddCustomers(dataSet);
    Tools::AddHouse(dataSet);
    Tools::AddFinalBackground(dataSet);
    Tools::AddFixedPictures(dataSet);
    Tools::AddSounds(dataSet);
    Tools::AddMusic(dataSet);
    return dataSet;
}

}  // namespace

int WriteProgramResources(const char* path) {
    const std::string text = Tools::MakeProgramResourcesSource();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::fprintf(stderr, "mkdata: cannot write %s\n", path);
        return 1;
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--program-resources") {
        return WriteProgramResources(argv[2]);
    }
    Arguments arguments;
    if (!Parse(argc, argv, arguments)) {
        std::fprintf(stderr,
                     "usage: mkdata --fonts FOLDER --font-table FILE [--licence NAME=FILE]... "
                     "(GAME_FOLDER | --loose FOLDER)\n");
        return 2;
    }
    try {
        const Tools::DataSet dataSet = MakeDataSet(arguments);
        if (arguments.loose) {
            Tools::WriteLooseFolder(dataSet, arguments.output);
        } else {
            Tools::WriteGameFolder(dataSet, arguments.output);
        }
        std::printf("mkdata: %zu files written to %s\n", dataSet.GetFiles().size(),
                    arguments.output.c_str());
        return 0;
    } catch (const QuenzaEngine::Error& error) {
        std::fprintf(stderr, "mkdata: %s\n", error.GetText().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mkdata: %s\n", error.what());
    }
    return 1;
}
