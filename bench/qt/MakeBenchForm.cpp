// Writes one of the Qt Widgets benchmark's Designer forms and its Russian translation source:
//
//   vessa_make_bench_form <shape> <count> <form.ui> <russian.ts>
//
// Shapes (the form's class is named after the shape and count: Widgets1000, MainWindow):
//   widgets      a main window of <count> widgets of the kinds real forms hold, in turn:
//                labels and buttons with tool tips, check boxes, combo boxes and lists of
//                three items, trees with a two-column header and two items, tab widgets of
//                two tabs, group boxes holding a radio button; fifty to a tab page of a
//                central tab widget, in grids of five columns; and a menu bar of one action
//                (text and tool tip) for every eight widgets, twelve to a menu
//   mainwindow   an application's main window, about 300 texts: six menus of twelve actions
//                (text, tool tip, status tip), a tool bar, a splitter with a tree of ten
//                items and a tab widget of three pages
//   preferences  a preferences dialog, about 160 texts: a tab widget of four pages, each two
//                group boxes of six rows (a label and a check box, combo box or spin box)
//   options      an options dialog, about 350 texts: a list of ten sections beside a stacked
//                widget of ten pages, each a group box of eight rows with tool tips
//
// Every text is a <string> the form translates; its translation is "Перевод: " and the text,
// the rule by which the benchmark also writes its language files.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

namespace {

class TFormWriter {
 public:
  explicit TFormWriter(std::string name) : FName(std::move(name)) {}

  // A translated text: its <string> element; the text is entered in the translation.
  std::string Text(const std::string& text) {
    FSources.insert(text);
    return "<string>" + text + "</string>";
  }
  std::string Property(const char* name, const std::string& text) {
    return "<property name=\"" + std::string(name) + "\">" + Text(text) + "</property>\n";
  }
  std::string Item(const std::string& text) {
    return "<item>" + Property("text", text) + "</item>\n";
  }
  // A new object name for a widget of `kind`, and a text unique to it.
  std::string Name(const char* kind) { return kind + std::to_string(++FObjects); }
  std::string Unique(const std::string& text) { return text + " " + std::to_string(FObjects); }

  std::string Widget(const char* cls, const std::string& name, const std::string& body) {
    return "<widget class=\"" + std::string(cls) + "\" name=\"" + name + "\">\n" + body +
           "</widget>\n";
  }

  // One widget of the `index`th kind, its texts unique to it.
  std::string KindWidget(int index) {
    switch (index % 8) {
      case 0: {
        const std::string name = Name("label");
        return Widget("QLabel", name,
                      Property("text", Unique("Label")) + Property("toolTip", Unique("Label tip")));
      }
      case 1: {
        const std::string name = Name("button");
        return Widget(
            "QPushButton", name,
            Property("text", Unique("Button")) + Property("toolTip", Unique("Button tip")));
      }
      case 2: {
        const std::string name = Name("check");
        return Widget("QCheckBox", name, Property("text", Unique("Option")));
      }
      case 3: {
        const std::string name = Name("combo");
        return Widget("QComboBox", name,
                      Item(Unique("First choice")) + Item(Unique("Second choice")) +
                          Item(Unique("Third choice")));
      }
      case 4: {
        const std::string name = Name("list");
        return Widget("QListWidget", name,
                      Item(Unique("List item one")) + Item(Unique("List item two")) +
                          Item(Unique("List item three")));
      }
      case 5: {
        const std::string name = Name("tree");
        return Widget("QTreeWidget", name,
                      "<column>" + Property("text", Unique("Name")) + "</column>\n<column>" +
                          Property("text", Unique("Value")) + "</column>\n<item>" +
                          Property("text", Unique("Tree item one")) +
                          Property("text", Unique("Tree value one")) + "</item>\n<item>" +
                          Property("text", Unique("Tree item two")) +
                          Property("text", Unique("Tree value two")) + "</item>\n");
      }
      case 6: {
        const std::string name = Name("tabs");
        std::string pages;
        for (const char* title : {"General", "Advanced"}) {
          pages += Widget("QWidget", Name("tabPage"),
                          "<attribute name=\"title\">" + Text(Unique(title)) + "</attribute>\n");
        }
        return Widget("QTabWidget", name, pages);
      }
      default: {
        const std::string name = Name("group");
        return Widget(
            "QGroupBox", name,
            Property("title", Unique("Group")) + "<layout class=\"QVBoxLayout\" name=\"" +
                Name("groupLayout") + "\">\n<item>" +
                Widget("QRadioButton", Name("radio"), Property("text", Unique("Choice"))) +
                "</item>\n</layout>\n");
      }
    }
  }

