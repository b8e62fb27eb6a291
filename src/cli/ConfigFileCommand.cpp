/*
 * Implements lirconf configfile. It either reads a binary image and writes it into a configuration
 * file for a given memory limit, or reads such a file back and saves the image. Options are
 * collected into TConfigFileLine, and the checks after the parsing loop decide which combinations
 * are allowed. writeConfigFile or readConfigFile then does the work. Failures print the file and
 * the reason and give kExitFailure; command-line mistakes give kExitUsage together with the usage
 * text.
 */
#include "cli/ConfigFileCommand.h"

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/CliCommand.h"
#include "cli/CliText.h"
#include "core/common/AtomicFile.h"
#include "core/configuration/ConfigFile.h"

namespace lir::cli {

const char* const kConfigFileUsage =
    "Использование: lirconf configfile --write ОБРАЗ --limit M -o ФАЙЛ.l0\n"
    "       lirconf configfile --read ФАЙЛ.l0 -o ОБРАЗ\n"
    "\n"
    "Записывает образ конфигурации контроллера в файл конфигурации (.l0, .l1)\n"
    "или читает его оттуда. В файле перед образом идёт блок заполнения\n"
    "в 1024 байта; когда оба не помещаются в память контроллера M, конец\n"
    "образа пишется поверх начала блока. При чтении за образом следует то,\n"
    "что осталось от блока заполнения, как это получает контроллер.\n"
    "Файл назначения заменяется целиком или остаётся прежним.\n"
    "\n"
    "  -w, --write ОБРАЗ  образ (двоичный файл), который записать в файл конфигурации\n"
    "  -l, --limit M      размер памяти контроллера в байтах (MaxRAMSize); не больше\n"
    "                     1024 — файл без блока заполнения\n"
    "  -r, --read ФАЙЛ    файл конфигурации, из которого прочитать образ\n"
    "  -o, --output ФАЙЛ  куда записать результат (обязателен)\n"
    "  -h, --help         эта справка\n"
    "\n"
    "Код выхода: 0, когда файл записан; 1, когда исходный файл не удалось\n"
    "прочитать, он не годится или результат не удалось записать (причина\n"
    "в потоке ошибок); 2 при ошибке в командной строке.\n";

namespace {

constexpr const char* kName = "lirconf configfile";

struct TConfigFileLine {
  std::string write;
  std::string read;
  std::string output;
  std::size_t limit = 0;
  // Separates a missing --limit from --limit 0, which parseLimit accepts.
  bool hasLimit = false;
};

bool parseLimit(const char* text, std::size_t& limit) {
  // The first character must be a digit, because strtoull would otherwise accept leading spaces or
  // a sign, and "-1" would wrap to a huge value.
  if (text == nullptr || *text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // errno catches overflow (strtoull sets ERANGE), and *end rejects trailing text such as "4096k".
  if (errno != 0 || *end != '\0') return false;
  limit = static_cast<std::size_t>(value);
  return true;
}

int usageError(const char* text) {
  std::fprintf(stderr, "%s: %s\n", kName, text);
  std::fputs(kConfigFileUsage, stderr);
  return kExitUsage;
}

int fail(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "%s: %s: %s\n", kName, file.c_str(), ConsoleText(reason).c_str());
  return kExitFailure;
}

int writeConfigFile(const TConfigFileLine& line) {
  std::string image;
  std::string error;
  if (!readWholeFile(line.write, image, error)) return fail(line.write, error);
  // WriteConfigFile returns an empty string on success and otherwise the reason, which is reported
  // against the output file.
  error = WriteConfigFile(line.output,
                          std::span(reinterpret_cast<const std::uint8_t*>(image.data()), image.size()), line.limit);
  return error.empty() ? kExitOk : fail(line.output, error);
}

int readConfigFile(const TConfigFileLine& line) {
  std::vector<std::uint8_t> image;
  // The output is written only after the whole configuration file was read and accepted.
  if (std::string error = ReadConfigFile(line.read, image); !error.empty()) return fail(line.read, error);
  if (std::string error = saveFileAtomically(line.output, image); !error.empty()) return fail(line.output, error);
  return kExitOk;
}

}  // namespace

int RunConfigFileCommand(int argc, char* argv[]) {
  static const option kOptions[] = {
      {"write", required_argument, nullptr, 'w'},  {"read", required_argument, nullptr, 'r'},
      {"limit", required_argument, nullptr, 'l'},  {"output", required_argument, nullptr, 'o'},
      {"help", no_argument, nullptr, 'h'},         {nullptr, 0, nullptr, 0},
  };
  TConfigFileLine line;
  optind = 0;  // a fresh scan, whatever was parsed before
  for (int c; (c = getopt_long(argc, argv, "w:r:l:o:h", kOptions, nullptr)) != -1;) {
    switch (c) {
      case 'w':
        line.write = optarg;
        break;
      case 'r':
        line.read = optarg;
        break;
      case 'l':
        if (!parseLimit(optarg, line.limit)) return usageError("размер памяти должен быть целым числом байт.");
        line.hasLimit = true;
        break;
      case 'o':
        line.output = optarg;
        break;
      case 'h':
        std::fputs(kConfigFileUsage, stdout);
        return kExitOk;
      default:
        std::fputs(kConfigFileUsage, stderr);
        return kExitUsage;
    }
  }
  // getopt_long moves non-option words behind the options, so anything left from optind on is a
  // stray argument and is refused.
  if (optind < argc) {
    std::fprintf(stderr, "%s: лишний аргумент «%s».\n", kName, argv[optind]);
    return kExitUsage;
  }
  // Equal emptiness means both options or neither were given; either way is refused.
  if (line.write.empty() == line.read.empty()) return usageError("нужен ровно один из ключей --write и --read.");
  if (line.output.empty()) return usageError("не указан файл результата (-o).");
  // --limit belongs to --write only: it is required there and refused with --read.
  if (!line.write.empty() && !line.hasLimit) return usageError("для --write нужен размер памяти (--limit).");
  if (!line.read.empty() && line.hasLimit) return usageError("--limit относится только к --write.");
  // Exactly one of write and read is set here, so an empty write means a read.
  return line.write.empty() ? readConfigFile(line) : writeConfigFile(line);
}

}  // namespace lir::cli
