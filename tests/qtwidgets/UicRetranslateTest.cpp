// Designer forms of the shapes real programs have, captured as lngtool captures them and
// translated at run time, against what Qt's own tools make of the same forms: lupdate's
// messages (every text it finds is captured, and nothing else) and uic's retranslateUi with a
// translator (attaching in the base language changes nothing, a switch changes exactly the
// texts retranslateUi changes, to the same strings, and switching back restores them all).

#include <QComboBox>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMetaProperty>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBox>
#include <QTranslator>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "qtwidgets/QtLocaliser.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "qtwidgets/XmlReader.h"
#include "tests/qtwidgets/QtTestSupport.h"
#include "ui_AllTexts.h"
#include "ui_RealShapes.h"
#include "ui_StringLists.h"

namespace vessa::qt_test {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The translation both sides use: a shortcut stays a valid one, every other text is marked.
QString Translated(const QString& source) {
  if (source.isEmpty()) return source;
  if (source.startsWith("Ctrl+")) return "Alt+" + source;
  return "«" + source + "»";
}

// Qt's way: retranslateUi asks this translator for every text uic passes to translate().
class TMarkingTranslator : public QTranslator {
 public:
  QString translate(const char*, const char* source, const char*, int) const override {
    return Translated(QString::fromUtf8(source));
  }
  bool isEmpty() const override { return false; }
};

// Every text a window shows, read from the widgets themselves (not through the walk): each
// named object's string, key sequence and string list properties, and the texts of items,
// tabs and tool box pages.
using TSnapshot = std::map<std::string, QString>;

void AddItemRoles(TSnapshot& snapshot, const std::string& prefix,
                  const std::function<QVariant(Qt::ItemDataRole)>& data) {
  for (Qt::ItemDataRole role :
       {Qt::DisplayRole, Qt::ToolTipRole, Qt::StatusTipRole, Qt::WhatsThisRole}) {
    snapshot[prefix + "/" + std::to_string(role)] = data(role).toString();
  }
}

void AddTree(TSnapshot& snapshot, const std::string& prefix, QTreeWidgetItem& item) {
  for (int c = 0; c < item.columnCount(); ++c) {
    AddItemRoles(snapshot, prefix + ":" + std::to_string(c),
                 [&](Qt::ItemDataRole role) { return item.data(c, role); });
  }
  for (int i = 0; i < item.childCount(); ++i) {
    AddTree(snapshot, prefix + "/" + std::to_string(i), *item.child(i));
  }
}

// A property's value when it can hold texts: a string, a key sequence's text, or each element
// of a string list.
void AddValue(TSnapshot& snapshot, const std::string& key, const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QKeySequence:
      snapshot[key] = value.value<QKeySequence>().toString();
      break;
    case QMetaType::QString:
      snapshot[key] = value.toString();
      break;
    case QMetaType::QStringList: {
      const QStringList list = value.toStringList();
      for (qsizetype i = 0; i < list.size(); ++i) snapshot[key + "#" + std::to_string(i)] = list[i];
      break;
    }
    default:
      break;
  }
}

