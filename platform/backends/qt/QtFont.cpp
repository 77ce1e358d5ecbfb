/*
 * Turns a model font's face name, size and style into a QFont. A face name becomes a list of
 * families: the face itself when the Qt font database has it, otherwise the installed faces listed
 * for its kind, then that kind's generic family. The kind comes from a case-insensitive match
 * against a table of known names, else from words in the name. Results are cached per face name in
 * an object owned by the running QGuiApplication and dropped when its font database changes, so
 * FontFamiliesFor needs qGuiApp to exist.
 */
#include "platform/backends/qt/QtFont.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPointer>
#include <array>
#include <string_view>
#include <unordered_map>

namespace vessa {

namespace {

enum class TFaceKind { SansSerif, Serif, Monospace };

struct TKnownFace {
  std::string_view Name;
  TFaceKind Kind;
};

// Matched before any word test: "Times New Roman" contains none of the words, so without its entry
// it would count as sans-serif.
constexpr std::array<TKnownFace, 19> kKnownFaces{{
    {"MS Sans Serif", TFaceKind::SansSerif}, {"Microsoft Sans Serif", TFaceKind::SansSerif},
    {"MS Shell Dlg", TFaceKind::SansSerif},  {"MS Shell Dlg 2", TFaceKind::SansSerif},
    {"Arial", TFaceKind::SansSerif},         {"Tahoma", TFaceKind::SansSerif},
    {"Verdana", TFaceKind::SansSerif},       {"Segoe UI", TFaceKind::SansSerif},
    {"Helvetica", TFaceKind::SansSerif},     {"MS Serif", TFaceKind::Serif},
    {"Times New Roman", TFaceKind::Serif},   {"Times", TFaceKind::Serif},
    {"Georgia", TFaceKind::Serif},           {"Courier New", TFaceKind::Monospace},
    {"Courier", TFaceKind::Monospace},       {"Fixedsys", TFaceKind::Monospace},
    {"Terminal", TFaceKind::Monospace},      {"Lucida Console", TFaceKind::Monospace},
    {"Consolas", TFaceKind::Monospace},
}};

struct TStandIns {
  std::array<const char*, 2> Faces;
  const char* Generic;
};

// Sans-serif is returned after the switch, so it is also the result for a value outside the three
// cases.
const TStandIns& StandInsFor(TFaceKind kind) {
  static const TStandIns kSans{{"Liberation Sans", "DejaVu Sans"}, "sans-serif"};
  static const TStandIns kSerif{{"Liberation Serif", "DejaVu Serif"}, "serif"};
  static const TStandIns kMono{{"Liberation Mono", "DejaVu Sans Mono"}, "monospace"};
  switch (kind) {
    case TFaceKind::Serif:
      return kSerif;
    case TFaceKind::Monospace:
      return kMono;
    case TFaceKind::SansSerif:
      break;
  }
  return kSans;
}

TFaceKind KindOf(const QString& face) {
  for (const TKnownFace& known : kKnownFaces) {
    if (face.compare(QLatin1String(known.Name.data(), static_cast<qsizetype>(known.Name.size())),
                     Qt::CaseInsensitive) == 0) {
      return known.Kind;
    }
  }
  // Example: "DejaVu Sans Mono" is monospace because "Mono" is tested first; "Noto Serif" is
  // serif; "PT Sans Serif" stays sans-serif.
  auto has = [&face](const char* word) { return face.contains(word, Qt::CaseInsensitive); };
  if (has("Mono") || has("Courier") || has("Console")) return TFaceKind::Monospace;
  if (has("Serif") && !has("Sans")) return TFaceKind::Serif;
  return TFaceKind::SansSerif;
}

// Example: an uninstalled "MS Sans Serif" with only DejaVu Sans present gives {"DejaVu Sans",
// "sans-serif"}. The generic name always comes last, so the list is never empty.
QStringList ResolveFamilies(const std::string& faceName) {
  const QString face = QString::fromStdString(faceName);
  if (QFontDatabase::hasFamily(face)) return {face};
  const TStandIns& standIns = StandInsFor(KindOf(face));
  QStringList families;
  for (const char* standIn : standIns.Faces) {
    if (QFontDatabase::hasFamily(standIn)) families << standIn;
  }
  families << standIns.Generic;
  return families;
}

// The families resolved for each face name, kept while the application runs and forgotten
// when its font database changes. Asking the font database whether a family is installed
// goes to fontconfig and takes a good part of a millisecond, while a window asks for the
// same few faces over and over. The cache is a child of the application, so a new
// application starts with an empty one.
class TFamilyCache : public QObject {
 public:
  static TFamilyCache& Instance() {
    // The QPointer turns null once the application deletes its child, so a later application gets
    // a fresh, empty cache.
    static QPointer<TFamilyCache> cache;
    if (cache == nullptr) cache = new TFamilyCache(*qGuiApp);
    return *cache;
  }

  const QStringList& FamiliesFor(const std::string& faceName) {
    auto it = FFamilies.find(faceName);
    // An unknown name is resolved once and stored; repeat requests skip the font database.
    if (it == FFamilies.end()) it = FFamilies.emplace(faceName, ResolveFamilies(faceName)).first;
    return it->second;
  }

 private:
  explicit TFamilyCache(QGuiApplication& application) : QObject(&application) {
    connect(&application, &QGuiApplication::fontDatabaseChanged, this,
            [this] { FFamilies.clear(); });
  }

  std::unordered_map<std::string, QStringList> FFamilies;
};

}  // namespace

QStringList FontFamiliesFor(const std::string& faceName) {
  return TFamilyCache::Instance().FamiliesFor(faceName);
}

QFont WithFontParts(QFont font, const std::string& faceName, int size, TFontStyles style) {
  if (!faceName.empty()) font.setFamilies(FontFamiliesFor(faceName));
  // Size 0 keeps the font's own size; -13, for example, sets a height of 13 pixels.
  if (size > 0) {
    font.setPointSize(size);
  } else if (size < 0) {
    font.setPixelSize(-size);
  }
  // Unlike face and size, all four flags are always written, so a style that lacks one clears it
  // on the passed font.
  font.setBold(style.Contains(TFontStyle::fsBold));
  font.setItalic(style.Contains(TFontStyle::fsItalic));
  font.setUnderline(style.Contains(TFontStyle::fsUnderline));
  font.setStrikeOut(style.Contains(TFontStyle::fsStrikeOut));
  return font;
}

QFont ToQFont(const TFont& font) {
  // A model font always has a face name.
  return WithFontParts(QFont(), font.Name(), font.Size(), font.Style());
}

}  // namespace vessa
