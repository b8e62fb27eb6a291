/*
 * Holds lirconf's command table, one row per command: its name, a one-line summary, its usage text
 * and the function that runs it. CliCommands exposes the whole table in order, and FindCliCommand
 * looks a name up in it.
 */
#include <cstring>

#include "cli/CliCommand.h"
#include "cli/ConfigFileCommand.h"
#include "cli/ConfigurationCommands.h"
#include "cli/ModelsCommand.h"
#include "cli/ProjectCommands.h"
#include "cli/ScheduleCommand.h"
#include "cli/UsbCommand.h"

namespace lir::cli {
namespace {

// Row order is the order in which CliCommands lists the commands.
const TCliCommand kCommands[] = {
    {"models", "список моделей контроллеров из модулей *.zml", kModelsUsage, RunModelsCommand},
    {"dump", "проект .lir, .wez или .vn5 по факту на строку", kDumpUsage, RunDumpCommand},
    {"diff", "отличия двух проектов .lir, .wez или .vn5", kDiffUsage, RunDiffCommand},
    {"upgrade", "проект .lir любой версии в текущую версию", kUpgradeUsage, RunUpgradeCommand},
    {"check", "проверки проекта перед построением конфигурации", kCheckUsage, RunCheckCommand},
    {"image", "конфигурация контроллера, как её получает контроллер", kImageUsage, RunImageCommand},
    {"schedule", "что работает у контроллера в заданный момент и смены циклов за сутки", kScheduleUsage,
     RunScheduleCommand},
    {"configfile", "образ конфигурации в файл .l0 и обратно", kConfigFileUsage, RunConfigFileCommand},
    {"usb", "запись и чтение конфигурации через USB-программатор", kUsbUsage, RunUsbCommand},
};

}  // namespace

std::span<const TCliCommand> CliCommands() { return kCommands; }

// Linear exact match with strcmp, so name must not be null; an unknown or differently cased name
// returns nullptr.
const TCliCommand* FindCliCommand(const char* name) {
  for (const TCliCommand& command : kCommands) {
    if (std::strcmp(command.Name, name) == 0) return &command;
  }
  return nullptr;
}

}  // namespace lir::cli