TSnapshot Snapshot(QObject& window) {
  TSnapshot snapshot;
  QList<QObject*> objects = window.findChildren<QObject*>();
  objects.prepend(&window);
  for (QObject* object : objects) {
    const std::string name = object->objectName().toStdString();
    if (name.empty() || name.starts_with("qt_")) continue;
    const QMetaObject& meta = *object->metaObject();
    for (int i = 0; i < meta.propertyCount(); ++i) {
      const QMetaProperty property = meta.property(i);
      AddValue(snapshot, name + "." + property.name(), property.read(object));
    }
    for (const QByteArray& dynamic : object->dynamicPropertyNames()) {
      AddValue(snapshot, name + "." + dynamic.toStdString(), object->property(dynamic));
    }
    if (auto* combo = qobject_cast<QComboBox*>(object)) {
      for (int i = 0; i < combo->count(); ++i) {
        snapshot[name + "#" + std::to_string(i)] = combo->itemText(i);
      }
    } else if (auto* list = qobject_cast<QListWidget*>(object)) {
      for (int i = 0; i < list->count(); ++i) {
        AddItemRoles(snapshot, name + "#" + std::to_string(i),
                     [&](Qt::ItemDataRole role) { return list->item(i)->data(role); });
      }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(object)) {
      AddTree(snapshot, name + "^", *tree->headerItem());
      for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        AddTree(snapshot, name + "#" + std::to_string(i), *tree->topLevelItem(i));
      }
    } else if (auto* table = qobject_cast<QTableWidget*>(object)) {
      auto add = [&](const std::string& prefix, QTableWidgetItem* item) {
        if (item != nullptr) {
          AddItemRoles(snapshot, prefix,
                       [item](Qt::ItemDataRole role) { return item->data(role); });
        }
      };
      for (int c = 0; c < table->columnCount(); ++c) {
        add(name + "^" + std::to_string(c), table->horizontalHeaderItem(c));
      }
      for (int r = 0; r < table->rowCount(); ++r) {
        add(name + "<" + std::to_string(r), table->verticalHeaderItem(r));
        for (int c = 0; c < table->columnCount(); ++c) {
          add(name + "#" + std::to_string(r) + ":" + std::to_string(c), table->item(r, c));
        }
      }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
      for (int i = 0; i < tabs->count(); ++i) {
        const std::string tab = name + "#" + std::to_string(i);
        snapshot[tab + ".text"] = tabs->tabText(i);
        snapshot[tab + ".toolTip"] = tabs->tabToolTip(i);
        snapshot[tab + ".whatsThis"] = tabs->tabWhatsThis(i);
      }
    } else if (auto* box = qobject_cast<QToolBox*>(object)) {
      for (int i = 0; i < box->count(); ++i) {
        snapshot[name + "#" + std::to_string(i) + ".text"] = box->itemText(i);
        snapshot[name + "#" + std::to_string(i) + ".toolTip"] = box->itemToolTip(i);
      }
    }
  }
  return snapshot;
}

// The texts that differ between two snapshots, as "key: a | b", for a readable failure.
std::vector<std::string> Differences(const TSnapshot& a, const TSnapshot& b) {
  std::vector<std::string> differences;
  for (const auto& [key, value] : a) {
    const auto other = b.find(key);
    const QString otherValue = other == b.end() ? QString("(none)") : other->second;
    if (value != otherValue) {
      differences.push_back(key + ": " + value.toStdString() + " | " + otherValue.toStdString());
    }
  }
  for (const auto& [key, value] : b) {
    if (!a.contains(key)) differences.push_back(key + ": (none) | " + value.toStdString());
  }
  return differences;
}

// lupdate's messages of a form, as (source, comment, extracomment).
using TMessage = std::tuple<std::string, std::string, std::string>;

std::multiset<TMessage> LupdateMessages(const std::string& form) {
  const std::string ts = std::string(VESSA_LUPDATE_DIR) + "/" + form + ".ts";
  const std::string text = ReadFile(ts);
  const TXmlDocument document = ReadXml(text, ts);
  std::multiset<TMessage> messages;
  for (const TXmlElement& context : document.Root().Children()) {
    if (context.Name() != "context") continue;
    for (const TXmlElement& message : context.Children()) {
      if (message.Name() != "message") continue;
      auto child = [&message](const char* name) {
        const std::optional<TXmlElement> element = message.Child(name);
        return element ? std::string(element->Text()) : std::string();
      };
      messages.insert({child("source"), child("comment"), child("extracomment")});
    }
  }
  return messages;
}

TUiForm ReadSampleForm(const std::string& form) {
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  const std::string path = std::string(VESSA_UI_SAMPLES_DIR) + "/" + form + ".ui";
  return ReadUiForm(ReadFile(path), path, *names);
}

