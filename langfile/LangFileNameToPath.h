#pragma once

// Language names and the files that hold them. The one rule of the ".lng" ending: a
// language name ends where ".lng" first occurs in it, and what follows plays no part. Names
// are compared as written, so there only ".lng" itself counts ("russian.LNG" is a name of
// its own); files are found as a file system that ignores letter case would find them, so
// there ".LNG" counts too.

#include <string>
#include <string_view>
#include <vector>

namespace vessa {

// The ending of a language file's name.
inline constexpr std::string_view kLangFileEnding = ".lng";

// Whether ".LNG" and other spellings count as the ending.
enum class TEndingCase : bool { AsWritten, Ignored };

// Where the ending first occurs in `name`, or std::string_view::npos.
std::size_t LangFileEndingAt(std::string_view name,
                             TEndingCase letterCase = TEndingCase::AsWritten);
// The language `name` names: everything before the ending as written ("ukrainian.lng.old"
// gives "ukrainian", "russian.LNG" stays as it is).
std::string_view LanguageOfName(std::string_view name);
// The language's own name in a name that may hold its folder and its file's ending:
// "lang/russian", "lang\\russian.LNG" and "russian" all give "russian". What locale a
// language has depends on this name alone.
std::string_view LanguageStem(std::string_view name);

// The path of the language file for a language name, found as a file system that ignores
// letter case would find it. ".lng" is appended unless the name holds the ending (in any letter
// case); a backslash separates directories like a slash; a name without a directory is in the
// current directory. Directories are kept as written. The file name is the entry of its
// directory spelt exactly so; else, among the entries equal to it without regard to letter
// case, the lower-case spelling, else the first in byte order; else, when none matches, the
// name in lower case, under which a new file is created. With "German.lng" in the current
// directory, "german" and "GERMAN.LNG" give "<cwd>/German.lng"; with none, "<cwd>/german.lng".
std::string LangFileNameToPath(std::string_view languageName);
// The path of the language file to read for a language name: the name spelt as asked when
// the directory has an entry that answers to it, else what LangFileNameToPath gives. A switch
// reads its file without listing the directory when the name is spelt as the file is. The
// file read is the same either way; on a file system that ignores letter case the path then
// keeps the letter case asked for, so a file that is written is named by LangFileNameToPath.
std::string LangFileToRead(std::string_view languageName);

// The languages whose files `directory` holds, in the file system's order: each entry (file
// or directory) that is a language name followed by the ending, as written ("english.lng";
// not "upper.LNG" or "english.lng.bak"), without its ending. Raises EInOutError when the
// directory cannot be listed.
std::vector<std::string> ListLanguageFiles(const std::string& directory);

}  // namespace vessa
