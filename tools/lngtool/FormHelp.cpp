/*
 * Holds the fixed help texts that the commands print as their help footer. One text describes the
 * JSON form, which export writes and build reads back; the other describes the PO conventions of
 * export-po and import-po.
 */
#include "tools/lngtool/FormHelp.h"

namespace vessa::lngtool {

// Printed as written after export's options. It lists the JSON keys in order and the {"hex": ...}
// form for texts that do not convert.
const char* const kJsonFormHelp =
    "JSON form: {\"Format\": \"lngtool-json 1\", \"Codepage\" (only with --codepage), "
    "\"Header\" (Magic, Version, the locale block, ExtraNames, ExtraValues, ExtraWord, "
    "ExtraByte, HeaderEndByte), \"FontSectionByte\", \"Fonts\" [{Name, Size, Style}], "
    "\"NameList\", \"Props\" [{Component, Paths [{Path, Ident}]}], \"Idents\" [{Ident, Font, "
    "Str}] in file order}.\n"
    "Texts are UTF-8 strings. A text whose bytes are not valid UTF-8 (or, with --codepage, "
    "do not convert) is {\"hex\": \"C0FF\"}: its bytes in hexadecimal, kept as they are. "
    "String offsets are not kept; the writer lays the string pool out anew.";

// Printed as written after export-po's options. It describes the msgctxt keys, the comment lines
// that ExportPoCommand.cpp writes, such as ident, name, font and also, and the X-Lng header
// fields.
const char* const kPoFormHelp =
    "PO form: one message per identifier table entry. msgctxt is \"Form|Property.Path\" for "
    "an entry the property index names (the first pair when several do; the others follow in "
    "'#. also:' comments), \"#<identifier>\" for a message no index entry names. msgid is the "
    "base text, msgstr the translation; a text with printf markers is flagged c-format, a "
    "program message whose base text is an ICU MessageFormat pattern icu-message-format. "
    "Extracted comments give '#. ident: N', a program message's name ('#. name: ConfirmExit') "
    "and note from --messages, a Designer form's comment ('#. disambiguation: verb') and "
    "extracomment from --forms, and the base's font, '#. font: Name,Size,Style' "
    "(style: regular, or bold, italic, underline, strikeout and 0xNN for the bits 4 to 7, "
    "joined by '+'). A translator's comment '# font: Name,Size,Style' or '# font: none' sets "
    "the translation's font; '# translation: empty' marks a translation left empty on "
    "purpose, which an empty msgstr alone does not say. Texts whose line breaks are all CR LF "
    "show them as plain line breaks. Header: Language, Project-Id-Version and the other fields "
    "gettext expects, no "
    "Plural-Forms (there are no plural forms); X-Accelerator-Marker: &; X-Lng-Locale holds the "
    "locale block as JSON (as in the JSON form's Header), X-Lng-Codepage the code page of "
    "--codepage.";

}  // namespace vessa::lngtool
