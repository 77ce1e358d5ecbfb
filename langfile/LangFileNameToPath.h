#pragma once

#include <string>
#include <string_view>

namespace vessa {

// The path of the language file for a language name, found as a file system that ignores
// letter case would find it. ".lng" is appended unless it occurs in the name (in any letter
// case); a backslash separates directories like a slash; a name without a directory is in the
// current directory. Directories are kept as written. The file name is the entry of its
// directory spelt exactly so; else, among the entries equal to it without regard to letter
// case, the lower-case spelling, else the first in byte order; else, when none matches, the
// name in lower case, under which a new file is created. With "German.lng" in the current
// directory, "german" and "GERMAN.LNG" give "<cwd>/German.lng"; with none, "<cwd>/german.lng".
std::string LangFileNameToPath(std::string_view languageName);

}  // namespace vessa
