#pragma once

#include <string>
#include <string_view>

namespace vessa {

// The path of the language file for a language name: the name lower-cased, with ".lng"
// appended unless ".lng" occurs in it, in the current directory unless it names a directory
// itself. "English" gives "<cwd>/english.lng"; "lang\german" gives "lang/german.lng".
std::string LangFileNameToPath(std::string_view languageName);

}  // namespace vessa
