#pragma once

// The language state: the one current language of the process, the one language file object
// that every localiser shares, the registry of live localisers, the two name lists that steer
// the property walk and the directory in which the available languages are listed.
//
// C++ starts no module by itself, so the localiser module has explicit start-up and shut-down
// steps. A program starts the run time and the framework, then this module, and finishes them
// in the reverse order, once the forms that the application owns are gone:
//
//   TFrameworkScope framework(&backend);
//   TVessaModuleScope localiser;
//   Application().CreateForm(Form1);
//   Application().Run();
//   DoneApplication();
//
// No static initialiser reads the state, so its initial values hold whatever order the
// translation units start in; the names below refer to it from compile time on.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "langfile/LangFile.h"
#include "platform/classes/StringList.h"
#include "platform/runtime/FileWatch.h"
#include "vessa/Localiser.h"
#include "vessa/MessageId.h"

namespace vessa {

// Everything the language state holds. One object of it, LangState, is the state of the
// process; start-up puts it back to its initial values in one assignment. Callers use the
// names below it, which refer to its members.
struct TLangState {
  // The current language name, without its ".lng" ending; "English" until a language is set.
  std::string CurLangName{"English"};
  // Becomes true at the end of the first SetLanguage that is carried out; stays true until
  // the module is started again.
  bool LangInitialized = false;
  // The designing state of the most recently constructed localiser. Chooses the class of the
  // shared language file: the editable TvLangFileEdit when true.
  bool DesignMode = false;
  // Every live localiser in order of registration. The list does not own them: each belongs
  // to its window. Exists between start-up and shut-down.
  std::unique_ptr<std::vector<TvLocaliser*>> Instances;
  // The names of the string properties that are translated, each with a leading "+"; the
  // object behind every localiser's PropNames. Unsorted, searched case-insensitively.
  std::unique_ptr<TStringList> PropNamesList;
  // The names of the string-list properties whose contents are translated. Unsorted,
  // searched case-insensitively; not changed after start-up.
  std::unique_ptr<TStringList> StrListNames;
  // The directory that GetLanguages lists; the value behind every localiser's LangDir. It
  // plays no part in locating the language file that is loaded.
  std::string LangDirPath;
  // The one language file object of the process, owned here and, while they read it, by
  // the translation passes (HeldSharedFile); null when there is none.
  std::shared_ptr<TvLangFile> SharedLangFile;
  // Whether live reload is on (vessa/LiveReload.h).
  bool LiveReload = false;
  // While live reload is on and a language is set: the watch on the current language's file.
  std::unique_ptr<TFileWatch> LangFileWatch;
  // True while TranslateInstances runs. A change of the file that an event loop entered from
  // a handler reports meanwhile waits in ReloadPending until the pass has ended, so the
  // language file that the pass reads stays alive.
  bool Translating = false;
  bool ReloadPending = false;
};

extern TLangState LangState;

// The members of LangState under the names the localiser, the tools and applications use.
inline constinit std::string& CurLangName = LangState.CurLangName;
inline constinit bool& LangInitialized = LangState.LangInitialized;
inline constinit bool& DesignMode = LangState.DesignMode;
inline constinit std::unique_ptr<std::vector<TvLocaliser*>>& Instances = LangState.Instances;
inline constinit std::unique_ptr<TStringList>& PropNamesList = LangState.PropNamesList;
inline constinit std::unique_ptr<TStringList>& StrListNames = LangState.StrListNames;
inline constinit std::string& LangDirPath = LangState.LangDirPath;
inline constinit std::shared_ptr<TvLangFile>& SharedLangFile = LangState.SharedLangFile;

// The string-list names to follow: StrListNames while the module runs, else the names a
// started module begins with, so that a reader of forms needs no module started.
const TStrings& CurrentStrListNames();

// A new language file object for the language Name, of the editable kind when Editable is
// set. Resolves the name to a path and reads the file (an absent file is created empty).
std::unique_ptr<TvLangFile> NewLangFile(std::string_view Name, bool Editable);
// Whether a language file that SharedFile creates applies its locale block to FormatSettings.
enum class TNewFileLocale : bool { Leave, Apply };
// The shared language file, SharedLangFile, created for CurLangName when there is none (the
// editable kind while DesignMode is set): what every localiser, the tools and GetLangStr
// use. A file created here applies its locale block only with TNewFileLocale::Apply, and
// only when a file was read: a new, empty language has no locale block of its own.
TvLangFile& SharedFile(TNewFileLocale locale = TNewFileLocale::Leave);
// SharedFile, held by the caller: a translation pass sets texts, and a handler a setter calls
// may set another language, which replaces the shared file. The pass keeps reading the file
// it holds, and sees that the language changed when SharedLangFile no longer is that file.
std::shared_ptr<TvLangFile> HeldSharedFile();
// Creates SharedLangFile for CurLangName and, when a file was read, applies its locale block
// to FormatSettings. Called only when there is no shared file.
void CreateLangFile();
// Replaces SharedLangFile by a new object for CurLangName. When creating the new one fails,
// the old one is gone and SharedLangFile stays null.
void ReloadLangFile();
// The string stored under `Ident` in the current language file, or "" when it has none.
// Creates the shared file first when there is none, applying its locale block.
std::string GetLangStr(std::uint16_t Ident);
// The same for a message named in code (see MessageId.h): GetLangStr(Msg::ConfirmExit).
inline std::string GetLangStr(TvMessageId Message) { return GetLangStr(Message.Ident()); }
// Makes `Name` the current language (everything from its first ".lng" on is dropped) and
// translates every registered localiser, in registration order. Does nothing when the name
// equals CurLangName exactly and a language is set.
void SetLanguage(std::string_view Name);
// Translates every registered localiser, in registration order: the last step of SetLanguage
// and of a live reload. The first error raised travels on; the localisers after it stay.
void TranslateInstances();

// Adds `localiser` to Instances (its constructor calls this). Raises when the module is not
// started.
void RegisterInstance(TvLocaliser* localiser);
// Removes `localiser` from Instances (its destructor calls this); nothing when it is not
// there.
void UnregisterInstance(TvLocaliser* localiser) noexcept;

// The module's start-up step: registers TVessa with the class registry and puts LangState at
// its initial values with Instances and the two name lists created, so that a module started
// again after its shut-down begins like a new process. Starting it again before
// FinishVessaModule raises.
void StartVessaModule();
// The module's shut-down step: frees every localiser still registered (freeing one takes it
// out of Instances and out of its owner), then Instances, the two name lists and the shared
// language file, whatever one of them raises. The first error raised is raised again once
// everything is freed. Does nothing when the module is not started.
void FinishVessaModule();
bool VessaModuleStarted();

// Runs the localiser module for the scope's lifetime. An error of the shut-down step cannot
// leave a destructor: it goes to the application's default error handler (ShowException)
// while the framework runs, and is dropped when it does not.
class TVessaModuleScope {
 public:
  TVessaModuleScope() { StartVessaModule(); }
  ~TVessaModuleScope();
  TVessaModuleScope(const TVessaModuleScope&) = delete;
  TVessaModuleScope& operator=(const TVessaModuleScope&) = delete;
};

// The localiser module used out of turn: started twice, or used before it is started.
class EVessaModuleError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
