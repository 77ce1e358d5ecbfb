#include "vessa/LiveReload.h"

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "langfile/LangFile.h"
#include "langfile/LangFileNameToPath.h"
#include "platform/controls/Application.h"
#include "vessa/LangState.h"

namespace vessa {

namespace {

// Reports an error of live reload as the framework reports an event handler's: the program
// goes on.
void Report(const std::exception& error) noexcept {
  try {
    if (FrameworkStarted()) {
      Application().ShowException(error);
    } else {
      std::cerr << "Error: " << error.what() << '\n';
    }
  } catch (...) {  // NOLINT(bugprone-empty-catch): the report itself failed; nothing is left
  }
}

// The current language's file read whole, or null when there is no such file. Unlike the
// language file's own constructor this never creates a file: a file deleted under a running
// program is not turned into an empty language.
std::unique_ptr<TvLangFile> ReadCurrentFile() {
  const std::string path = LangFileNameToPath(CurLangName);
  TByteBuffer bytes;
  try {
    bytes = TFileStream(path, TFileMode::OpenRead).ReadAll();
  } catch (const EFOpenError& error) {
    if (error.ErrorCode() == ENOENT) return nullptr;
    throw;
  }
  auto file = std::make_unique<TvLangFile>(path, TvLangFile::NoLoad);
  file->LoadFromBytes({reinterpret_cast<const std::uint8_t*>(bytes.Data.get()), bytes.Size});
  return file;
}

// The watch on the current language's file, made anew when the file is another one.
void WatchCurrentLanguage() {
  const std::string path = LangFileNameToPath(CurLangName);
  std::unique_ptr<TFileWatch>& watch = LangState.LangFileWatch;
  if (watch != nullptr && watch->Path() == path) return;
  watch.reset();
  watch = std::make_unique<TFileWatch>(path, [] {
    if (LangState.Translating) {
      LangState.ReloadPending = true;
    } else {
      RefreshLangFile();
    }
  });
}

}  // namespace

void SetLiveReload(bool on) {
  LangState.LiveReload = on;
  LangState.ReloadPending = false;
  if (!on) {
    LangState.LangFileWatch.reset();
  } else if (LangInitialized) {
    WatchCurrentLanguage();
  }
}

bool LiveReloadOn() { return LangState.LiveReload; }

void RefreshLangFile() noexcept {
  if (DesignMode) return;
  try {
    std::unique_ptr<TvLangFile> file = ReadCurrentFile();
    if (file == nullptr) return;
    SharedLangFile = std::move(file);
    if (!SharedLangFile->IsNew()) SharedLangFile->ApplyLocale();
    TranslateInstances();
  } catch (const std::exception& error) {
    Report(error);
  }
}

void FollowCurrentLanguage() noexcept {
  if (!LangState.LiveReload) return;
  try {
    WatchCurrentLanguage();
  } catch (const std::exception& error) {
    Report(error);
  }
}

bool LiveReloadRequested() {
  const char* value = std::getenv(std::string(kLiveReloadVariable).c_str());
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

void RunPendingReload() noexcept {
  if (!LangState.ReloadPending) return;
  LangState.ReloadPending = false;
  RefreshLangFile();
}

}  // namespace vessa
