#include "qtwidgets/QtTextKeys.h"

#include "vessa/TextKeys.h"

namespace vessa {

namespace {

// The string properties that uic's retranslateUi sets on the widgets and actions of a form,
// then the item roles and page texts (text, toolTip, statusTip and whatsThis are both).
constexpr std::string_view kDefaultNames[] = {
    "+text",        "+title",     "+windowTitle",     "+windowIconText",   "+toolTip",
    "+statusTip",   "+whatsThis", "+placeholderText", "+accessibleName",   "+accessibleDescription",
    "+iconText",    "+prefix",    "+suffix",          "+specialValueText", "+plainText",
    "+html",        "+tabText",   "+tabToolTip",      "+tabWhatsThis",     "+itemText",
    "+itemToolTip",
};

constexpr std::string_view kInnerObjectPrefix = "qt_";

std::string Numbered(std::string_view parentPath, std::string_view word, int index) {
  return JoinPath(parentPath, std::string(word) + std::to_string(index));
}

}  // namespace

std::unique_ptr<TStringList> NewQtPropNames() {
  auto names = std::make_unique<TStringList>();
  for (std::string_view name : kDefaultNames) names->Add(std::string(name));
  return names;
}

bool IsKeyedName(std::string_view objectName) {
  return !objectName.empty() && !objectName.starts_with(kInnerObjectPrefix);
}

std::string ObjectPath(bool isWindow, std::string_view objectName) {
  return isWindow ? std::string() : std::string(objectName);
}

std::string ItemsPath(std::string_view widgetPath) { return JoinPath(widgetPath, kItemsName); }

std::string ItemPath(std::string_view parentPath, int index) {
  return JoinPath(parentPath, CollectionItemName(index));
}

std::string ColumnPath(std::string_view parentPath, int column) {
  return Numbered(parentPath, "Column", column);
}

std::string RowPath(std::string_view parentPath, int row) {
  return Numbered(parentPath, "Row", row);
}

}  // namespace vessa
