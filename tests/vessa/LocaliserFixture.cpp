/*
 * Writes language files for tests through the language-file editor and brings the localiser's
 * world up and down in a fixed order. The constructor enters the temporary directory before the
 * framework and the localiser module start, so both see its language files. The destructor ends
 * them in reverse, then restores FormatSettings, which a language's locale block may have changed.
 */
#include "tests/vessa/LocaliserFixture.h"

#include <cstdlib>
#include <fstream>

#include "langfile/LangFileEdit.h"
#include "platform/formstore/FormReader.h"

namespace vessa::vessa_test {

void WriteLangFile(const std::string& fileName, const TLangContent& content) {
  TvLangFileEdit file(std::filesystem::absolute(fileName).string(), TvLangFile::NoLoad);
  file.CaptureLocale();
  file.Header().CurrencyString = content.CurrencyString;
  for (const TFontEntry& font : content.Fonts) file.AddFont(font.Name, font.Size, font.Style);
  for (const TMessageEntry& message : content.Messages) {
    file.InsertIdent(message.Ident, message.Str, 0);
  }
  for (const TTextEntry& text : content.Texts) {
    // Each text takes the identifier after the last one in the file, so the texts follow the
    // messages inserted above.
    file.AddPropStr(file.LastIdent() + 1, text.Comp, text.Path, text.Str, text.Font);
  }
  file.Save();
}

void WriteBrokenFile(const std::string& fileName) {
  std::ofstream(fileName, std::ios::binary | std::ios::trunc) << "This is no language file";
}

LocaliserFixture::LocaliserFixture() {
  FWorkingDirectory.emplace(FTempDir.Path());
  FFramework.emplace();
  RegisterTestComponents();
  FLocaliser.emplace();
  // Cleared last, so a test's log starts without what start-up recorded.
  EventLog().clear();
}

LocaliserFixture::~LocaliserFixture() {
  FLocaliser.reset();
  FFramework.reset();
  FWorkingDirectory.reset();
  FormatSettings = FSavedSettings;
}

TComponentPtr<TTestForm> LocaliserFixture::LoadForm(std::string_view text) {
  TComponentPtr<TTestForm> form(new TTestForm(nullptr));
  ReadForm(*form, text, "test form");
  return form;
}

TComponentPtr<TTestForm> LocaliserFixture::NewForm(const std::string& name) {
  TComponentPtr<TTestForm> form(new TTestForm(nullptr));
  form->SetName(name);
  return form;
}

}  // namespace vessa::vessa_test
