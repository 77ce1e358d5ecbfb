#include "platform/runtime/FormatSettings.h"

namespace vessa {

TFormatSettings FormatSettings;

}  // namespace vessa
