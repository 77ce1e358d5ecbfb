// Reading Qt Designer forms (lngtool capture of a .ui file) at N and 4N for each shape that
// once made the reader quadratic, and more: a form one element a line, the same form on one
// line, one element with many attributes, deep and wide trees. Linear reading keeps the bytes
// per second (and the BigO coefficient) the same at both sizes.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/classes/StringList.h"
#include "qtwidgets/QtTextKeys.h"
#include "qtwidgets/UiTexts.h"
#include "qtwidgets/XmlReader.h"
#include "vessa/LangState.h"

namespace vessa {
namespace {

// A dialog of `count` labels, each with a geometry, a font and a text, as Designer writes
// them: an element a line, or all on one line as generators and minifiers write XML.
std::string FormOfLabels(int count, bool oneLine) {
  const std::string end = oneLine ? "" : "\n";
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + end + "<ui version=\"4.0\">" +
                     end + "<class>Dialog</class>" + end +
                     "<widget class=\"QDialog\" name=\"Dialog\">" + end;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += " <widget class=\"QLabel\" name=\"label" + n + "\">" + end +
            "  <property name=\"geometry\"><rect><x>" + std::to_string(i % 500) + "</x><y>" +
            std::to_string(i / 500 * 20) + "</y><width>100</width><height>20</height></rect>" +
            "</property>" + end + "  <property name=\"font\"><font><family>DejaVu Sans</family>" +
            "<pointsize>10</pointsize></font></property>" + end +
            "  <property name=\"text\"><string>Label number " + n + " &amp; more</string>" +
            "</property>" + end + " </widget>" + end;
  }
  return text + "</widget>" + end + "</ui>" + end;
}

// One element with `count` attributes of different names.
std::string ElementWithAttributes(int count) {
  std::string text = "<ui><widget";
  for (int i = 0; i < count; ++i)
    text += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
  return text + "/></ui>";
}

// `count` chains of elements 250 deep side by side.
std::string DeepAndWide(int count) {
  std::string chain;
  for (int depth = 0; depth < 250; ++depth) chain += "<w n=\"" + std::to_string(depth) + "\">";
  chain += "x";
  for (int depth = 0; depth < 250; ++depth) chain += "</w>";
  std::string text = "<ui>";
  for (int i = 0; i < count; ++i) text += chain + "\n";
  return text + "</ui>";
}

void ReadXmlOf(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const TXmlDocument document = ReadXml(text, "bench.ui");
    benchmark::DoNotOptimize(document.Root().Children().empty());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ReadXmlFormOnLines(benchmark::State& state) {
  ReadXmlOf(state, FormOfLabels(static_cast<int>(state.range(0)), false));
}
void BM_ReadXmlFormOnOneLine(benchmark::State& state) {
  ReadXmlOf(state, FormOfLabels(static_cast<int>(state.range(0)), true));
}
void BM_ReadXmlManyAttributes(benchmark::State& state) {
  ReadXmlOf(state, ElementWithAttributes(static_cast<int>(state.range(0))));
}
void BM_ReadXmlDeepAndWide(benchmark::State& state) {
  ReadXmlOf(state, DeepAndWide(static_cast<int>(state.range(0))));
}

// The whole of what capture reads: the tree and the keyed texts of every label.
void BM_ReadUiFormOnOneLine(benchmark::State& state) {
  TVessaModuleScope module;
  const std::unique_ptr<TStringList> names = NewQtPropNames();
  const std::string text = FormOfLabels(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    const TUiForm form = ReadUiForm(text, "bench.ui", *names);
    benchmark::DoNotOptimize(form.Texts.size());
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_ReadXmlFormOnLines)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadXmlFormOnOneLine)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadXmlManyAttributes)
    ->Arg(40'000)
    ->Arg(160'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadXmlDeepAndWide)
    ->Arg(100)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_ReadUiFormOnOneLine)
    ->Arg(4'000)
    ->Arg(16'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
}  // namespace vessa
