#pragma once

#include "platform/classes/Strings.h"

namespace vessa {

// Replaces the contents of `List` with the names of the language files in LangDirPath: every
// directory entry that is a language name followed by ".lng" (files and directories alike,
// case-sensitive as the file system is; ListLanguageFiles, langfile/LangFileNameToPath.h),
// without that ending, added with List's own Add in name order (letter
// case ignored, then byte order), so that the order is the same on every file system. A
// LangDirPath that begins with "/" is absolute; any other is relative to the current working
// directory, and an empty one is that directory itself. The working directory is never
// changed. A directory that cannot be listed raises EInOutError with the system's error code
// ("File not found" for a missing one) and leaves List untouched.
void GetLanguages(TStrings& List);

}  // namespace vessa