TEST(UicRetranslateTest, CaptureTakesEveryTextLupdateFindsAndNothingElse) {
  for (const std::string form : {"RealShapes", "AllTexts", "StringLists"}) {
    const TUiForm captured = ReadSampleForm(form);
    // lupdate gives equal texts with equal comments one message.
    std::set<TMessage> ours;
    for (const TUiText& text : captured.Texts) {
      const auto note = captured.Notes.find(text.Path);
      ours.insert({text.Value, note == captured.Notes.end() ? "" : note->second.Comment,
                   note == captured.Notes.end() ? "" : note->second.ExtraComment});
    }
    const std::multiset<TMessage> lupdate = LupdateMessages(form);
    EXPECT_EQ(ours, std::set<TMessage>(lupdate.begin(), lupdate.end())) << form;
  }
}

using UicSwitchTest = QtLocaliserFixture;

// Writes the base language (the form as captured) and a translation of every captured text.
void WriteLanguages(const TUiForm& form, const std::string& base, const std::string& other) {
  TvLangFileEdit baseFile(std::filesystem::absolute(base + ".lng").string(), TvLangFile::NoLoad);
  baseFile.CaptureLocale();
  CaptureUiForm(baseFile, form);
  baseFile.Save();
  TvLangFileEdit otherFile(std::filesystem::absolute(other + ".lng").string(), TvLangFile::NoLoad);
  otherFile.CaptureLocale();
  for (const TUiText& text : form.Texts) {
    otherFile.AddPropStr(otherFile.LastIdent() + 1, form.Name, text.Path,
                         Translated(QString::fromStdString(text.Value)).toStdString(), 0);
  }
  otherFile.Save();
}

template <class Ui>
void ExpectTheSameSwitchAsRetranslateUi(const std::string& form) {
  WriteLanguages(ReadSampleForm(form), "english", "german");
  QMainWindow pristine;
  Ui pristineUi;
  pristineUi.setupUi(&pristine);
  const TSnapshot base = Snapshot(pristine);

  // Attached in its base language, the window is unchanged, text for text.
  QMainWindow ours;
  Ui oursUi;
  oursUi.setupUi(&ours);
  SetLanguage("english");
  new TvQtLocaliser(ours);
  EXPECT_EQ(Differences(Snapshot(ours), base), std::vector<std::string>()) << form;

  // A switch changes what retranslateUi changes, to the same strings.
  QMainWindow theirs;
  Ui theirsUi;
  theirsUi.setupUi(&theirs);
  TMarkingTranslator translator;
  QCoreApplication::installTranslator(&translator);
  theirsUi.retranslateUi(&theirs);
  QCoreApplication::removeTranslator(&translator);
  SetLanguage("german");
  const TSnapshot translated = Snapshot(theirs);
  EXPECT_NE(translated, base) << form;
  EXPECT_EQ(Differences(Snapshot(ours), translated), std::vector<std::string>()) << form;

  // Switching back restores everything.
  SetLanguage("english");
  EXPECT_EQ(Differences(Snapshot(ours), base), std::vector<std::string>()) << form;
}

TEST_F(UicSwitchTest, RealShapesSwitchAsRetranslateUiDoes) {
  ExpectTheSameSwitchAsRetranslateUi<Ui::RealShapes>("RealShapes");
}

TEST_F(UicSwitchTest, EveryKindOfTextSwitchesAsRetranslateUiDoes) {
  ExpectTheSameSwitchAsRetranslateUi<Ui::AllTexts>("AllTexts");
}

// Each element of a custom widget's string list property, as uic translates them one by one;
// an empty element and a list marked notr stay as they are.
TEST_F(UicSwitchTest, StringListsSwitchAsRetranslateUiDoes) {
  ExpectTheSameSwitchAsRetranslateUi<Ui::StringLists>("StringLists");
}

