#pragma once
// Reading a project file of any version from 1 to 14 into a project.

#include <cstdint>
#include <span>
#include <string>

#include "core/common/NewerVersionText.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/shell/DeviceKinds.h"

namespace lir {

class TLIRModelList;
class TProject;

inline constexpr const char* kChecksumErrorText = "Данные повреждены - check sum error at [file].";
inline constexpr const char* kSignatureErrorText = "неверная сигнатура.";
inline constexpr const char* kMissingModelText = "Отсутствует библиотека ZML для модели контроллера internalID=%d.";
inline constexpr const char* kProgramCountText = "Число программ не равно числу циклов";
inline constexpr const char* kProgramPhaseText = "Фаза №%d не найдена для программы %d.";
inline constexpr const char* kNormalizedNumbersWarning = "Внимание! Номера фаз были автоматически нормализованы.";
inline constexpr const char* kCheckOutputsWarning =
    "Проверьте назначение выходов и контроли.\r\nВозможно, потребуется открыть проект заново, без исправления "
    "таблицы выходов.";
inline constexpr const char* kUnknownErrorText = "Неизвестная ошибка!";

// The renumbering question for the stored name.
std::string RenumberQuestion(const std::string& rawName);

struct TProjectFileLoadResult {
  // Empty on success, else the reason for the user.
  std::string Error;
  // The device kind the file's controllers ask for.
  DeviceKind Kind = DeviceKind::MainController;
  bool OutputsRenumbered = false;

  bool Ok() const { return Error.empty(); }
};

// Fills project, which must be empty (new or Reset), from the whole file.
// On failure the project holds whatever was read and is to be discarded.
TProjectFileLoadResult LoadProjectFile(std::span<const std::uint8_t> file, TProject& project,
                                       const TLIRModelList& models, TProjectFilePrompts& prompts,
                                       const TProjectFileLoadOptions& options = {});

}  // namespace lir
