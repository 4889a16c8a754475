#pragma once
// The files that name the game and its maker: the publisher file, the
// registry stand-in's machine file and the licences of the fonts it ships.

#include <string>
#include <utility>
#include <vector>

namespace Tools {

class DataSet;

// The maker's name: the publisher, the registry key and the save folder.
inline constexpr const char* kPublisherName = "Corvel Games";
// The product's title in the registry key.
inline constexpr const char* kProductTitle = "Mirabon";

// Adds data\publisher.xml and the game folder's registry.ini, which names the
// installer's language.
void AddIdentity(DataSet& dataSet, const std::string& language);

// Adds each licence text, given as (file name, native path of its source),
// below data\licences\.
void AddLicences(DataSet& dataSet,
                 const std::vector<std::pair<std::string, std::string>>& licences);

}  // namespace Tools
