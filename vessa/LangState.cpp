#include "vessa/LangState.h"

#include <algorithm>
#include <exception>

#include "langfile/LangFileEdit.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/controls/Application.h"
#include "vessa/LiveReload.h"
#include "vessa/Vessa.h"

namespace vessa {

namespace {

constexpr std::string_view kDefaultPropNames[] = {"+Caption", "+DisplayLabel", "+Hint",
                                                  "+Text",    "+Header",       "+ReportTitle"};
constexpr std::string_view kDefaultStrListNames[] = {"Items", "Lines", "Values", "Hints", "SQL"};

template <std::size_t N>
std::unique_ptr<TStringList> NewNameList(const std::string_view (&names)[N]) {
  auto list = std::make_unique<TStringList>();
  for (std::string_view name : names) list->Add(std::string(name));
  return list;
}

// The state of a module just started: the initial values, with Instances and the two name
// lists created.
TLangState StartedState() {
  TLangState state;
  state.Instances = std::make_unique<std::vector<TvLocaliser*>>();
  state.PropNamesList = NewNameList(kDefaultPropNames);
  state.StrListNames = NewNameList(kDefaultStrListNames);
  return state;
}

}  // namespace

// Initialised as the program starts (clang with libstdc++ cannot make its strings at compile
// time); no static initialiser reads it.
TLangState LangState;

const TStrings& CurrentStrListNames() {
  if (StrListNames != nullptr) return *StrListNames;
  static const std::unique_ptr<TStringList> defaults = NewNameList(kDefaultStrListNames);
  return *defaults;
}

std::unique_ptr<TvLangFile> NewLangFile(std::string_view Name, bool Editable) {
  if (Editable) return std::make_unique<TvLangFileEdit>(Name);
  return std::make_unique<TvLangFile>(Name);
}

TvLangFile& SharedFile(TNewFileLocale locale) {
  if (SharedLangFile != nullptr) return *SharedLangFile;
  SharedLangFile = NewLangFile(CurLangName, DesignMode);
  // A new, empty language has no locale block of its own: the settings stay as they are.
  if (locale == TNewFileLocale::Apply && !SharedLangFile->IsNew()) SharedLangFile->ApplyLocale();
  return *SharedLangFile;
}

std::shared_ptr<TvLangFile> HeldSharedFile() {
  SharedFile();
  return SharedLangFile;
}

void CreateLangFile() { SharedFile(TNewFileLocale::Apply); }

void ReloadLangFile() {
  SharedLangFile.reset();
  CreateLangFile();
}

std::string GetLangStr(std::uint16_t Ident) {
  TvLangFile& file = SharedFile(TNewFileLocale::Apply);
  const int position = file.FindIdent(Ident);
  if (position < 0) return {};
  return file.StrAt(position).Str();
}

void SetLanguage(std::string_view Name) {
  // Only the ending as written is recognised; ".LNG" stays part of the name.
  const std::string newName(LanguageOfName(Name));
  if (newName == CurLangName && LangInitialized) return;
  CurLangName = newName;
  // Also when the file fails to load below: a mended file saved later is then read.
  FollowCurrentLanguage();
  ReloadLangFile();
  TranslateInstances();
  LangInitialized = true;
}

void TranslateInstances() {
  bool& translating = LangState.Translating;
  const bool outermost = !translating;
  translating = true;
  try {
    // The localisers are visited by position up to the count taken before the pass. A
    // handler that frees a localiser shifts the later ones down, so the pass also stops at
    // the end of the list as it is now, and never reaches past it.
    const std::size_t count = Instances != nullptr ? Instances->size() : 0;
    for (std::size_t i = 0; i < count && i < Instances->size(); ++i) (*Instances)[i]->Translate();
  } catch (...) {
    if (outermost) translating = false;
    throw;
  }
  if (!outermost) return;
  translating = false;
  RunPendingReload();
}

void RegisterInstance(TvLocaliser* localiser) {
  if (Instances == nullptr) throw EVessaModuleError("The localiser module is not started");
  Instances->push_back(localiser);
}

void UnregisterInstance(TvLocaliser* localiser) noexcept {
  if (Instances == nullptr) return;
  auto it = std::find(Instances->begin(), Instances->end(), localiser);
  if (it != Instances->end()) Instances->erase(it);
}

void StartVessaModule() {
  if (VessaModuleStarted()) throw EVessaModuleError("The localiser module is already started");
  RegisterComponentClass<TVessa>();
  LangState = StartedState();
  LangState.LiveReload = LiveReloadRequested();
}

void FinishVessaModule() {
  if (!VessaModuleStarted()) return;
  // Freeing a localiser unregisters it, so the list shrinks with every step. One that raises
  // and stays registered is dropped from the list, so the step always ends.
  std::exception_ptr firstError;
  while (!Instances->empty()) {
    TvLocaliser* localiser = Instances->front();
    try {
      localiser->FreeLocaliser();
    } catch (...) {
      if (!firstError) firstError = std::current_exception();
      UnregisterInstance(localiser);
    }
  }
  Instances.reset();
  LangState.LangFileWatch.reset();
  StrListNames.reset();
  PropNamesList.reset();
  SharedLangFile.reset();
  if (firstError) std::rethrow_exception(firstError);
}

bool VessaModuleStarted() { return Instances != nullptr; }

TVessaModuleScope::~TVessaModuleScope() {
  try {
    FinishVessaModule();
  } catch (const std::exception& error) {
    try {
      if (FrameworkStarted()) Application().ShowException(error);
    } catch (...) {  // NOLINT(bugprone-empty-catch): a destructor has nowhere to send it
    }
  }
}

}  // namespace vessa
