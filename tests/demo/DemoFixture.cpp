/*
 * Test helpers that check the demo against the language files the build made, plus a fixture that
 * runs the program in a scratch working directory. ReadBuiltLangFile loads a built file from
 * bytes. ExpectFormsShow walks its property index and compares each stored string with what TextAt
 * reads off Form1 or AboutBox. The fixture swaps into a temporary working directory on
 * construction and restores it, and the global format settings, on destruction. Start must come
 * before StartShown's Run or RunScript, since both dereference Demo.
 */
#include "tests/demo/DemoFixture.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"

namespace vessa::demo_test {

namespace fs = std::filesystem;

namespace {

// Built files sit in VESSA_DEMO_LANGUAGE_DIR as the language name plus ".lng", so "russian" gives
// <dir>/russian.lng.
fs::path BuiltLangFile(const std::string& language) {
  return fs::path(VESSA_DEMO_LANGUAGE_DIR) / (language + ".lng");
}

// Splits at every dot and keeps empty pieces: "Label1.Font.Name" gives Label1, Font, Name,
// "Caption" gives just Caption, and a trailing dot adds an empty last part. The result is never
// empty, which TextAt's parts.back() relies on.
std::vector<std::string> SplitPath(std::string_view path) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = path.find('.', start);
    // When no dot is left, dot - start wraps to a huge count and substr takes the rest of the
    // view.
    parts.emplace_back(path.substr(start, dot - start));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

}  // namespace

std::unique_ptr<TvLangFile> ReadBuiltLangFile(const std::string& language) {
  // Binary mode, so the bytes reach LoadFromBytes exactly as written.
  std::ifstream in(BuiltLangFile(language), std::ios::binary);
  if (!in) throw std::runtime_error("no built language file " + BuiltLangFile(language).string());
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  // The file is built with NoLoad and filled from the bytes read above, not loaded by name.
  auto file = std::make_unique<TvLangFile>(BuiltLangFile(language).string(), TvLangFile::NoLoad);
  file->LoadFromBytes(bytes);
  return file;
}

std::string TextAt(const TComponent& form, std::string_view path) {
  const std::vector<std::string> parts = SplitPath(path);
  const TObject* object = &form;
  // Every part but the last moves `object` one level down; the last part names the string to read.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    // Owned components are looked up only at the form itself, so "Label1.Caption" reaches the
    // label, while a deeper part such as "Font" must be an object property.
    if (object == &form) {
      if (const TComponent* owned = form.FindComponent(parts[i])) {
        object = owned;
        continue;
      }
    }
    const TPropInfo* prop = GetPropInfo(*object, parts[i]);
    if (prop == nullptr)
      throw std::runtime_error("no property " + parts[i] + " in " + std::string(path));
    object = GetObjectProp(*object, *prop);
  }
  // For a string list, a final "Text" returns the list's whole text through TStrings rather than a
  // string property.
  if (parts.back() == "Text" && Is<TStrings>(object)) return As<TStrings>(object)->Text();
  const TPropInfo* prop = GetPropInfo(*object, parts.back());
  if (prop == nullptr) throw std::runtime_error("no property " + std::string(path));
  return GetStrProp(*object, *prop);
}

void ExpectFormsShow(const std::string& language) {
  SCOPED_TRACE(language + ".lng");
  const auto file = ReadBuiltLangFile(language);
  const TvLangProps& props = file->Props();
  // The built files hold texts for exactly two components, so any other count stops the check
  // here.
  ASSERT_EQ(props.Comps().Count(), 2);
  for (int comp = 0; comp < props.Comps().Count(); ++comp) {
    const std::string& formName = props.Comps().Strings(comp);
    // Maps the component name to the program's global form; any other name gives null and fails
    // the next assertion.
    const TForm* form = formName == "Form1"      ? static_cast<TForm*>(Form1)
                        : formName == "AboutBox" ? static_cast<TForm*>(AboutBox)
                                                 : nullptr;
    ASSERT_NE(form, nullptr) << "texts of an unknown form " << formName;
    const TvPropList& paths = props.PropList(comp);
    for (int i = 0; i < paths.Count(); ++i) {
      // The index gives each path an identifier whose string lives in the identifier table; a path
      // whose identifier is not in the table fails here.
      const int position = file->FindIdent(paths.Idents(i));
      ASSERT_GE(position, 0);
      EXPECT_EQ(TextAt(*form, paths.Strings(i)), file->Idents(position).Str)
          << formName << "." << paths.Strings(i);
    }
  }
}

std::string CheckMarks() {
  std::string marks;
  // Fixed order english, russian, ukrainian, one character each, joined by single spaces.
  for (const TMenuItem* item : {Form1->miEnglish, Form1->miRussian, Form1->miUkrainian}) {
    if (!marks.empty()) marks += ' ';
    marks += item->Checked() ? 'X' : '-';
  }
  return marks;
}

// FWorkingDirectory is optional, so the destructor can restore the old directory before the
// temporary one is removed.
DemoFixture::DemoFixture() : FWorkDir("vessa-demo") { FWorkingDirectory.emplace(FWorkDir.Path()); }

// Tear-down order matters: the program goes while the temporary directory is still current, then
// the working directory is restored, and FWorkDir is removed afterwards as members are destroyed.
// Format settings are global and language switches change them.
DemoFixture::~DemoFixture() {
  Demo.reset();
  FWorkingDirectory.reset();
  FormatSettings = FSavedSettings;
}

// std::filesystem::copy_file throws by default if the target already exists, so a language copied
// twice fails the test.
void DemoFixture::CopyLanguages(std::initializer_list<const char*> languages) {
  for (const char* language : languages) {
    fs::copy_file(BuiltLangFile(language), FWorkDir.Path() / (std::string(language) + ".lng"));
  }
}

void DemoFixture::CopyLanguageAs(const std::string& language, const std::string& fileName) {
  fs::copy_file(BuiltLangFile(language), FWorkDir.Path() / fileName);
}

// Demo gets the fixture's Backend, which is declared before Demo and so outlives it.
void DemoFixture::Start() {
  Demo.emplace(&Backend);
  Demo->CreateForms();
}

void DemoFixture::StartShown() {
  Start();
  Demo->Run();
}

// Actions are queued before Run so the loop carries them out; Start must already have created
// Demo.
void DemoFixture::RunScript(std::initializer_list<std::function<void()>> actions) {
  for (const auto& action : actions) Backend.Queue(action);
  Demo->Run();
}

}  // namespace vessa::demo_test