  // A grid of the widgets `from` to `to` (not included), `columns` to a row.
  std::string Grid(int from, int to, int columns) {
    std::string items;
    for (int i = from; i < to; ++i) {
      const int at = i - from;
      items += "<item row=\"" + std::to_string(at / columns) + "\" column=\"" +
               std::to_string(at % columns) + "\">\n" + KindWidget(i) + "</item>\n";
    }
    return "<layout class=\"QGridLayout\" name=\"" + Name("grid") + "\">\n" + items + "</layout>\n";
  }

  // A form row: a label and an editor of the `index`th kind (check box, combo box, spin box).
  std::string Row(int row, int index, bool tips) {
    std::string label = Property("text", Unique("Setting") + ":");
    if (tips) label += Property("toolTip", Unique("What the setting does"));
    std::string editor;
    switch (index % 3) {
      case 0:
        editor = Widget("QCheckBox", Name("check"), Property("text", Unique("Enabled")));
        break;
      case 1:
        editor = Widget("QComboBox", Name("combo"),
                        Item(Unique("Never")) + Item(Unique("Sometimes")) + Item(Unique("Always")));
        break;
      default:
        editor = Widget("QSpinBox", Name("spin"), Property("suffix", Unique(" items")));
    }
    return "<item row=\"" + std::to_string(row) + "\" column=\"0\">\n" +
           Widget("QLabel", Name("label"), label) + "</item>\n<item row=\"" + std::to_string(row) +
           "\" column=\"1\">\n" + editor + "</item>\n";
  }

  std::string Group(int rows, bool tips) {
    std::string body = Property("title", Unique("Settings group"));
    body += "<layout class=\"QGridLayout\" name=\"" + Name("groupGrid") + "\">\n";
    for (int row = 0; row < rows; ++row) body += Row(row, row, tips);
    body += "</layout>\n";
    return Widget("QGroupBox", Name("group"), body);
  }

  // A menu bar of `menus` menus of `actions` actions each, and the actions themselves.
  std::string MenuBar(int menus, int actions, bool statusTips, std::string& declared) {
    std::string bar;
    for (int m = 0; m < menus; ++m) {
      std::string menu = Property("title", Unique("Menu"));
      for (int a = 0; a < actions; ++a) {
        const std::string action = Name("action");
        menu += "<addaction name=\"" + action + "\"/>\n";
        std::string body =
            Property("text", Unique("Action")) + Property("toolTip", Unique("Does it"));
        if (statusTips) body += Property("statusTip", Unique("Does it, as the status bar says"));
        declared += "<action name=\"" + action + "\">\n" + body + "</action>\n";
      }
      const std::string menuName = Name("menu");
      bar += Widget("QMenu", menuName, menu);
      FMenus += "<addaction name=\"" + menuName + "\"/>\n";
    }
    return "<widget class=\"QMenuBar\" name=\"menubar\">\n" + bar + FMenus + "</widget>\n";
  }

  std::string Document(const char* cls, const std::string& title, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n<class>" + FName +
           "</class>\n<widget class=\"" + cls + "\" name=\"" + FName + "\">\n" +
           Property("windowTitle", title) + body +
           "</widget>\n<resources/>\n<connections/>\n</ui>\n";
  }

  std::string Translation() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" "
           "language=\"ru\">\n<context>\n<name>"
        << FName << "</name>\n";
    for (const std::string& source : FSources) {
      out << "<message><source>" << source << "</source><translation>Перевод: " << source
          << "</translation></message>\n";
    }
    out << "</context>\n</TS>\n";
    return out.str();
  }

 private:
  std::string FName;
  int FObjects = 0;
  std::set<std::string> FSources;
  std::string FMenus;
};

std::string WidgetsForm(TFormWriter& form, int count) {
  constexpr int kPerPage = 50;
  std::string pages;
  for (int from = 0; from < count; from += kPerPage) {
    pages +=
        form.Widget("QWidget", form.Name("page"),
                    "<attribute name=\"title\">" + form.Text(form.Unique("Page")) +
                        "</attribute>\n" + form.Grid(from, std::min(count, from + kPerPage), 5));
  }
  std::string actions;
  const int actionCount = std::max(1, count / 8);
  const std::string bar = form.MenuBar((actionCount + 11) / 12, 12, false, actions);
  const std::string central =
      form.Widget("QWidget", "centralwidget",
                  "<layout class=\"QVBoxLayout\" name=\"centralLayout\">\n<item>\n" +
                      form.Widget("QTabWidget", "pages", pages) + "</item>\n</layout>\n");
  return form.Document("QMainWindow", "Benchmark", central + bar + actions);
}

