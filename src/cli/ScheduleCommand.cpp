#include "cli/ScheduleCommand.h"

#include <getopt.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliOptions.h"
#include "cli/CliText.h"
#include "cli/ProjectFileAccess.h"
#include "core/common/ProgramFolder.h"
#include "core/model/Project.h"
#include "core/model/plans/ScheduleAt.h"
#include "core/model/plans/ScheduleText.h"

namespace lir::cli {

const char* const kScheduleUsage =
    "Использование: lirconf schedule [--dir ПАПКА] [--controller N] ПРОЕКТ.lir --at ГГГГ-ММ-ДД[TЧЧ:ММ]\n"
    "\n"
    "Выводит, что работает у контроллера в заданный момент, по факту на строку:\n"
    "элемент годового плана, недельный план и его элемент, суточный план и его\n"
    "элемент, цикл (или ЖМ, ОС) с пояснениями (действует элемент прошлого года,\n"
    "недели или суток, 29.02 в невисокосном году, относительное время, чего не\n"
    "примет модель контроллера); затем смены циклов за эти сутки с 00:00 до 24:00.\n"
    "\n"
    "  -a, --at МОМЕНТ      дата и время: 2024-03-08T09:30, или дата 2024-03-08 (00:00)\n"
    "  -c, --controller N   номер контроллера в проекте, с 0 (по умолчанию 0; проект\n"
    "                       без контроллеров читается без модели)\n"
    "  -d, --dir ПАПКА      папка модулей моделей (*.zml; по умолчанию папка программы)\n"
    "  -h, --help           эта справка\n"
    "\n"
    "Код выхода: 0, когда ответ выведен; 1, когда проект не удалось прочитать или\n"
    "в нём нет контроллера N; 2 при ошибке в командной строке, в том числе при\n"
    "неверной дате.\n";

namespace {

struct TScheduleCommandLine {
  std::string modelFolder = programFolder();
  int controller = -1;  // the first one, when the project has any
  ScheduleMoment moment;
  std::string project;
};

int parseCommandLine(int argc, char* argv[], TScheduleCommandLine& line) {
  static const option kOptions[] = {
      {"at", required_argument, nullptr, 'a'},
      {"controller", required_argument, nullptr, 'c'},
      {"dir", required_argument, nullptr, 'd'},
      {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  const auto wrong = [] {
    std::fputs(kScheduleUsage, stderr);
    return kExitUsage;
  };
  bool haveMoment = false;
  optind = 0;
  for (int c; (c = getopt_long(argc, argv, "a:c:d:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'a': {
        const std::optional<ScheduleMoment> moment = parseScheduleMoment(optarg);
        if (!moment) {
          std::fprintf(stderr,
                       "lirconf schedule: неверный момент «%s»: нужна дата ГГГГ-ММ-ДД или дата и время "
                       "ГГГГ-ММ-ДДTЧЧ:ММ, которые есть в календаре.\n",
                       optarg);
          return kExitUsage;
        }
        line.moment = *moment;
        haveMoment = true;
        break;
      }
      case 'c':
        if (!parseControllerIndex(optarg, line.controller)) return wrong();
        break;
      case 'd':
        line.modelFolder = optarg;
        break;
      case 'h':
        std::fputs(kScheduleUsage, stdout);
        return kExitOk;
      default:
        return wrong();
    }
  }
  if (argc - optind != 1 || !haveMoment) return wrong();
  line.project = argv[optind];
  return -1;
}

bool readProject(const TScheduleCommandLine& line, TProjectFileAccess& access, TCliProject& project) {
  if (!access.LoadModels("schedule")) return false;
  std::vector<std::string> warnings;
  const std::string error = access.Read(line.project, false, project, warnings);
  for (const std::string& warning : warnings) {
    std::fprintf(stderr, "lirconf schedule: %s\n", ConsoleText(warning).c_str());
  }
  if (error.empty()) return true;
  std::fprintf(stderr, "lirconf schedule: %s\n", ConsoleText(error).c_str());
  return false;
}

void printLines(const std::vector<TScheduleLine>& lines) {
  for (const TScheduleLine& line : lines) std::printf("%s\n", scheduleLineText(line).c_str());
}

}  // namespace

int RunScheduleCommand(int argc, char* argv[]) {
  TScheduleCommandLine line;
  if (const int code = parseCommandLine(argc, argv, line); code >= 0) return code;
  TProjectFileAccess access(line.modelFolder);
  TCliProject read;
  if (!readProject(line, access, read)) return kExitFailure;
  const TProject& project = *read.project;

  const TLIRModel* model = nullptr;
  if (line.controller >= project.ControllerCount()) {
    std::fprintf(stderr, "lirconf schedule: в проекте %d контроллер(ов), контроллера %d нет.\n",
                 project.ControllerCount(), line.controller);
    return kExitFailure;
  }
  const int controller = line.controller >= 0 ? line.controller : (project.ControllerCount() > 0 ? 0 : -1);
  if (controller >= 0) {
    model = &project.Controllers().Items(controller)->Model();
    std::printf("Контроллер: %d, %s\n", controller, model->Description().c_str());
  } else {
    std::printf("Контроллер: нет\n");
  }
  printLines(scheduleLines(project, model, ScheduleAt(project, model, line.moment)));
  printLines(stripLines(project, line.moment.date, DayStrip(project, line.moment.date)));
  return std::fflush(stdout) == 0 ? kExitOk : kExitFailure;
}

}  // namespace lir::cli
