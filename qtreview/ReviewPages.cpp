/*
 * Turns a finished TReview into review.json and one HTML page per language. Each page is built by
 * Page from a navigation bar, a summary, the problem table and one section per window, which holds
 * its picture, an image map and its table of texts. The pages tie together by anchors. A problem
 * row links to its window's heading "window-<name>" and to the text row whose id is the entry key
 * "Window|Path", and each image-map area links to that same row.
 */
#include "qtreview/ReviewPages.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrl>

#include "platform/runtime/Exceptions.h"
#include "qtreview/LayoutReport.h"

namespace vessa {

namespace {

// The key a text's entry has in PO files and tools: the window's key and the path.
QString EntryKey(const std::string& window, const std::string& path) {
  // For window "Form1" and path "Label1.Caption" this gives "Form1|Label1.Caption"; an empty path
  // gives "Form1|".
  return QString::fromStdString(window + "|" + path);
}

// Keeps the check's order of texts and problems; a text with a null rectangle gets no "rect".
QJsonObject WindowJson(const TWindowReview& window) {
  QJsonArray texts;
  for (const TWindowText& text : window.Check.Texts) {
    QJsonObject json{{"path", QString::fromStdString(text.Path)},
                     {"key", EntryKey(window.Check.Window, text.Path)},
                     {"text", QString::fromStdString(text.Text)}};
    if (!text.Rect.isNull()) json["rect"] = RectJson(text.Rect);
    texts.append(json);
  }
  QJsonArray problems;
  for (const TLayoutProblem& problem : window.Check.Problems) {
    problems.append(LayoutProblemJson(problem));
  }
  return QJsonObject{{"window", QString::fromStdString(window.Check.Window)},
                     {"picture", QString::fromStdString(window.Picture)},
                     {"size", QJsonArray{window.Size.width(), window.Size.height()}},
                     {"texts", texts},
                     {"problems", problems}};
}

// Also the "page" field of review.json, so tools and the navigation name the same file, e.g.
// "russian.html".
QString PageName(const TLanguageReview& language) {
  return QString::fromStdString(language.Language) + ".html";
}

QString Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped(); }

// Percent-encodes the key for a fragment link but keeps "|" and "." as they are, so
// "Form1|Label1.Caption" gives "#Form1|Label1.Caption", while a space in a key becomes "%20".
QString Href(const QString& key) {
  return "#" + QString::fromUtf8(QUrl::toPercentEncoding(key, "|."));
}

QString SizeText(const QSize& size) {
  return QString("%1 × %2").arg(size.width()).arg(size.height());
}

constexpr const char* kStyle = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
nav a { margin-right: 1em; }
nav a.current { font-weight: bold; }
h2 { margin-top: 2em; border-bottom: 1px solid #ccc; }
img { border: 1px solid #999; display: block; margin: 0.5em 0; }
table { border-collapse: collapse; margin: 0.5em 0 1em; }
th, td { border: 1px solid #ccc; padding: 0.2em 0.5em; text-align: left; vertical-align: top; }
th { background: #f0f0f0; }
td.clipped { color: #c00; font-weight: bold; }
td.leftover { color: #c60; font-weight: bold; }
tr:target { background: #ffc; }
code { font-size: 0.9em; }
p.summary.bad { color: #c00; }
)";

// The current page is found by address, not by name, and only its link gets the bold "current"
// class.
QString Navigation(const TReview& review, const TLanguageReview& current) {
  QString html = "<nav>";
  for (const TLanguageReview& language : review.Languages) {
    html += QString("<a href=\"%1\"%2>%3</a>")
                .arg(PageName(language).toHtmlEscaped(),
                     &language == &current ? " class=\"current\"" : "", Html(language.Language));
  }
  return html + "</nav>\n";
}

// Area coordinates are left, top, right, bottom edges. QRect::right() is left + width - 1, so one
// is added: x 8 with width 120 gives 8 and 128. A text with a null rectangle gets no area but
// keeps its table row.
QString ImageMap(const TWindowReview& window, const QString& mapName) {
  QString html = QString("<map name=\"%1\">").arg(mapName.toHtmlEscaped());
  for (const TWindowText& text : window.Check.Texts) {
    if (text.Rect.isNull()) continue;
    const QRect& r = text.Rect;
    html +=
        QString("<area shape=\"rect\" coords=\"%1,%2,%3,%4\" href=\"%5\" title=\"%6\">")
            .arg(r.left())
            .arg(r.top())
            .arg(r.right() + 1)
            .arg(r.bottom() + 1)
            .arg(Href(EntryKey(window.Check.Window, text.Path)).toHtmlEscaped(), Html(text.Text));
  }
  return html + "</map>\n";
}

// The six values go through one multi-argument arg call, which substitutes them in a single pass,
// so a "%1" inside a text is not replaced again. The window cell links to WindowSection's heading.
// A problem with an empty path has no text row to link to and shows "(no key)". The size cells
// stay empty for a leftover.
QString ProblemRow(const TLayoutProblem& problem) {
  const QString kind = QString::fromUtf8(LayoutProblemKindName(problem.Kind));
  const QString key = EntryKey(problem.Window, problem.Path);
  const bool clipped = problem.Kind == TLayoutProblemKind::Clipped;
  return QString(
             "<tr><td><a href=\"#window-%1\">%1</a></td><td class=\"%2\">%2</td><td>%3</td>"
             "<td>%4</td><td>%5</td><td>%6</td></tr>\n")
      .arg(Html(problem.Window), kind,
           problem.Path.empty() ? QString("(no key)")
                                : QString("<a href=\"%1\"><code>%2</code></a>")
                                      .arg(Href(key).toHtmlEscaped(), key.toHtmlEscaped()),
           Html(problem.Text), clipped ? SizeText(problem.Needed) : "",
           clipped ? SizeText(problem.Available) : "");
}

// Every problem of the language's windows, first on the page.
QString ProblemTable(const TLanguageReview& language) {
  QString rows;
  for (const TWindowReview& window : language.Windows) {
    for (const TLayoutProblem& problem : window.Check.Problems) rows += ProblemRow(problem);
  }
  // With no problem the page gets no table at all, not even its heading.
  if (rows.isEmpty()) return "";
  return "<table class=\"problems\"><tr><th>Window</th><th>Problem</th><th>Key</th><th>Text</th>"
         "<th>Needed</th><th>Available</th></tr>\n" +
         rows + "</table>\n";
}

// Each row's id is its entry key, the target of the image map's areas and the problem links; the
// tr:target style highlights the row reached. A rectangle shows as "8, 40, 120 × 17".
QString TextTable(const TWindowReview& window) {
  QString html = "<table class=\"texts\"><tr><th>Key</th><th>Text</th><th>Rectangle</th></tr>\n";
  for (const TWindowText& text : window.Check.Texts) {
    const QString key = EntryKey(window.Check.Window, text.Path);
    const QRect& r = text.Rect;
    html +=
        QString("<tr id=\"%1\"><td><code>%1</code></td><td>%2</td><td>%3</td></tr>\n")
            .arg(key.toHtmlEscaped(), Html(text.Text),
                 r.isNull() ? QString("not in the picture")
                            : QString("%1, %2, %3").arg(r.x()).arg(r.y()).arg(SizeText(r.size())));
  }
  return html + "</table>\n";
}

// The usemap names the map that ImageMap writes as "map-" plus the window's key. The src is
// ReviewWindow's relative picture path, such as "russian/Form1.png", so it resolves against the
// directory the page is written into.
QString WindowSection(const TWindowReview& window, const std::string& language) {
  const QString name = QString::fromStdString(window.Check.Window);
  const QString mapName = "map-" + name;
  return QString(
             "<h2 id=\"window-%1\">%1</h2>\n<img src=\"%2\" width=\"%3\" height=\"%4\" alt=\"%5\" "
             "usemap=\"#%6\">\n")
             .arg(name.toHtmlEscaped(), Html(window.Picture))
             .arg(window.Size.width())
             .arg(window.Size.height())
             .arg((name + " in " + QString::fromStdString(language)).toHtmlEscaped(),
                  mapName.toHtmlEscaped()) +
         ImageMap(window, mapName) + TextTable(window);
}

QString Page(const TReview& review, const TLanguageReview& language) {
  std::size_t problems = 0;
  for (const TWindowReview& window : language.Windows) problems += window.Check.Problems.size();
  // The "bad" class, red in kStyle, is set only when a real language has problems; a pseudo
  // language gets a note instead.
  const QString summary =
      QString("<p class=\"summary%1\">%2 problem(s) in %3 window(s).%4</p>\n")
          .arg(problems > 0 && !language.Pseudo ? " bad" : "")
          .arg(problems)
          .arg(language.Windows.size())
          .arg(language.Pseudo ? " A pseudo language: its problems show where the real "
                                 "languages may not fit."
                               : "");
  QString html = QString(
                     "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                     "<title>Review: %1</title>\n<style>%2</style></head>\n<body>\n"
                     "<h1>Review: %1</h1>\n")
                     .arg(Html(language.Language), kStyle);
  html += Navigation(review, language) + summary + ProblemTable(language);
  for (const TWindowReview& window : language.Windows) {
    html += WindowSection(window, language.Language);
  }
  return html + "</body></html>\n";
}

// Truncates any earlier file; a failed open or a short write both raise EFCreateError with the
// path.
void WriteFile(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    throw EFCreateError(path);
  }
}

}  // namespace

QJsonObject ReviewJson(const TReview& review) {
  QJsonArray languages;
  for (const TLanguageReview& language : review.Languages) {
    QJsonArray windows;
    for (const TWindowReview& window : language.Windows) windows.append(WindowJson(window));
    languages.append(QJsonObject{{"language", QString::fromStdString(language.Language)},
                                 {"pseudo", language.Pseudo},
                                 {"page", PageName(language)},
                                 {"windows", windows}});
  }
  return QJsonObject{{"languages", languages}};
}

// review.json is written first, then each page; an error stops the loop and leaves the files
// already written.
void WriteReviewPages(const TReview& review, const std::string& directory) {
  WriteFile(directory + "/" + kReviewJsonName, QJsonDocument(ReviewJson(review)).toJson());
  for (const TLanguageReview& language : review.Languages) {
    WriteFile(directory + "/" + PageName(language).toStdString(), Page(review, language).toUtf8());
  }
}

}  // namespace vessa
