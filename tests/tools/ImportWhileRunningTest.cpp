// A translator's loop with the real lngtool: a program runs with live reload, import-po
// writes the language file it shows, and the window takes the new translation.

#include <chrono>
#include <string>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/WatchedHandle.h"
#include "tests/tools/ToolTestSupport.h"
#include "vessa/LangState.h"
#include "vessa/LiveReload.h"
#include "vessa/Vessa.h"

namespace vessa::lngtool::test {
namespace {

void FillTexts(TLangDocument& f, const std::string& caption) {
  vessa::test::FillSampleHeader(f.Header());
  f.Props().Add("Form1", "Caption", 1);
  f.AppendIdent(1, caption, 0);
}

class ImportWhileRunningTest : public TToolTest {
 protected:
  // Loading a language file sets the process's formatting settings.
  ~ImportWhileRunningTest() override { FormatSettings = FSavedSettings; }

  TFormatSettings FSavedSettings = FormatSettings;
  THeadlessBackend Backend;
  TFrameworkScope Framework{&Backend};
  TVessaModuleScope Localiser;
};

TEST_F(ImportWhileRunningTest, ShownWindowTakesWhatImportPoWrote) {
  const std::string base =
      WriteLang("english.lng", [](TLangDocument& f) { FillTexts(f, "Main window"); });
  WriteLang("russian.lng", [](TLangDocument& f) { FillTexts(f, "Главное окно"); });
  ASSERT_EQ(Run({"export-po", base, File("russian.lng"), "-o", File("ru.po")}).Code, 0);

  TComponentPtr<TForm> form(new TForm(nullptr));
  form->SetName("Form1");
  new TVessa(form.get());
  form->Show();
  SetLanguage(File("russian"));
  SetLiveReload(true);
  ASSERT_EQ(form->Caption(), "Главное окно");

  // The translator rewords the text and imports the PO file over the file the program shows.
  std::string po = ReadText(File("ru.po"));
  po.replace(po.find("Главное окно"), std::string("Главное окно").size(), "Основное окно");
  Write("ru.po", po);
  const TRun import =
      Run({"import-po", "--strict", base, File("ru.po"), "-o", File("russian.lng")});
  ASSERT_EQ(import.Code, 0) << import.Err;

  EXPECT_EQ(RunReadyHandles(std::chrono::seconds(10)), 1);
  EXPECT_EQ(form->Caption(), "Основное окно");
  EXPECT_TRUE(Backend.Errors().empty());
}

}  // namespace
}  // namespace vessa::lngtool::test
