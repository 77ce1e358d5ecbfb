#include "vessa/Capture.h"

#include "langfile/LangFileEdit.h"
#include "platform/runtime/FormatSettings.h"

namespace vessa {

void SaveCaptured(TvLangFileEdit& file, bool designing) {
  if (file.IsNew()) {
    // A new file takes the system's number, currency, date and time formats. The month and
    // day names are those FormatSettings holds, which a language applied since start-up may
    // have set.
    if (designing) GetRegionalFormats();
    file.CaptureLocale();
  }
  file.Save();
}

}  // namespace vessa
