#pragma once
// lirconf check and lirconf image: the project checks and the configuration
// image of a controller, as the window's "Сохранить конфигурацию в файл…"
// makes them, without ever cutting the project down to the model.

namespace lir::cli {

// lirconf check PROJECT.lir [--controller N]: the findings, controller by controller.
int RunCheckCommand(int argc, char* argv[]);
extern const char* const kCheckUsage;

// lirconf image PROJECT.lir [--controller N] [--certified] -o OUT.bin: the image as the controller receives it.
int RunImageCommand(int argc, char* argv[]);
extern const char* const kImageUsage;

}  // namespace lir::cli
