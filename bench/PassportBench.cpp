// The passport of the largest project: its data script (General.js) written
// from the project's facts, the same with the facts gathered first, and the
// whole export into a compiled help file with the template of the program
// folder and the real chmcmd; the last two are timed and printed (the
// compiler is a program of its own; the facts hold every cycle's steps).

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/LargestProject.h"
#include "core/common/ProgramFolder.h"
#include "core/documents/PassportExport.h"
#include "core/documents/PassportScript.h"

namespace {

constexpr double kScriptFloorMs = 5.0;

lir::bench::TLargestProject& largest() {
  static lir::bench::TLargestProject project;
  return project;
}

lir::TPassportScriptInput scriptInput() {
  lir::TPassportScriptInput input;
  input.Models = &largest().models();
  input.Version = "3.5";
  return input;
}

void BM_PassportScriptLargestProject(benchmark::State& state) {
  const lir::TPassportData facts = lir::gatherPassportData(largest().project(), scriptInput());
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string file = lir::passportScriptBytes(facts);
    bytes = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["floor_ms"] = kScriptFloorMs;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetLabel("floor 5 ms; " + largest().summary());
}
BENCHMARK(BM_PassportScriptLargestProject)->Unit(benchmark::kMillisecond);

// The same with the facts gathered first, which computes every cycle's steps.
void BM_PassportFactsAndScriptLargestProject(benchmark::State& state) {
  lir::TProject& project = largest().project();
  const lir::TPassportScriptInput input = scriptInput();
  for (auto _ : state) {
    const std::string file = lir::passportScriptBytes(lir::gatherPassportData(project, input));
    benchmark::DoNotOptimize(file.data());
  }
  state.SetLabel("no floor: timed and printed; " + largest().summary());
}
BENCHMARK(BM_PassportFactsAndScriptLargestProject)->Unit(benchmark::kMillisecond);

void BM_PassportHelpFileLargestProject(benchmark::State& state) {
  const std::string folder = lir::programFolder() + "/HtmlHelp.template";
  if (!std::filesystem::exists(folder + "/" + lir::kTemplateMarker) || lir::findProgram("chmcmd").empty()) {
    state.SkipWithError("needs the passport template in the program folder and chmcmd (package fp-utils)");
    return;
  }
  const std::string output = std::filesystem::temp_directory_path().string() + "/lir-bench-passport.chm";
  lir::TChmCompiler compiler;
  lir::TPassportExportSettings settings;
  settings.TemplateFolder = folder;
  settings.Script = scriptInput();
  settings.Compiler = &compiler;
  for (auto _ : state) {
    const lir::TPassportExportResult result = lir::ExportPassport(largest().project(), output, settings);
    if (!result.Ok) {
      state.SkipWithError(result.Error.c_str());
      break;
    }
  }
  std::error_code ec;
  state.counters["chm_bytes"] = static_cast<double>(std::filesystem::file_size(output, ec));
  std::filesystem::remove(output, ec);
  state.SetLabel("no floor: timed and printed; " + largest().summary());
}
BENCHMARK(BM_PassportHelpFileLargestProject)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
