#include "cli/UsbCommand.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "cli/UsbSession.h"
#include "core/common/AtomicFile.h"
#include "core/programming/ConfigReadTrim.h"
#include "core/programming/FirmwareFile.h"
#include "core/programming/ProgrammingQueues.h"
#include "core/programming/ReadConfigTask.h"
#include "core/programming/SimpleTasks.h"

namespace lir::cli {

const char* const kUsbUsage =
    "Использование: lirconf usb list\n"
    "       lirconf usb write ОБРАЗ [--serial S]\n"
    "       lirconf usb read [--hrz] -o ОБРАЗ [--serial S]\n"
    "       lirconf usb firmware ФАЙЛ.vff [--serial S]\n"
    "\n"
    "USB-программатор из сценария. list перечисляет найденные контроллеры\n"
    "(1002:6666), по одному в строке. write записывает образ конфигурации,\n"
    "проверяет его и перезапускает устройство; набор команд выбирается по\n"
    "метке образа: «LIR» — контроллер, «HRZ1» — устройство ХРЗ. read читает\n"
    "конфигурацию контроллера (с --hrz — устройства ХРЗ) в файл и обрезает её\n"
    "по длине из заголовка, как программатор. firmware обновляет прошивку\n"
    "из файла .vff и проверяет её после перезапуска. Работа идёт\n"
    "с первым найденным устройством или с устройством с серийным номером S.\n"
    "Ход передачи и строки протокола выводятся в поток ошибок.\n"
    "Библиотека libusb 0.1 берётся из LIR_LIBUSB, иначе libusb-0.1.so.4.\n"
    "\n"
    "  -s, --serial S     серийный номер устройства\n"
    "      --hrz          read: конфигурация устройства ХРЗ\n"
    "  -o, --output ФАЙЛ  read: куда записать образ (обязателен)\n"
    "  -h, --help         эта справка\n"
    "\n"
    "Код выхода: 0, когда работа выполнена; 1, когда устройство не найдено,\n"
    "передача не удалась или файл не удалось прочитать или записать (причина\n"
    "в потоке ошибок); 2 при ошибке в командной строке.\n";

namespace {

constexpr const char* kName = "lirconf usb";
constexpr std::uint16_t kControllerVendor = 0x1002;
constexpr std::uint16_t kControllerProduct = 0x6666;
// What a configuration read may ask for at most.
constexpr std::uint32_t kMaxConfigSize = 524288;

struct TUsbLine {
  std::string verb;
  std::string file;
  std::string output;
  std::string serial;
  bool hrz = false;
};

int usageError(const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", kName, text.c_str());
  std::fputs(kUsbUsage, stderr);
  return kExitUsage;
}

int fail(const std::string& reason) {
  std::fprintf(stderr, "%s: %s\n", kName, ConsoleText(reason).c_str());
  return kExitFailure;
}

// The progress of a transfer is one line rewritten in place; the next log
// line closes it.
bool progressOpen = false;

void logLine(const std::string& line) {
  if (progressOpen) std::fputc('\n', stderr);
  progressOpen = false;
  std::fprintf(stderr, "%s\n", ConsoleText(line).c_str());
}

void progressLine(const std::string& task, std::uint32_t done, std::uint32_t total) {
  const unsigned percent = total == 0 ? 100u : static_cast<unsigned>(std::uint64_t{done} * 100 / total);
  std::fprintf(stderr, "\r%s: %u из %u байт (%u%%)", task.c_str(), done, total, percent);
  std::fflush(stderr);
  progressOpen = true;
}

int listDevices(TUsbLibrary& library) {
  const std::vector<TUSBDevice> devices = EnumerateUSBDevices(library, kControllerVendor, kControllerProduct);
  for (std::size_t i = 0; i < devices.size(); ++i) std::printf("%zu. %s\n", i + 1, devices[i].Name.c_str());
  return kExitOk;
}

int writeImage(TUsbLibrary& library, const TUsbLine& line) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(line.file, bytes, error)) return fail(line.file + ": " + error);
  const std::string_view view(bytes);
  const bool hrz = view.substr(0, 4) == "HRZ1";
  if (!hrz && (view.size() <= 4 || view.substr(1, 3) != "LIR"))
    return fail(line.file + ": в образе нет метки «LIR» или «HRZ1».");
  const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());

  TUsbSession session(library, kControllerVendor, kControllerProduct, logLine, progressLine);
  if (std::string why = session.Open(line.serial); !why.empty()) return fail(why);
  TProgTasks tasks =
      configurationWriteTasks(configCommands(hrz), image, session.PieceSize(), session.ProgressHandler());
  if (std::string why = session.Run(std::move(tasks)); !why.empty()) return fail("Запись не выполнена. " + why);
  if (std::string why = session.AwaitRestart(); !why.empty()) return fail(why);
  std::printf("Запись конфигурации успешно завершена.\n");
  return kExitOk;
}

