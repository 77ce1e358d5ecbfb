#include "qtwidgets/UiTexts.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>

#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/XmlReader.h"
#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// The widget classes whose texts are not all properties.
enum class TUiKind { Plain, ComboBox, ListWidget, TreeWidget, TableWidget, TabWidget, ToolBox };

constexpr std::pair<std::string_view, TUiKind> kKinds[] = {
    {"QComboBox", TUiKind::ComboBox},     {"QListWidget", TUiKind::ListWidget},
    {"QTreeWidget", TUiKind::TreeWidget}, {"QTableWidget", TUiKind::TableWidget},
    {"QTabWidget", TUiKind::TabWidget},   {"QToolBox", TUiKind::ToolBox},
};

// Designer's page attributes and the texts they are keyed as.
constexpr std::pair<std::string_view, std::string_view> kTabAttributes[] = {
    {"title", kTabText}, {"toolTip", kTabToolTip}, {"whatsThis", kTabWhatsThis}};
constexpr std::pair<std::string_view, std::string_view> kToolBoxAttributes[] = {
    {"label", kToolBoxItemText}, {"toolTip", kToolBoxItemToolTip}};

// A promoted widget names its base class in <customwidgets>; a chain longer than this is
// taken as a loop.
constexpr int kMaxPromotions = 32;

std::string_view NameOf(const TXmlElement& element) {
  return element.Attribute("name").value_or(std::string_view());
}

// A <string> of a <property> or <attribute>: its text, whether uic translates it (it is not
// marked notr="true") and Designer's notes for translators.
struct TUiString {
  std::string_view Name;  // of the property or attribute
  std::string Text;
  bool Translated = true;
  TUiNote Note;
};

// Whether uic translates the text of a <string> or <stringlist>: it is not marked notr="true".
bool IsTranslated(const TXmlElement& text) {
  const std::optional<std::string_view> notr = text.Attribute("notr");
  return !(notr && *notr == "true");
}

// Designer's notes for translators on a <string> or <stringlist>.
TUiNote NoteOf(const TXmlElement& text) {
  return {std::string(text.Attribute("comment").value_or(std::string_view())),
          std::string(text.Attribute("extracomment").value_or(std::string_view()))};
}

std::optional<TUiString> StringOf(const TXmlElement& holder) {
  const std::optional<TXmlElement> string = holder.Child("string");
  if (!string) return std::nullopt;
  return TUiString{NameOf(holder), std::string(string->Text()), IsTranslated(*string),
                   NoteOf(*string)};
}

// A <stringlist> property: the texts of its <string>s, in order. What uic and lupdate make of
// it: notr="true", comment= and extracomment= sit on <stringlist> and hold for every element
// (both ignore them on the <string>s); retranslateUi sets the whole list, each element
// translated on its own with the list's comment, and lupdate gives each a message with the
// list's notes; an empty element is set as QString(), untranslated, and has no message. A
// notr list is set once in setupUi. uic ignores a <stringlist> in an <attribute>.
struct TUiStringList {
  std::string_view Name;  // of the property
  std::vector<std::string_view> Elements;
  bool Translated = true;
  TUiNote Note;
};

std::optional<TUiStringList> StringListOf(const TXmlElement& holder) {
  const std::optional<TXmlElement> list = holder.Child("stringlist");
  if (!list) return std::nullopt;
  TUiStringList result{NameOf(holder), {}, IsTranslated(*list), NoteOf(*list)};
  for (const TXmlElement& element : list->Children()) {
    if (element.Name() == "string") result.Elements.push_back(element.Text());
  }
  return result;
}

// Every string property among `element`'s children, translated or not, in document order;
// objectName, which is no text, apart.
std::vector<TUiString> StringProperties(const TXmlElement& element) {
  std::vector<TUiString> properties;
  for (const TXmlElement& child : element.Children()) {
    if (child.Name() != "property" || NameOf(child) == kObjectNameProperty) continue;
    if (std::optional<TUiString> string = StringOf(child)) properties.push_back(std::move(*string));
  }
  return properties;
}

