#include "demo/DemoScreenshots.h"

#include <filesystem>

#include "demo/About.h"
#include "demo/demomain.h"

namespace vessa::demo {

std::vector<std::string> SaveDemoScreenshots(TQtBackend& backend, const std::string& directory) {
  std::filesystem::create_directories(directory);
  std::vector<std::string> written;
  for (const char* language : kDemoLanguages) {
    // The same path as a menu choice, so the pictures show what a user would see.
    Form1->Vessa1->SetLangFileName(language);
    for (TForm* form : {static_cast<TForm*>(Form1), static_cast<TForm*>(AboutBox)}) {
      const std::filesystem::path path =
          std::filesystem::path(directory) / (form->Name() + "-" + language + ".png");
      backend.SaveScreenshot(*form, path.string());
      written.push_back(path.string());
    }
  }
  return written;
}

}  // namespace vessa::demo
