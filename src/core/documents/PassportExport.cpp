/*
 * Builds a passport's compiled help file inside a temporary working folder and only then copies it
 * over the output path. ExportPassport runs one TExport and turns its cancel and failure
 * exceptions, and any std::exception, into a TPassportExportResult. Run first checks the template
 * folder. It then writes the pictures and the data script, rewrites the template's help project to
 * list template and generated files, copies the template files and compiles. Cancellation is
 * checked, and progress reported, before the picture, script and compile stages. The working
 * folder and everything in it is removed however Run ends.
 */
#include "core/documents/PassportExport.h"

#include <stdlib.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/common/AtomicFile.h"
#include "core/common/Cp1251.h"
#include "core/common/Format.h"
#include "core/documents/HelpProject.h"
#include "core/model/Project.h"
#include "core/model/phases/PhaseNumbers.h"

namespace lir {
namespace fs = std::filesystem;
namespace {

// A failure with the message the user sees.
struct TExportFailure {
  std::string Message;
};
struct TExportCancelled {};

// The working folder, removed with everything in it when the export ends.
class TWorkingFolder {
 public:
  explicit TWorkingFolder(const std::string& parent) {
    std::error_code ec;
    const fs::path base = parent.empty() ? fs::temp_directory_path(ec) : fs::path(parent);
    std::string pattern = (base / "lir-passport-XXXXXX").string();
    // mkdtemp creates the folder by replacing the trailing XXXXXX of pattern in place, so pattern
    // then holds the real path; on failure the system error text becomes the message.
    if (::mkdtemp(pattern.data()) == nullptr) throw TExportFailure{std::error_code(errno, std::generic_category()).message()};
    path_ = pattern;
  }
  ~TWorkingFolder() {
    std::error_code ec;
    // Files copied from an installed template may be read-only; the folders
    // are ours, so everything can go.
    fs::remove_all(path_, ec);
  }
  TWorkingFolder(const TWorkingFolder&) = delete;
  TWorkingFolder& operator=(const TWorkingFolder&) = delete;

  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

void writeFile(const fs::path& path, const std::string& bytes) {
  const std::string error = saveFileAtomically(path.string(), bytes);
  if (!error.empty()) throw TExportFailure{error};
}

std::string readFile(const fs::path& path) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(path.string(), bytes, error)) throw TExportFailure{error};
  return bytes;
}

void copyTemplateFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Creating parent folders lets template entries sit in subfolders.
  fs::create_directories(to.parent_path(), ec);
  if (!ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) throw TExportFailure{ec.message()};
  // Copied files get owner read and write so the working folder's removal can delete them; a
  // failure to change permissions is ignored.
  fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

class TExport {
 public:
  TExport(TProject& project, const std::string& outputPath, const TPassportExportSettings& settings)
      : project_(project), outputPath_(outputPath), settings_(settings), template_(settings.TemplateFolder) {}

  void Run() {
    std::error_code ec;
    // A template folder without the marker file is rejected before anything is created.
    if (!fs::is_regular_file(template_ / kTemplateMarker, ec)) throw TExportFailure{kTemplateMismatchMessage};
    TWorkingFolder folder(settings_.TemporaryFolder);
    const fs::path& work = folder.Path();
    // The template's help project is read as CP1251 and handled as UTF-8 lines; it is written back
    // below as CP1251 with CRLF line ends.
    const std::vector<std::string> templateLines = splitTextLines(cp1251ToUtf8(readFile(template_ / kHelpProjectName)));

    Stage(TPassportStage::Pictures);
    std::vector<std::string> generated;
    // WritePictures returns the names it wrote; together with the script these are the generated
    // entries passed to the help project.
    if (settings_.WritePictures) generated = settings_.WritePictures(work.string());
    Stage(TPassportStage::Script);
    writeFile(work / kScriptName, passportScriptBytes(gatherPassportData(project_, settings_.Script)));
    generated.emplace_back(kScriptName);

    const THelpProject help = rewriteHelpProject(
        templateLines, project_.Name,
        [this](const std::string& entry) {
          std::error_code error;
          return fs::is_regular_file(template_ / entry, error);
        },
        generated);
    for (const std::string& entry : help.TemplateFiles) copyTemplateFile(template_ / entry, work / entry);
    std::string hhp;
    for (const std::string& line : help.Lines) hhp += line + "\r\n";
    writeFile(work / kHelpProjectName, utf8ToCp1251(hhp));

    Stage(TPassportStage::Compile);
    if (settings_.Compiler == nullptr) throw TExportFailure{kNoCompiledFileMessage};
    bool cancelled = false;
    const std::string error = settings_.Compiler->Compile(work.string(), settings_.Cancelled, cancelled);
    // Cancellation is checked before the error text, so a cancelled compile reports as cancelled
    // even if an error was also returned.
    if (cancelled) throw TExportCancelled{};
    if (!error.empty()) throw TExportFailure{error};

    // Only now, with a sound help file in hand, is the old passport replaced.
    const std::string compiled = readFile(work / kCompiledHelpName);
    // saveFileAtomically's own error text is replaced by a message that names the output file.
    if (!saveFileAtomically(outputPath_, compiled).empty()) throw TExportFailure{CannotReplaceMessage(outputPath_)};
  }

 private:
  void Stage(TPassportStage stage) {
    if (settings_.Cancelled && settings_.Cancelled()) throw TExportCancelled{};
    if (settings_.Progress) settings_.Progress(stage);
  }

  TProject& project_;
  const std::string& outputPath_;
  const TPassportExportSettings& settings_;
  fs::path template_;
};

}  // namespace

std::string CannotReplaceMessage(const std::string& outputPath) {
  return sformat("Не удается перезаписать файл \"%s\".\r\nЕсли он открыть, закройте его.",
                 fs::path(outputPath).filename().string().c_str());
}

std::vector<int> PassportPhaseNumbers(const TPhaseNumbers& numbers) {
  std::vector<int> result;
  // Collects, in ascending order, the used numbers from 1 to TPhaseNumbers::kNoneFree, skipping
  // reserved ones.
  for (int n = 1; n <= TPhaseNumbers::kNoneFree; ++n) {
    if (!TPhaseNumbers::IsReserved(n) && numbers.Used(n)) result.push_back(n);
  }
  return result;
}

// WritePhases looks up phase pictures by this name, so number 3 gives "Phase_3.gif".
std::string PhasePictureName(int number) { return sformat("Phase_%d.gif", number); }

TPassportExportResult ExportPassport(TProject& project, const std::string& outputPath,
                                     const TPassportExportSettings& settings) {
  TPassportExportResult result;
  try {
    TExport(project, outputPath, settings).Run();
    result.Ok = true;
  } catch (const TExportCancelled&) {
    result.Cancelled = true;
  } catch (const TExportFailure& failure) {
    result.Error = failure.Message;
  } catch (const std::exception& e) {
    result.Error = e.what();
  }
  return result;
}

}  // namespace lir
