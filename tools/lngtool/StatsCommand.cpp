// lngtool stats: how far each language is translated, against a base language.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tools/lngtool/Commands.h"
#include "tools/lngtool/LangCatalog.h"
#include "tools/lngtool/PoFile.h"
#include "tools/lngtool/PoText.h"
#include "tools/lngtool/TextCodec.h"
#include "tools/lngtool/ToolFiles.h"

namespace vessa::lngtool {

namespace {

struct TStats {
  int Entries = 0;           // in the base
  int Translated = 0;        // a language file: a text other than the base's; a PO file: a msgstr
                             // that is neither empty nor fuzzy, even one equal to the msgid
  int Same = 0;              // present with the base's text (in a PO file: of the translated)
  std::optional<int> Fuzzy;  // PO files only
  std::optional<int> Untranslated;  // PO files only: an empty msgstr
  int Missing = 0;                  // in the base only
  int Extra = 0;                    // in this file only
};

// The counts gettext's `msgfmt --statistics` gives, over every message of a PO file.
struct TPoFigures {
  int Translated = 0;
  int Fuzzy = 0;
  int Untranslated = 0;
};

TStats CountLangFile(const TvLangFile& base, const TLangCatalog& baseCatalog,
                     const TvLangFile& file) {
  const TLangCatalog catalog(file);
  TStats stats;
  stats.Entries = static_cast<int>(baseCatalog.Entries().size());
  for (const TLangCatalog::TEntry& entry : baseCatalog.Entries()) {
    const TLangCatalog::TEntry* other = catalog.Find(entry.Key);
    if (other == nullptr) {
      ++stats.Missing;
    } else if (file.Idents(other->Position).Str == base.Idents(entry.Position).Str) {
      ++stats.Same;
    } else {
      ++stats.Translated;
    }
  }
  for (const TLangCatalog::TEntry& entry : catalog.Entries()) {
    if (baseCatalog.Find(entry.Key) == nullptr) ++stats.Extra;
  }
  return stats;
}

TStats CountPoFile(const TvLangFile& base, const TLangCatalog& baseCatalog,
                   const std::vector<TPoMessage>& messages) {
  const TTextCodec utf8;
  TStats stats;
  stats.Entries = static_cast<int>(baseCatalog.Entries().size());
  stats.Fuzzy = 0;
  stats.Untranslated = 0;
  std::vector<bool> seen(baseCatalog.Entries().size(), false);
  for (const TPoMessage& message : messages) {
    const TLangCatalog::TEntry* entry =
        message.HasContext ? baseCatalog.Find(message.Context) : nullptr;
    const auto index = entry ? static_cast<std::size_t>(entry - baseCatalog.Entries().data()) : 0;
    if (entry == nullptr || seen[index]) {
      ++stats.Extra;
      continue;
    }
    seen[index] = true;
    if (message.Str.empty()) {
      ++*stats.Untranslated;
    } else if (message.Fuzzy) {
      ++*stats.Fuzzy;
    } else {
      ++stats.Translated;
      if (ToPoMessage(base.Idents(entry->Position).Str, utf8) == message.Str) ++stats.Same;
    }
  }
  stats.Missing = static_cast<int>(std::count(seen.begin(), seen.end(), false));
  return stats;
}

TPoFigures CountAsMsgfmt(const std::vector<TPoMessage>& messages) {
  TPoFigures figures;
  for (const TPoMessage& message : messages) {
    if (message.Str.empty()) {
      ++figures.Untranslated;
    } else if (message.Fuzzy) {
      ++figures.Fuzzy;
    } else {
      ++figures.Translated;
    }
  }
  return figures;
}

std::string Counted(int count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// The sentence `msgfmt --statistics` writes, in its words.
std::string MsgfmtSentence(const TPoFigures& figures) {
  std::string text = Counted(figures.Translated, "translated message", "translated messages");
  if (figures.Fuzzy > 0) {
    text += ", " + Counted(figures.Fuzzy, "fuzzy translation", "fuzzy translations");
  }
  if (figures.Untranslated > 0) {
    text += ", " + Counted(figures.Untranslated, "untranslated message", "untranslated messages");
  }
  return text + ".";
}

std::string Percent(const TStats& stats) {
  if (stats.Entries == 0) return "-";
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%%", 100.0 * stats.Translated / stats.Entries);
  return text;
}

std::string Optional(const std::optional<int>& count) {
  return count ? std::to_string(*count) : "-";
}

// Whether the file at `path`, whose bytes are `bytes`, is a PO file: a language file is
// known by its first bytes, so a pipe (/dev/fd/63) is read as what it holds.
bool IsPoFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (LooksLikeLanguageFile(text)) return false;
  const std::string extension = std::filesystem::path(path).extension().string();
  return extension == ".po" || extension == ".pot" || LooksLikePoFile(text);
}

struct TStatsOptions {
  std::string Base;
  std::vector<std::string> Others;
};

void Declare(CLI::App& app, TStatsOptions& options) {
  app.add_option("base", options.Base, "The base language file")->required();
  app.add_option("files", options.Others,
                 "The language files (.lng) and PO files (.po) to measure against it")
      ->required();
  app.footer(
      "Columns: entries of the base; translated; same (the base's text); fuzzy and "
      "untranslated (an empty msgstr), for PO files; missing (in the base only); extra (in the "
      "file only); percent translated of the base's entries. In a language file an entry is "
      "translated when its text differs from the base's: the file cannot tell a text confirmed "
      "as it stands (\"OK\" in many languages) from one never translated, so those are counted "
      "as same. In a PO file an entry is translated when its msgstr is neither empty nor fuzzy, "
      "even when it equals the msgid; same then counts those among the translated. For each PO "
      "file the figures of 'msgfmt --statistics' follow the table. Entries are matched by "
      "\"Form|Property.Path\", or by \"#<identifier>\" for messages.");
}

int Run(const TStatsOptions& options, TToolOutput& output) {
  const auto base = LoadLangFile(options.Base);
  const TLangCatalog baseCatalog(*base);
  // Every file is read before the table starts, so that a file that cannot be read leaves
  // no half table behind its message.
  std::vector<TStats> rows;
  std::vector<std::string> poSentences;
  for (const std::string& path : options.Others) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    if (IsPoFile(path, bytes)) {
      std::vector<std::string> warnings;
      const std::vector<TPoMessage> messages = TPoFile::FromBytes(path, bytes, warnings).Messages();
      for (const std::string& warning : warnings) output.Err << "warning: " << warning << "\n";
      rows.push_back(CountPoFile(*base, baseCatalog, messages));
      poSentences.push_back(path + ": " + MsgfmtSentence(CountAsMsgfmt(messages)));
    } else {
      rows.push_back(CountLangFile(*base, baseCatalog, *LoadLangBytes(path, bytes)));
    }
  }
  std::size_t width = 4;
  for (const std::string& other : options.Others) width = std::max(width, other.size());
  std::ostream& out = output.Out;
  out << std::left << std::setw(static_cast<int>(width)) << "File" << std::right
      << "  Entries  Translated  Same  Fuzzy  Untranslated  Missing  Extra  Percent\n";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TStats& stats = rows[i];
    out << std::left << std::setw(static_cast<int>(width)) << options.Others[i] << std::right
        << "  " << std::setw(7) << stats.Entries << "  " << std::setw(10) << stats.Translated
        << "  " << std::setw(4) << stats.Same << "  " << std::setw(5) << Optional(stats.Fuzzy)
        << "  " << std::setw(12) << Optional(stats.Untranslated) << "  " << std::setw(7)
        << stats.Missing << "  " << std::setw(5) << stats.Extra << "  " << std::setw(7)
        << Percent(stats) << "\n";
  }
  for (const std::string& sentence : poSentences) out << sentence << "\n";
  return ExitOk;
}

}  // namespace

const TSubcommand kStatsCommand{
    "stats", "Show how complete the translation of each language file is, against a base file",
    MakeCommand<TStatsOptions, Declare, Run>};

}  // namespace vessa::lngtool
