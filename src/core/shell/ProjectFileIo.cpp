/*
 * Opens and saves project files through a TProjectFormats table. Opening runs in order: existence
 * check, whole-file read, kind detection, then the registered reader. Any failing step stops there
 * with the message built from its reason. Saving asks the writer for the bytes and touches the
 * file only when that succeeded.
 */
#include "core/shell/ProjectFileIo.h"


#include "core/common/AtomicFile.h"
#include "core/common/FileProbe.h"
#include "core/common/Format.h"

namespace lir {
std::string fileNotFoundMessage(const std::string& path) {
  return sformat("Файл не найден:\r\n%s", path.c_str());
}

std::string cannotOpenMessage(const std::string& path, const std::string& reason) {
  return sformat("Невозможно открыть файл \"%s\":\r\n%s", path.c_str(), reason.c_str());
}

TOpenResult openProjectFile(const std::string& path, const TProjectFormats& formats) {
  TOpenResult result;
  // An empty path counts as missing, and the outcome becomes Missing instead of the default
  // Failed.
  if (path.empty() || !pathExists(path)) {
    result.outcome = TOpenOutcome::Missing;
    result.message = fileNotFoundMessage(path);
    return result;
  }
  std::string bytes;
  std::string error;
  // A read failure leaves the outcome at Failed and the file kind unset, recording the reason as
  // the refusal.
  if (!readWholeFile(path, bytes, error)) {
    result.file.refusal = error;
    result.message = cannotOpenMessage(path, error);
    return result;
  }
  result.file = detectFileKind(path, bytes);
  if (!result.file.ok()) {
    result.message = cannotOpenMessage(path, result.file.refusal);
    return result;
  }
  // The reader may replace result.file.kind with the kind the content asks for; this happens only
  // on success.
  error = formats.Read(result.file.kind, result.file.role, path, bytes, &result.file.kind);
  if (!error.empty()) {
    result.message = cannotOpenMessage(path, error);
    return result;
  }
  result.outcome = TOpenOutcome::Opened;
  return result;
}

std::string saveProjectFile(const std::string& path, DeviceKind kind, const TProjectFormats& formats) {
  std::string bytes;
  const std::string error = formats.Write(kind, bytes);
  // A writer error returns before the file system is touched, so the old file stays as it was.
  if (!error.empty()) return error;
  return saveFileAtomically(path, bytes);
}

}  // namespace lir
