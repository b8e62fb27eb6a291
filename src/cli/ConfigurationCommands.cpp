/*
 * Implements lirconf check and lirconf image, which share one option parser and the same order of
 * readers. A path is tried first as an audible-signal device's file, then as a module device's
 * file, and only then as a controller project read with the model plug-ins. Each reader either
 * passes the path on or reports its own error. check runs the checks and says whether the
 * configuration builds, for one controller or all of them, then lists the project's warnings.
 * image runs the same checks for one controller and writes the built bytes, plus a sound stream
 * when asked. Findings go to stdout for check and to stderr for image.
 */
#include "cli/ConfigurationCommands.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "cli/CheeperFileAccess.h"
#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliText.h"
#include "cli/ModuleFileAccess.h"
#include "cli/ProjectFileAccess.h"
#include "core/common/AtomicFile.h"
#include "core/common/ProgramFolder.h"
#include "core/configuration/ConfigurationBuild.h"
#include "core/model/Project.h"
#include "core/projectfiles/ProjectChecks.h"
#include "core/projectfiles/ProjectWarnings.h"
#include "core/sounddevices/CheeperChecks.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/SoundStream.h"

namespace lir::cli {

const char* const kCheckUsage =
    "Использование: lirconf check [--dir ПАПКА] [--controller N] [--yes] ПРОЕКТ.lir\n"
    "\n"
    "Проверяет проект на соответствие модели контроллера N (по умолчанию всех\n"
    "контроллеров по порядку), как перед сохранением конфигурации в окне, и\n"
    "выводит найденное: условия, без которых конфигурация не строится, и\n"
    "нумерованный список несовместимостей. Проект не исправляется и не\n"
    "записывается. Затем строками «предупреждение: » выводится то, что\n"
    "конфигурацию не останавливает, но похоже на ошибку (жёлтый 0 с,\n"
    "группа без зелёного, лампа без выхода...); на код выхода они не влияют.\n"
    "\n"
    "  -c, --controller N  номер контроллера в проекте, с 0\n"
    "  -y, --yes           отвечать «Да» на вопросы проверок (по умолчанию «Нет»)\n"
    "  -d, --dir ПАПКА     папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "  -h, --help          эта справка\n"
    "\n"
    "Проект ВЕЗ, ВТЛГ или ВЕН-5 (.wez, .vn5) проверяется проверками устройства\n"
    "(даты годового плана и праздников, память звуков); проект ХРЗ или ЯРС\n"
    "(.hrz, .yrs) — проверками своих страниц перед записью (названия,\n"
    "идентификаторы, связь, датчики); проект или конфигурация НАВ (.nav, .n0)\n"
    "— проверками перед записью в устройство (PIN-код, центр сообщений); у\n"
    "проекта ПЕЛ (.pel) проверок нет, и проверяется только то, что его\n"
    "конфигурация строится.\n"
    "\n"
    "Код выхода: 0, когда конфигурация каждого проверенного контроллера\n"
    "строится; 1, когда нет или проект не удалось прочитать; 2 при ошибке в\n"
    "командной строке.\n";

const char* const kImageUsage =
    "Использование: lirconf image [--dir ПАПКА] [--controller N] [--certified] [--yes] ПРОЕКТ.lir -o ФАЙЛ.bin\n"
    "       lirconf image ПРОЕКТ.wez -o ФАЙЛ.w0\n"
    "       lirconf image ПРОЕКТ.vn5 -o ФАЙЛ.v0 [--sounds ЗВУКИ.bin]\n"
    "       lirconf image ПРОЕКТ.hrz|.pel|.yrs -o ФАЙЛ.bin\n"
    "       lirconf image ПРОЕКТ.nav|.n0 -o ФАЙЛ.n0\n"
    "\n"
    "Проверяет проект, как «check», и, если проверки пройдены, записывает\n"
    "конфигурацию контроллера N в том виде, в каком её получает контроллер\n"
    "(с заполнением в конце и блоком расширенного годового плана). Найденное\n"
    "проверками и ошибки построения выводятся в поток ошибок; проект не\n"
    "исправляется автоматически.\n"
    "\n"
    "Для проекта ВЕЗ, ВТЛГ или ВЕН-5 записывается образ конфигурации\n"
    "устройства, как в файле .w0 или .v0; для ВЕН-5 ключ --sounds записывает\n"
    "ещё поток звуков, который уходит в устройство рядом с образом. Для\n"
    "проекта ХРЗ, ПЕЛ или ЯРС записывается образ, который уходит в устройство:\n"
    "те же байты, какими окно сохраняет проект после его проверок; для НАВ —\n"
    "образ NAV1, как в файле .n0.\n"
    "\n"
    "  -o, --output ФАЙЛ   куда записать конфигурацию (обязателен)\n"
    "  -s, --sounds ФАЙЛ   куда записать поток звуков ВЕН-5\n"
    "  -c, --controller N  номер контроллера в проекте, с 0 (по умолчанию 0)\n"
    "      --certified     разрешить шаги «Пропускать во всех циклах, кроме особого»\n"
    "  -y, --yes           отвечать «Да» на вопросы проверок (по умолчанию «Нет»)\n"
    "  -d, --dir ПАПКА     папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "  -h, --help          эта справка\n"
    "\n"
    "Код выхода: 0, когда конфигурация записана; 1, когда проверки её не\n"
    "пропустили, она не построилась, проект не прочитан или файл не записан;\n"
    "2 при ошибке в командной строке.\n";

namespace {

struct TImageCommandLine {
  // The model plug-ins (*.zml) are looked up in the program's folder unless --dir replaces it.
  std::string modelFolder = programFolder();
  int controller = -1;  // every controller
  bool yes = false;
  bool certified = false;
  std::string output;
  std::string sounds;
  std::string project;
};

// A value above any char, so getopt_long returns it only for the long --certified, which has no
// short letter.
enum TLongOnly : int { kCertified = 1000 };

// Returns -1 when the command should go on, otherwise the exit code to end with (after help or on
// a usage error); callers test code >= 0.
int parseCommandLine(int argc, char* argv[], const char* usage, bool imageCommand, TImageCommandLine& line) {
  static const option kOptions[] = {
      {"dir", required_argument, nullptr, 'd'},     {"controller", required_argument, nullptr, 'c'},
      {"yes", no_argument, nullptr, 'y'},           {"certified", no_argument, nullptr, kCertified},
      {"output", required_argument, nullptr, 'o'},  {"sounds", required_argument, nullptr, 's'},
      {"help", no_argument, nullptr, 'h'},          {nullptr, 0, nullptr, 0},
  };
  const auto wrong = [usage] {
    std::fputs(usage, stderr);
    return kExitUsage;
  };
  optind = 0;
  // One option set serves both commands: -o, -s and --certified are parsed for check too and then
  // refused.
  for (int c; (c = getopt_long(argc, argv, "d:c:yo:s:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'd':
        line.modelFolder = optarg;
        break;
      case 'c':
        if (!parseControllerIndex(optarg, line.controller)) return wrong();
        break;
      case 'y':
        line.yes = true;
        break;
      case kCertified:
        if (!imageCommand) return wrong();
        line.certified = true;
        break;
      case 'o':
        if (!imageCommand) return wrong();
        line.output = optarg;
        break;
      case 's':
        if (!imageCommand) return wrong();
        line.sounds = optarg;
        break;
      case 'h':
        std::fputs(usage, stdout);
        return kExitOk;
      default:
        return wrong();
    }
  }
  // There must be exactly one positional argument, the project path, and image also requires -o.
  if (argc - optind != 1 || (imageCommand && line.output.empty())) return wrong();
  line.project = argv[optind];
  // image builds one controller, 0 by default; check keeps -1, which means every controller.
  if (imageCommand && line.controller < 0) line.controller = 0;
  return -1;
}

// The checks' questions answered as the command line says, their texts and
// warnings written out as the window would show them.
class TConsoleCheckPrompts final : public TCheckPrompts {
 public:
  TConsoleCheckPrompts(std::FILE* out, bool yes) : out_(out), yes_(yes) {}
  // Prints the question followed by the fixed answer, so the output shows what each check asked
  // and what it got.
  bool AskYesNo(const std::string& question) override {
    std::fprintf(out_, "%s\n-> %s\n", ConsoleText(question).c_str(), yes_ ? "Да" : "Нет");
    return yes_;
  }
  void Warn(const std::string& text) override { std::fprintf(out_, "%s\n", ConsoleText(text).c_str()); }
  // Check requests are ignored here; only questions and warnings reach the console.
  void Request(TCheckRequest) override {}

 private:
  std::FILE* out_;
  bool yes_;
};

// One controller checked and built; the findings go to out. The list of what
// the model cannot run is only reported: answering its question Yes would cut
// the project down, which is the window's work with the user looking on.
TConfigurationBuild checkAndBuild(TProject& project, int controller, const TImageCommandLine& line, std::FILE* out) {
  // Items(controller) expects a valid index: callers either run controllerExists first or loop
  // within ControllerCount.
  const TLIRModel& model = project.Controllers().Items(controller)->Model();
  std::fprintf(out, "Контроллер %d (%s):\n", controller, model.Description().c_str());
  // An incompatibility list stops this controller before any build. The report is printed and a
  // build marked Stopped is returned.
  if (const std::string list = IncompatibilityList(project, model); !list.empty()) {
    std::fprintf(out, "%s", ConsoleText(IncompatibilityReport(model, list)).c_str());
    TConfigurationBuild refused;
    refused.Stopped = true;
    return refused;
  }
  TConsoleCheckPrompts prompts(out, line.yes);
  // --certified and the prompts' fixed answer go into the checks; the build's Error, if any, is
  // printed after them.
  TConfigurationBuild build = CheckAndBuildImage(project, controller, line.certified, prompts);
  if (!build.Error.empty()) std::fprintf(out, "%s\n", ConsoleText(build.Error).c_str());
  return build;
}

// The models are loaded first, and if that fails nothing is read. Read's warnings go to stderr
// whether or not it then fails, and an error is printed after them.
bool readProject(const char* command, const TImageCommandLine& line, TProjectFileAccess& access, TCliProject& project) {
  if (!access.LoadModels(command)) return false;
  std::vector<std::string> warnings;
  const std::string error = access.Read(line.project, false, project, warnings);
  for (const std::string& warning : warnings) {
    std::fprintf(stderr, "lirconf %s: %s\n", command, ConsoleText(warning).c_str());
  }
  if (error.empty()) return true;
  std::fprintf(stderr, "lirconf %s: %s\n", command, ConsoleText(error).c_str());
  return false;
}

// The index is non-negative here. For example, with 2 controllers index 2 is refused, with both
// numbers in the message.
bool controllerExists(const char* command, const TProject& project, int controller) {
  if (controller < project.ControllerCount()) return true;
  std::fprintf(stderr, "lirconf %s: в проекте %d контроллер(ов), контроллера %d нет.\n", command,
               project.ControllerCount(), controller);
  return false;
}

// An audible-signal device's file read for a command. Read: device holds
// it; Broken: said on the error stream; NotCheeper: the file is a project.
TCheeperFile readDevice(const char* command, const std::string& path, std::unique_ptr<TCheeperDevice>& device) {
  std::string error;
  const TCheeperFile file = readCheeperFile(path, device, error);
  if (file == TCheeperFile::Broken) {
    std::fprintf(stderr, "lirconf %s: %s: %s\n", command, path.c_str(), ConsoleText(error).c_str());
  }
  return file;
}

// The device's own checks; the first that fails is said on out.
bool checkDevice(const TCheeperDevice& device, std::FILE* out) {
  // A false result means every check passed; otherwise it holds the first failure and its text.
  const auto failure = CheckCheeperDevice(device);
  if (failure) std::fprintf(out, "%s\n", ConsoleText(failure->Text).c_str());
  return !failure;
}

// check for a device's file: runs its checks and build, prints the result line and exits 0 only
// when an image came out. -c and --yes play no part here.
int checkDeviceCommand(TCheeperDevice& device) {
  std::vector<std::uint8_t> image;
  std::string error;
  // The image is built only after the checks pass, so a failed check leaves it empty and the
  // result says it does not build.
  if (checkDevice(device, stdout)) error = BuildCheeperImage(device, image);
  if (!error.empty()) std::printf("%s\n", ConsoleText(error).c_str());
  if (image.empty()) {
    std::printf("Конфигурация не строится.\n");
  } else {
    std::printf("Конфигурация строится: %zu байт.\n", image.size());
  }
  // A failed flush of stdout, when the output cannot be written, fails the command even if the
  // image was built.
  if (std::fflush(stdout) != 0) return kExitFailure;
  return image.empty() ? kExitFailure : kExitOk;
}

// The image, and for a sound informer on request its sound stream, built
// whole before either file is written.
int writeDeviceImage(TCheeperDevice& device, const TImageCommandLine& line) {
  const auto fail = [](const std::string& text) {
    std::fprintf(stderr, "lirconf image: %s\n", ConsoleText(text).c_str());
    return kExitFailure;
  };
  // --sounds is refused up front for a device kind without sounds, before any check runs.
  if (!line.sounds.empty() && !HasSounds(device.Kind())) return fail("у этого устройства нет звуков.");
  if (!checkDevice(device, stderr)) return kExitFailure;
  std::vector<std::uint8_t> image;
  if (std::string error = BuildCheeperImage(device, image); !error.empty()) return fail(error);
  std::vector<std::uint8_t> stream;
  if (!line.sounds.empty()) {
    if (std::string error = WriteSoundStream(device, stream); !error.empty()) return fail(error);
  }
  // Both buffers are complete before either save, so a build failure writes nothing. The image is
  // saved first, so a failure saving the sounds comes after the image file was already written.
  if (std::string error = saveFileAtomically(line.output, image); !error.empty()) return fail(error);
  if (!line.sounds.empty()) {
    if (std::string error = saveFileAtomically(line.sounds, stream); !error.empty()) return fail(error);
  }
  return kExitOk;
}

// A module device's file read for a command. Read: modules hold it; Broken:
// said on the error stream; NotModule: the file is for the other readers.
TModuleFile readModule(const char* command, const std::string& path, TModuleFiles& modules) {
  std::string error;
  const TModuleFile file = modules.Read(path, error);
  if (file == TModuleFile::Broken) {
    std::fprintf(stderr, "lirconf %s: %s: %s\n", command, path.c_str(), ConsoleText(error).c_str());
  }
  return file;
}

// The module device's checks and its image, as the window runs them before
// writing: the first failure is said, then whether the image is built.
int checkModuleCommand(const TModuleFiles& modules) {
  std::vector<std::uint8_t> image;
  // An error from BuildImage is printed together with the "does not build" line and fails the
  // command.
  if (const std::string error = modules.BuildImage(image); !error.empty()) {
    std::printf("%s\nКонфигурация не строится.\n", ConsoleText(error).c_str());
    std::fflush(stdout);
    return kExitFailure;
  }
  std::printf("Конфигурация строится: %zu байт.\n", image.size());
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

// The image, written only when the checks passed and it was built whole.
int writeModuleImage(const TModuleFiles& modules, const TImageCommandLine& line) {
  const auto fail = [](const std::string& text) {
    std::fprintf(stderr, "lirconf image: %s\n", ConsoleText(text).c_str());
    return kExitFailure;
  };
  // A module device never has sounds, so --sounds always fails here, before the image is built.
  if (!line.sounds.empty()) return fail("у этого устройства нет звуков.");
  std::vector<std::uint8_t> image;
  if (std::string error = modules.BuildImage(image); !error.empty()) return fail(error);
  if (std::string error = saveFileAtomically(line.output, image); !error.empty()) return fail(error);
  return kExitOk;
}

}  // namespace

int RunCheckCommand(int argc, char* argv[]) {
  TImageCommandLine line;
  if (const int code = parseCommandLine(argc, argv, kCheckUsage, false, line); code >= 0) return code;
  std::unique_ptr<TCheeperDevice> device;
  // The readers are tried in a fixed order: audible-signal device, module device, then project.
  // Each "not mine" result passes the path on, and Broken stops with the error already printed.
  switch (readDevice("check", line.project, device)) {
    case TCheeperFile::Read: return checkDeviceCommand(*device);
    case TCheeperFile::Broken: return kExitFailure;
    case TCheeperFile::NotCheeper: break;
  }
  TModuleFiles modules;
  switch (readModule("check", line.project, modules)) {
    case TModuleFile::Read: return checkModuleCommand(modules);
    case TModuleFile::Broken: return kExitFailure;
    case TModuleFile::NotModule: break;
  }
  TProjectFileAccess access(line.modelFolder);
  TCliProject read;
  // The project reader comes last, so its error is what a file of no known kind gets.
  if (!readProject("check", line, access, read)) return kExitFailure;
  TProject& project = *read.project;
  // A project with no controllers fails check rather than passing with nothing checked.
  if (project.ControllerCount() == 0) {
    std::fprintf(stderr, "lirconf check: в проекте нет контроллеров.\n");
    return kExitFailure;
  }
  if (line.controller >= 0 && !controllerExists("check", project, line.controller)) return kExitFailure;
  // Found on the project as it was read: a build may touch it (a reserve
  // cycle's durations, an option switched off after its warning).
  const std::vector<TProjectWarning> warnings = FindProjectWarnings(project);
  bool allBuilt = true;
  // Without -c the loop covers every controller: with 3 controllers c runs 0, 1 and 2, and with -c
  // 1 it runs just 1.
  const int first = line.controller >= 0 ? line.controller : 0;
  const int last = line.controller >= 0 ? line.controller : project.ControllerCount() - 1;
  for (int c = first; c <= last; ++c) {
    // Every controller is checked even after one fails; allBuilt records whether any did not
    // build.
    const TConfigurationBuild build = checkAndBuild(project, c, line, stdout);
    if (build.Ok()) {
      std::printf("Конфигурация строится: %zu байт.\n", build.Image.size());
    } else {
      std::printf("Конфигурация не строится.\n");
      allBuilt = false;
    }
  }
  // The warnings are the project's, shared by all its controllers: they are
  // told once, after the findings, and never fail the check.
  for (const TProjectWarning& warning : warnings) {
    std::printf("предупреждение: %s\n", ConsoleText(warning.Text).c_str());
  }
  // A failed flush fails the check even when every controller built.
  if (std::fflush(stdout) != 0) return kExitFailure;
  return allBuilt ? kExitOk : kExitFailure;
}

int RunImageCommand(int argc, char* argv[]) {
  TImageCommandLine line;
  if (const int code = parseCommandLine(argc, argv, kImageUsage, true, line); code >= 0) return code;
  std::unique_ptr<TCheeperDevice> device;
  switch (readDevice("image", line.project, device)) {
    // A device's file ignores -c, --certified and --yes; only --sounds and -o apply to it.
    case TCheeperFile::Read: return writeDeviceImage(*device, line);
    case TCheeperFile::Broken: return kExitFailure;
    case TCheeperFile::NotCheeper: break;
  }
  TModuleFiles modules;
  switch (readModule("image", line.project, modules)) {
    case TModuleFile::Read: return writeModuleImage(modules, line);
    case TModuleFile::Broken: return kExitFailure;
    case TModuleFile::NotModule: break;
  }
  // --sounds applies only to an audible-signal device's file. For a module it was refused above,
  // and for a project it is a usage error.
  if (!line.sounds.empty()) {
    std::fputs(kImageUsage, stderr);
    return kExitUsage;
  }
  TProjectFileAccess access(line.modelFolder);
  TCliProject read;
  if (!readProject("image", line, access, read)) return kExitFailure;
  TProject& project = *read.project;
  // controller was defaulted to 0, so image always checks the index against the project.
  if (!controllerExists("image", project, line.controller)) return kExitFailure;
  // The findings go to stderr here, unlike check, which prints them to stdout.
  const TConfigurationBuild build = checkAndBuild(project, line.controller, line, stderr);
  if (!build.Ok()) return kExitFailure;
  // Only a build that is Ok gets saved; otherwise the output file is not touched.
  if (const std::string error = saveFileAtomically(line.output, build.Image); !error.empty()) {
    std::fprintf(stderr, "lirconf image: %s\n", ConsoleText(error).c_str());
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace lir::cli
