#include "vessa/LangState.h"

#include <algorithm>

#include "langfile/LangFileEdit.h"
#include "platform/classes/ClassRegistry.h"
#include "vessa/Vessa.h"

namespace vessa {

namespace {

constexpr std::string_view kInitialLangName = "English";
constexpr std::string_view kLangFileEnding = ".lng";
constexpr std::string_view kDefaultPropNames[] = {"+Caption", "+DisplayLabel", "+Hint",
                                                  "+Text",    "+Header",       "+ReportTitle"};
constexpr std::string_view kDefaultStrListNames[] = {"Items", "Lines", "Values", "Hints", "SQL"};

template <std::size_t N>
std::unique_ptr<TStringList> NewNameList(const std::string_view (&names)[N]) {
  auto list = std::make_unique<TStringList>();
  for (std::string_view name : names) list->Add(std::string(name));
  return list;
}

}  // namespace

constinit std::string CurLangName{kInitialLangName};
constinit bool LangInitialized = false;
constinit bool DesignMode = false;
constinit std::unique_ptr<std::vector<TVessa*>> Instances;
constinit std::unique_ptr<TStringList> PropNamesList;
constinit std::unique_ptr<TStringList> StrListNames;
constinit std::string LangDirPath;
constinit std::unique_ptr<TvLangFile> SharedLangFile;

std::unique_ptr<TvLangFile> NewLangFile() {
  if (DesignMode) return std::make_unique<TvLangFileEdit>(CurLangName);
  return std::make_unique<TvLangFile>(CurLangName);
}

void CreateLangFile() {
  SharedLangFile = NewLangFile();
  // A new, empty language has no locale block of its own: the settings stay as they are.
  if (!SharedLangFile->IsNew()) SharedLangFile->ApplyLocale();
}

void ReloadLangFile() {
  SharedLangFile.reset();
  CreateLangFile();
}

std::string GetLangStr(std::uint16_t Ident) {
  if (SharedLangFile == nullptr) CreateLangFile();
  const int position = SharedLangFile->FindIdent(Ident);
  if (position < 0) return {};
  return SharedLangFile->StrAt(position).Str();
}

void SetLanguage(std::string_view Name) {
  // Only the ending as written is recognised; ".LNG" stays part of the name.
  const std::string newName(Name.substr(0, Name.find(kLangFileEnding)));
  if (newName == CurLangName && LangInitialized) return;
  CurLangName = newName;
  ReloadLangFile();
  // The localisers are visited by position up to the count taken before the pass. A handler
  // that frees a localiser shifts the later ones down, so the pass also stops at the end of
  // the list as it is now, and never reaches past it.
  const std::size_t count = Instances != nullptr ? Instances->size() : 0;
  for (std::size_t i = 0; i < count && i < Instances->size(); ++i) (*Instances)[i]->Translate();
  LangInitialized = true;
}

void RegisterInstance(TVessa* vessa) {
  if (Instances == nullptr) throw EVessaModuleError("The localiser module is not started");
  Instances->push_back(vessa);
}

void UnregisterInstance(TVessa* vessa) noexcept {
  if (Instances == nullptr) return;
  auto it = std::find(Instances->begin(), Instances->end(), vessa);
  if (it != Instances->end()) Instances->erase(it);
}

void StartVessaModule() {
  if (VessaModuleStarted()) throw EVessaModuleError("The localiser module is already started");
  RegisterComponentClass<TVessa>();
  CurLangName = kInitialLangName;
  LangInitialized = false;
  LangDirPath.clear();
  DesignMode = false;
  Instances = std::make_unique<std::vector<TVessa*>>();
  PropNamesList = NewNameList(kDefaultPropNames);
  StrListNames = NewNameList(kDefaultStrListNames);
  SharedLangFile.reset();
}

void FinishVessaModule() {
  if (!VessaModuleStarted()) return;
  // Freeing a localiser unregisters it, so the list shrinks with every step.
  while (!Instances->empty()) Instances->front()->Free();
  Instances.reset();
  StrListNames.reset();
  PropNamesList.reset();
  SharedLangFile.reset();
}

bool VessaModuleStarted() { return Instances != nullptr; }

}  // namespace vessa
