// Loading a stored form of many components: a form of N labels, each with a caption and a
// position, read into a fresh form and freed, as a program that opens the form does.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/formstore/FormReader.h"
#include "platform/formstore/Parser.h"

namespace vessa {
namespace {

std::string FormOfLabels(int count) {
  std::string text = "object Form1: TForm\n  Caption = \"Many labels\"\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    text += "  object Label" + n + ": TLabel\n    Left = " + std::to_string(i % 500) +
            "\n    Top = " + std::to_string(i / 500 * 20) + "\n    Caption = \"Label number " + n +
            "\"\n  end\n";
  }
  return text + "end\n";
}

void BM_LoadFormOfLabels(benchmark::State& state) {
  THeadlessBackend backend;
  TFrameworkScope framework(&backend);
  const auto count = static_cast<int>(state.range(0));
  const TFormObject parsed = ParseForm(FormOfLabels(count), "labels.vfm");
  for (auto _ : state) {
    TComponentPtr<TForm> form(new TForm(nullptr));
    ReadForm(*form, parsed, "labels.vfm");
    benchmark::DoNotOptimize(form->ComponentCount());
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadFormOfLabels)
    ->Arg(1'000)
    ->Arg(4'000)
    ->Arg(10'000)
    ->Arg(16'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace vessa