bool IsTrue(const std::optional<TXmlElement>& flag) { return flag && flag->Text() == "true"; }

std::optional<TUiFont> FontOf(const TXmlElement& element) {
  for (const TXmlElement& child : element.Children()) {
    if (child.Name() != "property" || NameOf(child) != "font") continue;
    const std::optional<TXmlElement> font = child.Child("font");
    if (!font) return std::nullopt;
    TUiFont result;
    if (const std::optional<TXmlElement> family = font->Child("family")) {
      result.Name = family->Text();
    }
    if (const std::optional<TXmlElement> size = font->Child("pointsize")) {
      const std::string_view text = size->Text();
      int points = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), points);
      if (error == std::errc() && end == text.data() + text.size() && points > 0 &&
          points <= std::numeric_limits<std::uint16_t>::max()) {
        result.Size = static_cast<std::uint16_t>(points);
      }
    }
    if (IsTrue(font->Child("bold"))) result.Style.Include(TFontStyle::fsBold);
    if (IsTrue(font->Child("italic"))) result.Style.Include(TFontStyle::fsItalic);
    if (IsTrue(font->Child("underline"))) result.Style.Include(TFontStyle::fsUnderline);
    if (IsTrue(font->Child("strikeout"))) result.Style.Include(TFontStyle::fsStrikeOut);
    return result;
  }
  return std::nullopt;
}

bool IsItemRole(std::string_view name) {
  return std::find(kItemRoles.begin(), kItemRoles.end(), name) != kItemRoles.end();
}

class TUiReader {
 public:
  TUiReader(std::string_view source, const TStrings& names) : FSource(source), FNames(names) {}

  TUiForm Read(const TXmlElement& ui) {
    if (ui.Name() != "ui") throw EUiFormError(FSource, "the root element is not <ui>");
    ReadPromotions(ui);
    const std::optional<TXmlElement> window = ui.Child("widget");
    if (!window) throw EUiFormError(FSource, "the form has no <widget>");
    FForm.Name = NameOf(*window);
    if (FForm.Name.empty()) throw EUiFormError(FSource, "the form's widget has no name");
    Widget(*window, true, TUiKind::Plain, std::nullopt);
    return std::move(FForm);
  }

 private:
  void ReadPromotions(const TXmlElement& ui) {
    const std::optional<TXmlElement> custom = ui.Child("customwidgets");
    if (!custom) return;
    for (const TXmlElement& widget : custom->Children()) {
      const std::optional<TXmlElement> name = widget.Child("class");
      const std::optional<TXmlElement> base = widget.Child("extends");
      if (name && base) {
        FExtends[std::string(name->Text())] = std::string(base->Text());
      }
    }
  }

  TUiKind KindOf(std::string className) const {
    for (int step = 0; step < kMaxPromotions; ++step) {
      for (const auto& [name, kind] : kKinds) {
        if (className == name) return kind;
      }
      const auto base = FExtends.find(className);
      if (base == FExtends.end()) break;
      className = base->second;
    }
    return TUiKind::Plain;
  }

  // A translated string filed under `name` below `prefix`, if that name is enabled.
  void AddNamed(std::string_view prefix, std::string_view name, TUiString&& string,
                const std::optional<TUiFont>& font) {
    if (!string.Translated || !FRules.IsEnabled(FNames, name)) return;
    std::string path = JoinPath(prefix, name);
    if (!string.Note.Comment.empty() || !string.Note.ExtraComment.empty()) {
      FForm.Notes.emplace(path, std::move(string.Note));
    }
    FForm.Texts.push_back({std::move(path), std::move(string.Text), font});
  }