std::string MainWindowForm(TFormWriter& form) {
  std::string actions;
  const std::string bar = form.MenuBar(6, 12, true, actions);
  std::string tree = "<column>" + form.Property("text", "Name") + "</column>\n<column>" +
                     form.Property("text", "Size") + "</column>\n<column>" +
                     form.Property("text", "Modified") + "</column>\n";
  for (int i = 0; i < 10; ++i)
    tree += "<item>" + form.Property("text", form.Unique("Folder")) + "</item>\n";
  std::string tabs;
  for (int page = 0; page < 3; ++page) {
    std::string grid = "<layout class=\"QGridLayout\" name=\"" + form.Name("pageGrid") + "\">\n";
    for (int row = 0; row < 4; ++row) grid += form.Row(row, row, true);
    grid += "</layout>\n";
    tabs += form.Widget(
        "QWidget", form.Name("tab"),
        "<attribute name=\"title\">" + form.Text(form.Unique("View")) + "</attribute>\n" + grid);
  }
  const std::string central = form.Widget(
      "QWidget", "centralwidget",
      "<layout class=\"QVBoxLayout\" name=\"centralLayout\">\n<item>\n" +
          form.Widget("QSplitter", "splitter",
                      "<property name=\"orientation\"><enum>Qt::Horizontal</enum></property>\n" +
                          form.Widget("QTreeWidget", "folders", tree) +
                          form.Widget("QTabWidget", "views", tabs)) +
          "</item>\n</layout>\n");
  const std::string toolbar =
      form.Widget("QToolBar", "toolBar",
                  form.Property("windowTitle", "Main tool bar") +
                      "<attribute name=\"toolBarArea\"><enum>TopToolBarArea</enum></attribute>\n"
                      "<attribute name=\"toolBarBreak\"><bool>false</bool></attribute>\n"
                      "<addaction name=\"action2\"/>\n<addaction name=\"action3\"/>\n");
  const std::string status = "<widget class=\"QStatusBar\" name=\"statusbar\"/>\n";
  return form.Document("QMainWindow", "Application", central + bar + toolbar + status + actions);
}

std::string PreferencesForm(TFormWriter& form) {
  std::string pages;
  for (int page = 0; page < 4; ++page) {
    pages += form.Widget("QWidget", form.Name("page"),
                         "<attribute name=\"title\">" + form.Text(form.Unique("Section")) +
                             "</attribute>\n<layout class=\"QVBoxLayout\" name=\"" +
                             form.Name("pageLayout") + "\">\n<item>\n" + form.Group(6, false) +
                             "</item>\n<item>\n" + form.Group(6, false) + "</item>\n</layout>\n");
  }
  const std::string body = "<layout class=\"QVBoxLayout\" name=\"dialogLayout\">\n<item>\n" +
                           form.Widget("QTabWidget", "sections", pages) +
                           "</item>\n<item>\n<widget class=\"QDialogButtonBox\" "
                           "name=\"buttons\"/>\n</item>\n</layout>\n";
  return form.Document("QDialog", "Preferences", body);
}

std::string OptionsForm(TFormWriter& form) {
  std::string sections;
  std::string pages;
  for (int page = 0; page < 10; ++page) {
    sections += form.Item(form.Unique("Section"));
    pages += form.Widget("QWidget", form.Name("page"),
                         "<layout class=\"QVBoxLayout\" name=\"" + form.Name("pageLayout") +
                             "\">\n<item>\n" + form.Group(8, true) + "</item>\n</layout>\n");
  }
  const std::string body = "<layout class=\"QHBoxLayout\" name=\"dialogLayout\">\n<item>\n" +
                           form.Widget("QListWidget", "sectionList", sections) +
                           "</item>\n<item>\n" + form.Widget("QStackedWidget", "pages", pages) +
                           "</item>\n</layout>\n";
  return form.Document("QDialog", "Options", body);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: vessa_make_bench_form <shape> <count> <form.ui> <russian.ts>\n";
    return 2;
  }
  const std::string shape = argv[1];
  const int count = std::atoi(argv[2]);
  std::string name;
  if (shape == "widgets") name = "Widgets" + std::to_string(count);
  if (shape == "mainwindow") name = "MainWindow";
  if (shape == "preferences") name = "Preferences";
  if (shape == "options") name = "Options";
  if (name.empty()) {
    std::cerr << "unknown shape " << shape << "\n";
    return 2;
  }
  TFormWriter form(name);
  std::string ui;
  if (shape == "widgets") ui = WidgetsForm(form, count);
  if (shape == "mainwindow") ui = MainWindowForm(form);
  if (shape == "preferences") ui = PreferencesForm(form);
  if (shape == "options") ui = OptionsForm(form);
  std::ofstream(argv[3], std::ios::trunc) << ui;
  std::ofstream(argv[4], std::ios::trunc) << form.Translation();
  return 0;
}