int readImage(TUsbLibrary& library, const TUsbLine& line) {
  const TConfigCommands set = configCommands(line.hrz);
  TUsbSession session(library, kControllerVendor, kControllerProduct, logLine, progressLine);
  if (std::string why = session.Open(line.serial); !why.empty()) return fail(why);

  std::uint32_t size = 0;
  std::vector<std::unique_ptr<TProgTask>> query;
  query.push_back(std::make_unique<TGetMaxConfigSize>(set.GetSize));
  query.back()->OnState = [&size](TProgTask& task, TTaskState state, std::string&) {
    if (state == TTaskState::tsDone) size = static_cast<TGetMaxConfigSize&>(task).Value();
  };
  if (std::string why = session.Run(std::move(query)); !why.empty()) return fail(why);
  if (size > kMaxConfigSize) {
    return fail("Полученное значение максимального размера конфигурации (" + std::to_string(size) +
                ") превышает допустимое значение (" + std::to_string(kMaxConfigSize) + ")");
  }

  std::vector<std::uint8_t> image;
  std::vector<std::unique_ptr<TProgTask>> read;
  read.push_back(std::make_unique<TReadConfigTask>(set.Read, session.ProgressHandler(), "чтение конфигурации",
                                                   session.PieceSize(), size));
  read.back()->OnState = [&image](TProgTask& task, TTaskState state, std::string&) {
    if (state != TTaskState::tsDone) return;
    const auto& reader = static_cast<TReadConfigTask&>(task);
    image.assign(reader.Buffer().begin(), reader.Buffer().begin() + reader.Offset());
  };
  if (std::string why = session.Run(std::move(read)); !why.empty()) return fail(why);
  const auto trimmed = line.hrz ? trimHrzConfig(image) : trimMainConfig(image);
  if (!trimmed) return fail("устройство не отдало конфигурацию.");
  if (std::string why = saveFileAtomically(line.output, *trimmed); !why.empty())
    return fail(line.output + ": " + why);
  return kExitOk;
}

int updateFirmware(TUsbLibrary& library, const TUsbLine& line) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(line.file, bytes, error)) return fail(line.file + ": " + error);
  const std::vector<std::uint8_t> file(bytes.begin(), bytes.end());
  TFirmwareFile firmware;
  if (std::string why = readFirmwareFile(file, firmware); !why.empty()) return fail(line.file + ": " + why);
  logLine("Файл успешно прочитан: блоков " + std::to_string(firmware.Blocks.size()) + ", точек вызова " +
          std::to_string(firmware.EntryPoints.size()) + ".");
  if (firmware.Blocks.empty()) return fail("Нет блоков данных для записи.");

  TUsbSession session(library, kControllerVendor, kControllerProduct, logLine, progressLine);
  if (std::string why = session.Open(line.serial); !why.empty()) return fail(why);
  TProgTasks tasks = firmwareUpdateTasks(firmware, file, session.PieceSize(), session.ProgressHandler());
  if (std::string why = session.Run(std::move(tasks)); !why.empty())
    return fail("Перепрошивка не выполнена. " + why);
  if (std::string why = session.AwaitRestart(); !why.empty()) return fail(why);
  if (std::string why = session.Run(programMemoryChecks(firmware)); !why.empty())
    return fail("Перепрошивка не выполнена. " + why);
  std::printf("Перепрошивка успешно завершена.\n");
  return kExitOk;
}

}  // namespace

int RunUsbCommand(int argc, char* argv[]) {
  static const option kOptions[] = {
      {"serial", required_argument, nullptr, 's'}, {"hrz", no_argument, nullptr, 'z'},
      {"output", required_argument, nullptr, 'o'}, {"help", no_argument, nullptr, 'h'},
      {nullptr, 0, nullptr, 0},
  };
  TUsbLine line;
  optind = 0;
  for (int c; (c = getopt_long(argc, argv, "s:o:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 's':
        line.serial = optarg;
        break;
      case 'z':
        line.hrz = true;
        break;
      case 'o':
        line.output = optarg;
        break;
      case 'h':
        std::fputs(kUsbUsage, stdout);
        return kExitOk;
      default:
        std::fputs(kUsbUsage, stderr);
        return kExitUsage;
    }
  }
  std::vector<std::string> words(argv + optind, argv + argc);
  if (words.empty()) return usageError("не указано действие: list, write, read или firmware.");
  line.verb = words[0];
  const bool takesFile = line.verb == "write" || line.verb == "firmware";
  const std::size_t wanted = takesFile ? 2 : 1;
  if (line.verb != "list" && !takesFile && line.verb != "read")
    return usageError("неизвестное действие «" + line.verb + "».");
  if (words.size() < wanted)
    return usageError(line.verb == "firmware" ? "не указан файл прошивки." : "не указан файл образа.");
  if (words.size() > wanted) return usageError("лишний аргумент «" + words[wanted] + "».");
  if (wanted == 2) line.file = words[1];
  if (line.verb == "read" && line.output.empty()) return usageError("не указан файл результата (-o).");
  if (line.verb != "read" && (line.hrz || !line.output.empty()))
    return usageError("--hrz и -o относятся только к read.");

  try {
    TUsbLibrary library;
    library.Load();
    if (line.verb == "list") return listDevices(library);
    if (line.verb == "write") return writeImage(library, line);
    if (line.verb == "firmware") return updateFirmware(library, line);
    return readImage(library, line);
  } catch (const std::exception& error) {
    return fail(error.what());
  }
}

}  // namespace lir::cli
