/*
 * Builds the keys under which a Qt window's texts are filed: the default enabled-name list, which
 * object names get keys, object paths, and the numbered segments of items, columns, rows and list
 * elements. OldItemLine maps a per-item key back to its line in an older whole-list text.
 */
#include "qtwidgets/QtTextKeys.h"

#include <charconv>

#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// IsKeyedName skips every object whose name starts with this.
constexpr std::string_view kInnerObjectPrefix = "qt_";
// The name under which files written before items were keyed one by one hold a widget's item
// texts as one text (comboBox.Items.Text).
constexpr std::string_view kOldItemsName = "Items";

// Word and index form one segment, e.g. "Column" and 1 give Column1.
std::string Numbered(std::string_view parentPath, std::string_view word, int index) {
  return JoinPath(parentPath, std::string(word) + std::to_string(index));
}

}  // namespace

std::unique_ptr<TStringList> NewQtPropNames() {
  auto names = std::make_unique<TStringList>();
  names->Add(std::string(kEnabledPrefix) + std::string(kEveryName));
  return names;
}

bool IsKeyedName(std::string_view objectName) {
  return !objectName.empty() && !objectName.starts_with(kInnerObjectPrefix);
}

std::string ObjectPath(bool isWindow, std::string_view objectName) {
  return isWindow ? std::string() : std::string(objectName);
}

std::optional<TItemLine> OldItemLine(std::string_view itemPrefix, std::string_view name) {
  constexpr std::string_view kItem = "Item";
  // Only the text role (kItemRoles[0]) has a line in the old whole-list text.
  if (name != kItemRoles[0]) return std::nullopt;
  const std::string_view item = LastSegment(itemPrefix);
  if (item.size() <= kItem.size() || !item.starts_with(kItem)) return std::nullopt;
  int line = 0;
  const char* digits = item.data() + kItem.size();
  const auto [end, error] = std::from_chars(digits, item.data() + item.size(), line);
  // The digits must fill the rest of the segment, so Item2x is rejected.
  if (error != std::errc() || end != item.data() + item.size()) return std::nullopt;
  const std::string_view widget = itemPrefix.substr(0, itemPrefix.size() - item.size());
  if (widget.empty()) return std::nullopt;  // an item is always below its widget
  return TItemLine{
      JoinPath(JoinPath(widget.substr(0, widget.size() - 1), kOldItemsName), kStringListText),
      line};
}

std::string ItemPath(std::string_view parentPath, int index) {
  return JoinPath(parentPath, CollectionItemName(index));
}

std::string ColumnPath(std::string_view parentPath, int column) {
  return Numbered(parentPath, "Column", column);
}

std::string RowPath(std::string_view parentPath, int row) {
  return Numbered(parentPath, "Row", row);
}

std::string LinePath(std::string_view parentPath, int line) {
  return Numbered(parentPath, "Line", line);
}

}  // namespace vessa
