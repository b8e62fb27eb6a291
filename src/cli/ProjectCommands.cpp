/*
 * Implements lirconf dump, diff and upgrade. All three share parseCommandLine for the options and
 * for an exact count of file arguments. Each then loads the model modules through
 * TProjectFileAccess before it reads any file. dump and diff go through factsForCommand, which
 * offers the file in turn to the audible-signal reader, the module-device reader, the image reader
 * and finally the project reader, stopping at the first that claims it. upgrade reads a project
 * and writes it back in the current format. Errors and read warnings go to stderr with the
 * command's name in front; facts and differences go to stdout.
 */
#include "cli/ProjectCommands.h"

#include <getopt.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/CheeperFileAccess.h"
#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/ImageFileFacts.h"
#include "cli/ModuleFileAccess.h"
#include "cli/ProjectFileAccess.h"
#include "core/common/ProgramFolder.h"
#include "core/documents/ProjectFacts.h"
#include "core/sounddevices/CheeperFacts.h"

namespace lir::cli {

const char* const kDumpUsage =
    "Использование: lirconf dump [--dir ПАПКА] [--renumber | --no-renumber] ПРОЕКТ.lir\n"
    "\n"
    "Выводит проект по факту на строку: «предмет: свойство = значение»\n"
    "(контроллеры, группы с выходами и временами, фазы с состояниями, циклы,\n"
    "программы, планы, опции), чтобы проекты можно было сравнивать текстовыми\n"
    "средствами. Предупреждения чтения идут в поток ошибок. Так же выводятся\n"
    "файлы конфигурации (.l0, .l1, .l2), образы конфигурации, файлы прошивки\n"
    "(.vff: блоки с адресами, размерами и CRC-32, точки входа), проекты ВЕЗ,\n"
    "ВТЛГ и ВЕН-5 (.wez, .vn5) и их конфигурации (.w0, .v0; звуки ВЕН-5 в них\n"
    "без данных), проекты ХРЗ, ПЕЛ и ЯРС (.hrz, .pel, .yrs: настройки, связь,\n"
    "серверы регистрации, датчики с именами из их документа, сообщения НАВ),\n"
    "проекты НАВ (.nav) и их конфигурации (.n0: настройки, телефоны, по\n"
    "каждому сообщению текст, интервал, параметры и получатели).\n"
    "\n"
    "  -d, --dir ПАПКА    папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "      --renumber     исправить таблицу выходов проекта старой версии\n"
    "      --no-renumber  оставить её как есть (так по умолчанию)\n"
    "  -h, --help         эта справка\n"
    "\n"
    "Код выхода: 0, когда проект прочитан; 1, когда его не удалось прочитать;\n"
    "2 при ошибке в командной строке.\n";

const char* const kDiffUsage =
    "Использование: lirconf diff [--dir ПАПКА] [--renumber | --no-renumber] A.lir B.lir\n"
    "\n"
    "Выводит, чем проект B отличается от проекта A, по строке на отличие:\n"
    "«+ предмет» и «- предмет» для добавленных и удалённых групп, фаз, циклов,\n"
    "планов...; «~ предмет: свойство: было -> стало» для изменённых свойств.\n"
    "Так же сравниваются файлы конфигурации, образы, файлы прошивки (.vff),\n"
    "проекты ВЕЗ, ВТЛГ и ВЕН-5 (.wez, .vn5) и их конфигурации (.w0, .v0),\n"
    "проекты ХРЗ, ПЕЛ и ЯРС (.hrz, .pel, .yrs), проекты НАВ (.nav) и их\n"
    "конфигурации (.n0).\n"
    "\n"
    "  -d, --dir ПАПКА    папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "      --renumber     исправить таблицу выходов проектов старой версии\n"
    "      --no-renumber  оставить её как есть (так по умолчанию)\n"
    "  -h, --help         эта справка\n"
    "\n"
    "Код выхода: 0, когда проекты одинаковы; 1, когда различаются; 2 при ошибке\n"
    "в командной строке или когда проект не удалось прочитать.\n";

const char* const kUpgradeUsage =
    "Использование: lirconf upgrade [--dir ПАПКА] [--renumber | --no-renumber] СТАРЫЙ.lir -o НОВЫЙ.lir\n"
    "\n"
    "Читает проект любой версии и записывает его в текущей версии формата.\n"
    "Файл НОВЫЙ.lir заменяется целиком или остаётся прежним.\n"
    "\n"
    "  -o, --output ФАЙЛ  куда записать проект (обязателен)\n"
    "  -d, --dir ПАПКА    папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "      --renumber     исправить таблицу выходов проекта старой версии\n"
    "      --no-renumber  оставить её как есть (так по умолчанию)\n"
    "  -h, --help         эта справка\n"
    "\n"
    "Код выхода: 0, когда проект записан; 1, когда его не удалось прочитать или\n"
    "записать; 2 при ошибке в командной строке.\n";

namespace {

// The parsed command line. modelFolder defaults to the program's own folder and renumber to off.
// output stays empty unless -o is given.
struct TProjectCommandLine {
  std::string modelFolder = programFolder();
  bool renumber = false;
  std::string output;
  std::vector<std::string> files;
};

// Codes for the options that exist only in long form. They start at 1000, above any character
// getopt_long returns for a short option, so they cannot clash with one.
enum TLongOnly : int { kRenumber = 1000, kNoRenumber };

// Parses the options every project command shares. Returns -1 to go on, or
// the exit code when the command is done (help) or the line is wrong.
int parseCommandLine(int argc, char* argv[], const char* usage, std::size_t fileCount, bool takesOutput,
                     TProjectCommandLine& line) {
  static const option kOptions[] = {
      {"dir", required_argument, nullptr, 'd'},
      {"output", required_argument, nullptr, 'o'},
      {"renumber", no_argument, nullptr, kRenumber},
      {"no-renumber", no_argument, nullptr, kNoRenumber},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  // Resets getopt so the scan starts afresh, even if arguments were parsed earlier in this
  // process.
  optind = 0;
  for (int c; (c = getopt_long(argc, argv, "d:o:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'd':
        line.modelFolder = optarg;
        break;
      case 'o':
        // dump and diff treat -o as a usage error rather than ignoring it.
        if (!takesOutput) {
          std::fputs(usage, stderr);
          return kExitUsage;
        }
        line.output = optarg;
        break;
      case kRenumber:
        line.renumber = true;
        break;
      // --renumber and --no-renumber may both appear on the line, and the last one wins.
      case kNoRenumber:
        line.renumber = false;
        break;
      case 'h':
        std::fputs(usage, stdout);
        return kExitOk;
      default:
        std::fputs(usage, stderr);
        return kExitUsage;
    }
  }
  // Everything getopt_long leaves after the options is taken as a file, in order.
  for (int i = optind; i < argc; ++i) line.files.emplace_back(argv[i]);
  // The file count must match exactly. For example, diff with one or three files, or upgrade
  // without -o, prints the usage and returns 2.
  if (line.files.size() != fileCount || (takesOutput && line.output.empty())) {
    std::fputs(usage, stderr);
    return kExitUsage;
  }
  // -1 works as the signal to go on because every exit code is non-negative, which is why callers
  // test code >= 0.
  return -1;
}

void printWarnings(const char* command, const std::vector<std::string>& warnings) {
  for (const std::string& warning : warnings) std::fprintf(stderr, "lirconf %s: %s\n", command, ConsoleText(warning).c_str());
}

// The facts of a file: an audible-signal device's project or configuration
// file and a module device's project as the device's facts, a configuration file or image as its image's
// facts, anything else as a project. Says why on the error stream when it cannot.
bool factsForCommand(const char* command, const std::string& path, const TProjectCommandLine& line,
                     TProjectFileAccess& access, std::vector<TProjectFact>& facts);

// Reads a project for a command, saying why on the error stream when it cannot.
bool readForCommand(const char* command, const std::string& path, const TProjectCommandLine& line,
                    TProjectFileAccess& access, TCliProject& project) {
  std::vector<std::string> warnings;
  // Warnings are printed whether or not the read succeeds, so a failed read still shows what was
  // noticed along the way.
  const std::string error = access.Read(path, line.renumber, project, warnings);
  printWarnings(command, warnings);
  if (error.empty()) return true;
  std::fprintf(stderr, "lirconf %s: %s\n", command, ConsoleText(error).c_str());
  return false;
}

bool factsForCommand(const char* command, const std::string& path, const TProjectCommandLine& line,
                     TProjectFileAccess& access, std::vector<TProjectFact>& facts) {
  std::string error;
  std::unique_ptr<TCheeperDevice> device;
  // Each reader returns its "not mine" value for a file of another kind, and control then falls
  // through to the next reader. The order matters because the project reader comes last and takes
  // whatever the others decline.
  switch (readCheeperFile(path, device, error)) {
    case TCheeperFile::Read:
      facts = cheeperFacts(*device);
      return true;
    case TCheeperFile::Broken:
      std::fprintf(stderr, "lirconf %s: %s: %s\n", command, path.c_str(), ConsoleText(error).c_str());
      return false;
    case TCheeperFile::NotCheeper:
      break;
  }
  // A new TModuleFiles is made on every call, so the two files of a diff never share device state.
  TModuleFiles modules;
  switch (modules.Read(path, error)) {
    case TModuleFile::Read:
      facts = modules.Facts();
      return true;
    case TModuleFile::Broken:
      std::fprintf(stderr, "lirconf %s: %s: %s\n", command, path.c_str(), ConsoleText(error).c_str());
      return false;
    case TModuleFile::NotModule:
      break;
  }
  // readImageFileFacts appends to facts, which the callers pass in empty.
  switch (readImageFileFacts(path, facts, error)) {
    case TImageFile::Read:
      return true;
    case TImageFile::Broken:
      std::fprintf(stderr, "lirconf %s: %s: %s\n", command, path.c_str(), ConsoleText(error).c_str());
      return false;
    case TImageFile::NotAnImage:
      break;
  }
  // Only at this point is the file read as a project, using the renumber choice from the command
  // line.
  TCliProject project;
  if (!readForCommand(command, path, line, access, project)) return false;
  facts = projectFacts(*project.project);
  return true;
}

}  // namespace

int RunDumpCommand(int argc, char* argv[]) {
  TProjectCommandLine line;
  if (const int code = parseCommandLine(argc, argv, kDumpUsage, 1, false, line); code >= 0) return code;
  TProjectFileAccess access(line.modelFolder);
  std::vector<TProjectFact> facts;
  // The model modules are loaded before the file is opened. If either step fails, the command
  // returns 1 with nothing printed to stdout.
  if (!access.LoadModels("dump") || !factsForCommand("dump", line.files[0], line, access, facts)) return kExitFailure;
  // One fact per line in factLine's format, in the order the reader produced them.
  for (const TProjectFact& fact : facts) std::printf("%s\n", factLine(fact).c_str());
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

int RunDiffCommand(int argc, char* argv[]) {
  constexpr int kUnreadable = kExitUsage;  // as diff(1): trouble is 2
  TProjectCommandLine line;
  if (const int code = parseCommandLine(argc, argv, kDiffUsage, 2, false, line); code >= 0) return code;
  TProjectFileAccess access(line.modelFolder);
  std::vector<TProjectFact> a;
  std::vector<TProjectFact> b;
  if (!access.LoadModels("diff") || !factsForCommand("diff", line.files[0], line, access, a) ||
      !factsForCommand("diff", line.files[1], line, access, b)) {
    // An unreadable file or model folder gives 2, so a caller can tell it apart from "different",
    // which is 1.
    return kUnreadable;
  }
  // factDifferences compares A with B. An empty result means the two fact lists agree, and the
  // exit code is 0.
  const std::vector<std::string> differences = factDifferences(a, b);
  for (const std::string& difference : differences) std::printf("%s\n", difference.c_str());
  // A failed flush also counts as trouble and gives 2, rather than a misleading 0 or 1.
  if (std::fflush(stdout) != 0) return kUnreadable;
  return differences.empty() ? kExitOk : kExitFailure;
}

int RunUpgradeCommand(int argc, char* argv[]) {
  TProjectCommandLine line;
  if (const int code = parseCommandLine(argc, argv, kUpgradeUsage, 1, true, line); code >= 0) return code;
  TProjectFileAccess access(line.modelFolder);
  TCliProject project;
  // upgrade skips factsForCommand, so a configuration, image or module file goes straight to the
  // project reader and fails there.
  if (!access.LoadModels("upgrade") || !readForCommand("upgrade", line.files[0], line, access, project)) return kExitFailure;
  // The project is written to line.output in the current format. Any error from Write is printed
  // and gives exit 1.
  if (const std::string error = access.Write(*project.project, line.output); !error.empty()) {
    std::fprintf(stderr, "lirconf upgrade: %s\n", ConsoleText(error).c_str());
    return kExitFailure;
  }
  return kExitOk;
}

}  // namespace lir::cli