  // Properties in document order, as Designer writes them and uic sets them.
  void Properties(const TXmlElement& element, const std::string& path,
                  const std::optional<TUiFont>& font) {
    for (const TXmlElement& child : element.Children()) {
      if (child.Name() != "property" || NameOf(child) == kObjectNameProperty) continue;
      if (std::optional<TUiString> string = StringOf(child)) {
        AddNamed(path, string->Name, std::move(*string), font);
      } else if (const std::optional<TUiStringList> list = StringListOf(child)) {
        ListElements(*list, path, font);
      }
    }
  }

  // Each element of a string list property is a text of its own, numbered by its position
  // in the list, empty ones included.
  void ListElements(const TUiStringList& list, const std::string& path,
                    const std::optional<TUiFont>& font) {
    for (std::size_t line = 0; line < list.Elements.size(); ++line) {
      if (list.Elements[line].empty()) continue;
      AddNamed(LinePath(path, static_cast<int>(line)), list.Name,
               TUiString{list.Name, std::string(list.Elements[line]), list.Translated, list.Note},
               font);
    }
  }

  void Widget(const TXmlElement& widget, bool isWindow, TUiKind container,
              const std::optional<TUiFont>& containerFont) {
    const std::string_view name = NameOf(widget);
    const std::optional<TUiFont> font = FontOf(widget);
    const TUiKind kind = KindOf(std::string(widget.Attribute("class").value_or("")));
    if (isWindow || IsKeyedName(name)) {
      const std::string path = ObjectPath(isWindow, name);
      Properties(widget, path, font);
      if (container == TUiKind::TabWidget) PageTexts(widget, path, kTabAttributes, containerFont);
      if (container == TUiKind::ToolBox) {
        PageTexts(widget, path, kToolBoxAttributes, containerFont);
      }
      ItemTexts(widget, kind, path, font);
    }
    for (const TXmlElement& child : widget.Children()) Child(child, kind, font);
  }

  void Child(const TXmlElement& child, TUiKind container,
             const std::optional<TUiFont>& containerFont) {
    if (child.Name() == "widget") {
      Widget(child, false, container, containerFont);
    } else if (child.Name() == "layout") {
      Layout(child);
    } else if (child.Name() == "action") {
      Action(child);
    } else if (child.Name() == "actiongroup") {
      for (const TXmlElement& inner : child.Children()) Child(inner, TUiKind::Plain, std::nullopt);
    }
  }

  void Layout(const TXmlElement& layout) {
    for (const TXmlElement& item : layout.Children()) {
      if (item.Name() != "item") continue;
      for (const TXmlElement& child : item.Children()) Child(child, TUiKind::Plain, std::nullopt);
    }
  }

  void Action(const TXmlElement& action) {
    const std::string_view name = NameOf(action);
    if (IsKeyedName(name)) Properties(action, std::string(name), FontOf(action));
  }

  template <std::size_t N>
  void PageTexts(const TXmlElement& page, const std::string& path,
                 const std::pair<std::string_view, std::string_view> (&attributes)[N],
                 const std::optional<TUiFont>& font) {
    for (const TXmlElement& child : page.Children()) {
      if (child.Name() != "attribute") continue;
      for (const auto& [attribute, text] : attributes) {
        if (NameOf(child) != attribute) continue;
        if (std::optional<TUiString> string = StringOf(child)) {
          AddNamed(path, text, std::move(*string), font);
        }
      }
    }
  }

  void ItemTexts(const TXmlElement& widget, TUiKind kind, const std::string& path,
                 const std::optional<TUiFont>& font) {
    switch (kind) {
      case TUiKind::ComboBox:
        ListItems(widget, path, font, true);
        break;
      case TUiKind::ListWidget:
        ListItems(widget, path, font, false);
        break;
      case TUiKind::TreeWidget:
        HeaderItems(widget, "column", path, font);
        TreeItems(widget, path, font);
        break;
      case TUiKind::TableWidget:
        HeaderItems(widget, "column", path, font);
        HeaderItems(widget, "row", path, font);
        TableCells(widget, path, font);
        break;
      default:
        break;
    }
  }

