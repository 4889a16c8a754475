/*
 * Adds the files naming the publisher and product: publisher.xml on the disk, registry.ini in the
 * game folder, and every licence text read from its native source path.
 */
#include "tools/mkdata/Identity.h"

#include "tools/mkdata/DataSet.h"
#include "tools/mkdata/SourceFiles.h"

namespace Tools {

void AddIdentity(DataSet& dataSet, const std::string& language) {
    dataSet.AddLoose(DataPlace::Disk, "publisher.xml", "publisher xml", "GameLoaderBase",
                     "<publisher name=\"" + std::string(kPublisherName) + "\"/>\n");
    // A single line naming the key SOFTWARE\publisher\title, then "\Language = " and the language
    // passed in.
    dataSet.AddLoose(DataPlace::Game, "registry.ini", "machine registry", "Registry",
                     "SOFTWARE\\" + std::string(kPublisherName) + "\\" + kProductTitle +
                         "\\Language = " + language + "\n");
}

void AddLicences(DataSet& dataSet,
                 const std::vector<std::pair<std::string, std::string>>& licences) {
    for (const auto& [name, source] : licences) {
        DataFile file{"licences\\" + name, "licence", "none", DataPlace::Disk,
                      ReadSourceFile(source)};
        dataSet.Add(std::move(file));
    }
}

}  // namespace Tools