// A list's elements are keyed by their position: an element the file has an entry for but the
// live list (changed in code) no longer has is not added, and one the file has no entry for
// stays as it is; the list's name alone decides whether it takes part.
TEST_F(UicSwitchTest, StringListElementsFollowTheLiveListAndTheEnabledNames) {
  WriteLanguages(ReadSampleForm("StringLists"), "english", "german");
  QMainWindow window;
  Ui::StringLists ui;
  ui.setupUi(&window);
  ui.sizes->setChoices({"Small"});
  ui.units->setChoices({"Metres", "Feet", "Yards"});
  SetLanguage("english");
  auto* localiser = new TvQtLocaliser(window);
  SetLanguage("german");
  EXPECT_EQ(ui.sizes->choices(), QStringList{"«Small»"});
  EXPECT_EQ(ui.units->choices(), (QStringList{"«Metres»", "«Feet»", "Yards"}));
  EXPECT_EQ(ui.sizes->codes(), (QStringList{"S", "M", "L"}));
  SetLanguage("english");
  EXPECT_EQ(ui.units->choices(), (QStringList{"Metres", "Feet", "Yards"}));

  localiser->PropNames().Clear();
  localiser->PropNames().Add("+Hints");
  SetLanguage("german");
  EXPECT_EQ(ui.units->hints(), (QStringList{"«Metric»", "«Imperial»"}));
  EXPECT_EQ(ui.units->choices(), (QStringList{"Metres", "Feet", "Yards"}));
  EXPECT_EQ(ui.sizes->toolTip(), "Pick a size");
}

// The RealShapes form, translated into German by a localiser attached to it.
struct TRealShapesInGerman {
  TRealShapesInGerman() {
    Form.setupUi(&Window);
    SetLanguage("german");
    new TvQtLocaliser(Window);
  }
  QMainWindow Window;
  Ui::RealShapes Form;
};

// Not translated texts stay as they are in every language, and a shortcut takes its
// translation's keys.
TEST_F(UicSwitchTest, UntranslatedTextsSurviveAndShortcutsFollow) {
  WriteLanguages(ReadSampleForm("RealShapes"), "english", "german");
  const TRealShapesInGerman window;
  const Ui::RealShapes& ui = window.Form;
  EXPECT_EQ(ui.pageSize->itemText(0), "512");
  EXPECT_EQ(ui.pageSize->itemText(1), "«Automatic»");
  EXPECT_EQ(ui.pageSize->itemText(2), "65536");
  EXPECT_EQ(ui.encoding->itemText(1), "UTF-16");
  EXPECT_EQ(ui.protocols->item(1)->text(), "μTP");
  EXPECT_EQ(ui.plugins->topLevelItem(0)->text(0), "org.example.a");
  EXPECT_EQ(ui.plugins->topLevelItem(0)->text(1), "«First plug-in»");
  EXPECT_EQ(ui.maxConnections->specialValueText(), "∞");
  EXPECT_EQ(ui.maxConnections->suffix(), "« peers»");
  EXPECT_EQ(ui.refresh->shortcut(), QKeySequence("Alt+Ctrl+R"));
  EXPECT_EQ(ui.actionQuit->shortcut(), QKeySequence("Ctrl+Alt+Q"));
  EXPECT_EQ(ui.welcomePage->subTitle(), "«A few questions first»");
  EXPECT_EQ(ui.progress->format(), "«%p% done»");
  EXPECT_EQ(ui.tabs->tabText(0), "stdout");
  EXPECT_EQ(ui.address->text(), "localhost");
}

// A file written when a combo box's items were one text, a line per item, is still read: an
// item takes its line, and an empty line (an item that was not translated) changes nothing.
TEST_F(UicSwitchTest, ItemTextsFiledAsOneTextAreStillRead) {
  WriteLang("german", {{"RealShapes", "pageSize.Items.Text", "\r\nAutomatisch\r\n\r\nGrößte\r\n"},
                       {"RealShapes", "protocols.Items.Text", "\r\n\r\nBeide"},
                       {"RealShapes", "pageSize.Item3.text", "Am größten"}});
  const TRealShapesInGerman window;
  const Ui::RealShapes& ui = window.Form;
  EXPECT_EQ(ui.pageSize->itemText(0), "512");
  EXPECT_EQ(ui.pageSize->itemText(1), "Automatisch");
  EXPECT_EQ(ui.pageSize->itemText(2), "65536");
  // An item's own entry comes before its line of the old text.
  EXPECT_EQ(ui.pageSize->itemText(3), "Am größten");
  EXPECT_EQ(ui.protocols->item(0)->text(), "TCP");
  EXPECT_EQ(ui.protocols->item(2)->text(), "Beide");
}

}  // namespace
}  // namespace vessa::qt_test
