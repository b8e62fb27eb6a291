#pragma once
// The readers and writers of project files, one pair per device kind and
// reader role. Each device's code registers its own pair, capturing whatever it
// reads into (the controller project with its model list, a device object), so
// the main window opens and saves any kind through this one table.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "core/shell/DeviceKinds.h"
#include "core/shell/FileKindDetection.h"

namespace lir {

// Fills the project from the whole file. Answers an empty text on success, else
// the reason for the user; the path is there for messages and for formats that
// look beside the file. kind comes in as the kind the file was taken for; a
// reader whose content asks for another kind of the same file type (a
// main-controller project of the ЛОВ models) sets it.
using TProjectReader =
    std::function<std::string(const std::string& path, std::string_view bytes, DeviceKind& kind)>;
// Puts the whole file into bytes. Answers an empty text on success, else the
// reason for the user.
using TProjectWriter = std::function<std::string(std::string& bytes)>;

class TProjectFormats {
 public:
  // Answers of a kind that has no reader or writer registered: a plain refusal
  // through the normal error path rather than an empty project or an empty file
  // passed off as success.
  static constexpr const char* kNoReaderText = "Чтение файлов этого типа не поддерживается.";
  static constexpr const char* kNoWriterText = "Сохранение проектов этого типа не поддерживается.";
  // A kind without any project file (the firmware-only devices).
  static constexpr const char* kNoProjectFileText = "Неизвестная ошибка!";
  // A reader or writer that failed by throwing without a text of its own.
  static constexpr const char* kUnknownErrorText = "Неизвестная ошибка!";

  // A later call for the same kind and role replaces the pair. Either half may
  // be empty.
  void Register(DeviceKind kind, TReaderRole role, TProjectReader reader, TProjectWriter writer = {});

  bool HasReader(DeviceKind kind, TReaderRole role) const;
  bool HasWriter(DeviceKind kind, TReaderRole role = TReaderRole::Project) const;

  // Empty on success, else the reason. Exceptions of the reader or writer come
  // back as their text. askedKind, when given, receives the kind the file's
  // content asks for (kind unless the reader says otherwise).
  std::string Read(DeviceKind kind, TReaderRole role, const std::string& path, std::string_view bytes,
                   DeviceKind* askedKind = nullptr) const;
  std::string Write(DeviceKind kind, std::string& bytes, TReaderRole role = TReaderRole::Project) const;

 private:
  struct TFormat {
    TProjectReader reader;
    TProjectWriter writer;
  };
  const TFormat* Find(DeviceKind kind, TReaderRole role) const;

  std::map<std::pair<DeviceKind, TReaderRole>, TFormat> formats_;
};

}  // namespace lir
