// Feeds arbitrary text to the build of a language file from its JSON form, as `lngtool build`
// does. Whatever the text, the build either refuses it with lngtool's error or makes a file;
// a made file loads, its JSON builds the same bytes again and gives the same JSON again.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "langfile/LangFileErrors.h"
#include "tools/lngtool/Command.h"
#include "tools/lngtool/LangDocument.h"
#include "tools/lngtool/LangJson.h"
#include "tools/lngtool/TextCodec.h"

namespace {

using vessa::lngtool::TJson;
using vessa::lngtool::TLangDocument;
using vessa::lngtool::TTextCodec;

constexpr const char* kPath = "/fuzz/x.lng";

void Check(bool condition) {
  if (!condition) std::abort();
}

// The code page the JSON records, as `lngtool build` chooses it without --codepage.
std::string RecordedCodePage(const TJson& json) {
  if (!json.is_object()) return "";
  const auto recorded = json.find("Codepage");
  return recorded != json.end() && recorded->is_string() ? recorded->get<std::string>() : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TJson json;
  try {
    json = TJson::parse(data, data + size);
  } catch (const TJson::exception&) {  // not JSON, or a number no value holds
    return 0;
  }
  std::vector<std::uint8_t> built;
  std::unique_ptr<TTextCodec> codec;
  try {
    codec = std::make_unique<TTextCodec>(RecordedCodePage(json));
    TLangDocument file(kPath);
    LangFileFromJson(json, file, *codec);
    built = file.SaveToBytes();
  } catch (const vessa::lngtool::ELngTool&) {
    return 0;
  } catch (const vessa::ELangFileLimit&) {
    return 0;
  }

  // The made file loads; its JSON is the same whether made from it or from its rebuild, and
  // the rebuild writes the same bytes.
  TLangDocument loaded(kPath);
  loaded.LoadFromBytes(built);
  const TJson exported = LangFileToJson(loaded, *codec);
  TLangDocument rebuilt(kPath);
  LangFileFromJson(exported, rebuilt, *codec);
  Check(rebuilt.SaveToBytes() == built);
  Check(LangFileToJson(rebuilt, *codec) == exported);
  return 0;
}
