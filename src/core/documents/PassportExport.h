#pragma once
// Exporting the passport as a compiled help file: the template's help
// project and pages, the pictures and the data script go into a working
// folder of their own, the compiler makes the help file there, and only a
// help file that the compile really produced replaces the file at the
// output path (saved whole or not at all), so a failed export never damages
// an older passport. The working folder goes again, with everything in it,
// whatever the outcome.

#include <functional>
#include <string>
#include <vector>

#include "core/documents/HelpCompiler.h"
#include "core/documents/PassportScript.h"

namespace lir {

class TPhaseNumbers;
class TProject;

// The stages a progress display shows.
enum class TPassportStage { Pictures, Script, Compile };

struct TPassportExportSettings {
  // The template folder: its help project "Temp.Hhp", its pages and the
  // marker "Files/tpYB.png" of a template that fits this program.
  std::string TemplateFolder;
  // Version, clock and models for the data script.
  TPassportScriptInput Script;
  THelpCompiler* Compiler = nullptr;
  // Writes the phase pictures and the scheme picture into the folder and
  // answers their names in the order the project file lists them; may throw
  // with a message. None: no pictures.
  std::function<std::vector<std::string>(const std::string& folder)> WritePictures;
  // Told at the start of each stage.
  std::function<void(TPassportStage)> Progress;
  // Asked between the stages and while the compiler runs; true stops.
  TCancelCheck Cancelled;
  // Where the working folder is made; the system's temporary folder when empty.
  std::string TemporaryFolder;
};

struct TPassportExportResult {
  bool Ok = false;
  bool Cancelled = false;
  // The reason of a failure, for the message "При формировании отчета
  // произошла ошибка:".
  std::string Error;
};

inline constexpr const char* kTemplateMarker = "Files/tpYB.png";
inline constexpr const char* kScriptName = "General.js";
inline constexpr const char* kSchemePictureName = "Scheme.gif";
inline constexpr const char* kTemplateMismatchMessage =
    "Шаблон паспорта светофорного объекта не соответствует версии программы.\r\nНеобходимо обновить шаблон.";
inline constexpr const char* kReportErrorPrefix = "При формировании отчета произошла ошибка:\r\n";

// "Не удается перезаписать файл "<name>".\r\nЕсли он открыть, закройте его."
std::string CannotReplaceMessage(const std::string& outputPath);

// The phase numbers that get a picture: those in use of 1..32, 13..15 left
// out, ascending.
std::vector<int> PassportPhaseNumbers(const TPhaseNumbers& numbers);
// "Phase_%d.gif".
std::string PhasePictureName(int number);

TPassportExportResult ExportPassport(TProject& project, const std::string& outputPath,
                                     const TPassportExportSettings& settings);

}  // namespace lir
