#pragma once

// The translatable texts of a Qt Designer form (.ui file), under exactly the keys that the
// run-time walk of the uic-compiled window uses (qtwidgets/QtTextKeys.h), and their capture
// into a language file. Needs no Qt: lngtool reads forms with expat (qtwidgets/XmlReader.h).
//
// A text is every <string> of a <property> or <attribute> that uic translates: every one not
// marked notr="true", objectName apart, and every non-empty element of a <stringlist>
// property not marked notr="true". Designer's comment= (which tells equal texts apart) and
// extracomment= (a note for translators) go with it as its note; a list's go with each of its
// elements. Fonts come from the
// font properties of the form: a text takes the font of the object that holds it (the
// widget or action whose property it is; for item texts the item view; for tab and tool box
// texts the tab widget or tool box), or none when that object sets no font. A font sets
// only what the form sets: a missing family gives an empty face name and a missing point
// size the size 0, and the run time leaves those as the widget has them.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/classes/Strings.h"
#include "platform/runtime/Exceptions.h"
#include "vessa/Capture.h"

namespace vessa {

class TvLangFileEdit;

// A text of the form and its font are what capture files (vessa/Capture.h): the path within
// the form (label.text, comboBox.Item0.text), the value and the font; the font's Name is the
// family.
using TUiFont = TCapturedFont;
using TUiText = TCapturedText;

// Designer's notes on a text, for translators: its comment= and its extracomment=.
struct TUiNote {
  std::string Comment;
  std::string ExtraComment;
};

struct TUiForm {
  std::string Name;  // the top-level widget's objectName: the component key of its texts
  std::vector<TUiText> Texts;
  std::map<std::string, TUiNote> Notes;  // by path, the texts that carry notes
};

// A file that is XML but not a Designer form: "<source>: <what is wrong>".
class EUiFormError : public Exception {
 public:
  EUiFormError(std::string_view source, std::string_view what);
};

// The translatable texts of the Designer form `xml`, read from `source`, whose last path
// segment is enabled in `names` (TQtNameRules; NewQtPropNames enables every name), in
// document order: each object's properties, then its item or page texts.
// Needs no started localiser module. Raises EXmlError and EUiFormError.
TUiForm ReadUiForm(std::string_view xml, std::string_view source, const TStrings& names);

// Files the form's texts in `file` by CaptureTexts (vessa/Capture.h), keeping the texts
// already filed under (form name, path): a new non-empty text gets the next identifier
// (LastIdent + 1) and its font's number in the font table. Gives the number of texts added.
// Raises ENoFreeIdent when the identifiers up to 65535 do not suffice and EZeroByteText for
// a text holding a zero byte, changing nothing.
int CaptureUiForm(TvLangFileEdit& file, const TUiForm& form);

}  // namespace vessa