  // The items of a combo box (their texts: uic sets no other role of a combo box item) or of
  // a list widget (every role), each numbered among all items.
  void ListItems(const TXmlElement& widget, const std::string& path,
                 const std::optional<TUiFont>& font, bool textOnly) {
    int index = 0;
    for (const TXmlElement& item : widget.Children()) {
      if (item.Name() != "item") continue;
      const std::string itemPath = ItemPath(path, index++);
      for (TUiString& string : StringProperties(item)) {
        if (textOnly ? string.Name == kItemRoles[0] : IsItemRole(string.Name)) {
          AddNamed(itemPath, string.Name, std::move(string), font);
        }
      }
    }
  }

  // The roles of one item; in a tree item every "text" begins the next column.
  void Roles(const TXmlElement& item, const std::string& prefix, bool columns,
             const std::optional<TUiFont>& font) {
    int column = 0;
    bool textSeen = false;
    for (TUiString& string : StringProperties(item)) {
      if (!IsItemRole(string.Name)) continue;
      if (columns && string.Name == kItemRoles[0]) {
        if (textSeen) ++column;
        textSeen = true;
      }
      const std::string path = columns ? ColumnPath(prefix, column) : prefix;
      AddNamed(path, string.Name, std::move(string), font);
    }
  }

  // Header items: <column> elements as Column0, Column1, ...; <row> elements as Row0, ...
  void HeaderItems(const TXmlElement& widget, std::string_view element, const std::string& path,
                   const std::optional<TUiFont>& font) {
    int index = 0;
    for (const TXmlElement& header : widget.Children()) {
      if (header.Name() != element) continue;
      const std::string prefix = element == "row" ? RowPath(path, index) : ColumnPath(path, index);
      ++index;
      Roles(header, prefix, false, font);
    }
  }

  void TreeItems(const TXmlElement& parent, const std::string& path,
                 const std::optional<TUiFont>& font) {
    int index = 0;
    for (const TXmlElement& item : parent.Children()) {
      if (item.Name() != "item") continue;
      const std::string itemPath = ItemPath(path, index++);
      Roles(item, itemPath, true, font);
      TreeItems(item, itemPath, font);
    }
  }

  void TableCells(const TXmlElement& widget, const std::string& path,
                  const std::optional<TUiFont>& font) {
    for (const TXmlElement& item : widget.Children()) {
      if (item.Name() != "item") continue;
      const std::optional<int> row = Number(item, "row");
      const std::optional<int> column = Number(item, "column");
      if (!row || !column) continue;
      Roles(item, ColumnPath(RowPath(path, *row), *column), false, font);
    }
  }

  std::optional<int> Number(const TXmlElement& element, std::string_view attribute) const {
    const std::optional<std::string_view> text = element.Attribute(attribute);
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < 0) {
      throw EUiFormError(FSource, "line " + std::to_string(element.Line()) + ": the " +
                                      std::string(attribute) + " \"" + std::string(*text) +
                                      "\" is not a number");
    }
    return value;
  }

  std::string_view FSource;
  const TStrings& FNames;
  TQtNameRules FRules;
  std::map<std::string, std::string> FExtends;
  TUiForm FForm;
};

}  // namespace

EUiFormError::EUiFormError(std::string_view source, std::string_view what)
    : Exception(std::string(source) + ": " + std::string(what)) {}

TUiForm ReadUiForm(std::string_view xml, std::string_view source, const TStrings& names) {
  const TXmlDocument document = ReadXml(xml, source);
  return TUiReader(source, names).Read(document.Root());
}

int CaptureUiForm(TvLangFileEdit& file, const TUiForm& form) {
  return CaptureTexts(file, form.Name, form.Texts, TFiledText::Keep);
}

}  // namespace vessa
