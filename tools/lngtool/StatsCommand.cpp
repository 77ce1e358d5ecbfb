#include "tools/lngtool/StatsCommand.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>

#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

struct TStats {
  int Entries = 0;       // in the base
  int Translated = 0;    // present, with a text other than the base's
  int Untranslated = 0;  // present, with the base's text
  int Missing = 0;       // in the base only
  int Extra = 0;         // in this file only
};

TStats Count(const TvLangFile& base, const TLangCatalog& baseCatalog, const TvLangFile& file) {
  const TLangCatalog catalog(file);
  TStats stats;
  stats.Entries = static_cast<int>(baseCatalog.Entries().size());
  for (const TLangCatalog::TEntry& entry : baseCatalog.Entries()) {
    const TLangCatalog::TEntry* other = catalog.Find(entry.Key);
    if (other == nullptr) {
      ++stats.Missing;
    } else if (file.Idents(other->Position).Str == base.Idents(entry.Position).Str) {
      ++stats.Untranslated;
    } else {
      ++stats.Translated;
    }
  }
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    if (baseCatalog.Find(entry.Key) == nullptr) ++stats.Extra;
  }
  return stats;
}

std::string Percent(const TStats& stats) {
  if (stats.Entries == 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * stats.Translated / stats.Entries);
  return text;
}

}  // namespace

void TStatsCommand::Declare(CLI::App& app) {
  app.add_option("base", FBase, "The base language file")->required();
  app.add_option("files", FOthers, "The language files to measure against it")->required();
  app.footer(
      "Columns: entries of the base; translated (a text other than the base's); untranslated "
      "(the base's text); missing (in the base only); extra (in the file only); percent "
      "translated of the base's entries. Entries are matched by \"Form|Property.Path\", or by "
      "\"#<identifier>\" for messages.");
}

int TStatsCommand::Run(TToolOutput& output) {
  const auto base = LoadLangFile(FBase);
  const TLangCatalog baseCatalog(*base);
  std::size_t width = 4;
  for (const std::string& other : FOthers) width = std::max(width, other.size());
  std::ostream& out = output.Out;
  out << std::left << std::setw(static_cast<int>(width)) << "File" << std::right
      << "  Entries  Translated  Untranslated  Missing  Extra  Percent\n";
  for (const std::string& path : FOthers) {
    const auto file = LoadLangFile(path);
    const TStats stats = Count(*base, baseCatalog, *file);
    out << std::left << std::setw(static_cast<int>(width)) << path << std::right << "  "
        << std::setw(7) << stats.Entries << "  " << std::setw(10) << stats.Translated << "  "
        << std::setw(12) << stats.Untranslated << "  " << std::setw(7) << stats.Missing << "  "
        << std::setw(5) << stats.Extra << "  " << std::setw(7) << Percent(stats) << "\n";
  }
  return ExitOk;
}

}  // namespace vessa::lngtool
