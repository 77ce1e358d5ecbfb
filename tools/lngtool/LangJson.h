#pragma once

// The JSON form of a language file: every field the file holds, so that building the JSON
// of a file the writer produced gives the same bytes again.
//
//   {"Format": "lngtool-json 1",
//    "Codepage": "windows-1251",            only when the texts were converted
//    "Header": {"Magic": "LF", "Version": "2.00", "CurrencyString": "$",
//               "CurrencyFormat": 0, ..., "ShortMonthNames": ["Jan", ...], ...,
//               "ExtraNames": [...7], "ExtraValues": [...7], "ExtraWord": 0,
//               "ExtraByte": 0, "HeaderEndByte": 0},
//    "FontSectionByte": 0,
//    "Fonts": [{"Name": "Arial", "Size": 10, "Style": 1}],      font number n is item n-1
//    "NameList": ["..."],
//    "Props": [{"Component": "Form1", "Paths": [{"Path": "Button1.Caption", "Ident": 1}]}],
//    "Idents": [{"Ident": 1, "Font": 0, "Str": "OK"}]}          in file order
//
// Texts are JSON strings in UTF-8. A text whose bytes are not valid UTF-8 (or, with a code
// page, do not convert and back unchanged) is the object {"hex": "C0FF"}, its bytes in
// hexadecimal, kept as they are in both directions. One-byte fields (the separators) are
// texts of one byte. String offsets are not kept: the writer lays the pool out anew.

#include <nlohmann/json.hpp>
#include <string>

#include "langfile/LangFile.h"
#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/TextCodec.h"

namespace vessa::lngtool {

using TJson = nlohmann::ordered_json;

// The value of "Format" that marks this form.
inline constexpr const char* kLangJsonFormat = "lngtool-json 1";

TJson LangFileToJson(const TvLangFile& file, const TTextCodec& codec);
// Fills `file`, which is new and empty, from `json`. Raises ELngTool (exit 1) naming the
// JSON path of the first value that does not fit the format, for example
// "$.Idents[3].Font: 70000 is above 65535".
void LangFileFromJson(const TJson& json, TLangDocument& file, const TTextCodec& codec);

// The locale block alone (the header fields that become FormatSettings), as in "Header".
TJson LocaleToJson(const TvLangHeader& header, const TTextCodec& codec);
// Sets the locale block of `header` from `json`; `where` starts the path in messages.
void LocaleFromJson(const TJson& json, TvLangHeader& header, const TTextCodec& codec,
                    const std::string& where);

}  // namespace vessa::lngtool
