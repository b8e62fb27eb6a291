/*
 * Gives the command line one holder for every module device's state, read and written through the
 * same registered formats the window uses. The constructor resets the HRZ message model and
 * registers the formats bound to window_. Read detects the file's kind, loads the file into the
 * matching device and keeps that kind in kind_. Facts and BuildImage then act on that kind, so
 * they are meaningful only after a successful Read.
 */
#include "cli/ModuleFileAccess.h"

#include "core/common/AtomicFile.h"
#include "core/moduledevices/formats/ModuleFacts.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/shell/FileKindDetection.h"

namespace lir::cli {

namespace {

bool isModule(const TFileKind& file) { return file.ok() && deviceKindInfo(file.kind).family == TDeviceFamily::Module; }

}  // namespace

TModuleFiles::TModuleFiles() {
  resetHrzMessages(hrzMessages_);
  RegisterModuleFileFormats(formats_, window_);
}

TModuleFile TModuleFiles::Read(const std::string& path, std::string& error) {
  std::string bytes;
  if (!readWholeFile(path, bytes, error)) {
    // When the file can't be read, its kind is judged from the path alone with no bytes, so a
    // missing .hrz file is Broken while a missing .lir is NotModule.
    return isModule(detectFileKind(path, {})) ? TModuleFile::Broken : TModuleFile::NotModule;
  }
  const TFileKind file = detectFileKind(path, bytes);
  if (!isModule(file)) return TModuleFile::NotModule;
  error = formats_.Read(file.kind, file.role, path, bytes);
  if (!error.empty()) return TModuleFile::Broken;
  kind_ = file.kind;
  return TModuleFile::Read;
}

std::vector<TProjectFact> TModuleFiles::Facts() const { return moduleFacts(kind_, window_); }

std::string TModuleFiles::BuildImage(std::vector<std::uint8_t>& image) const {
  // A kind with an image of its own (НАВ) sends that, not its project file.
  const TReaderRole role = formats_.HasWriter(kind_, TReaderRole::Image) ? TReaderRole::Image : TReaderRole::Project;
  // The window's pre-write checks run first. A refusal returns before anything is written, and
  // image is left untouched.
  if (std::string refused = CheckModuleBeforeWrite(kind_, window_); !refused.empty()) return refused;
  std::string bytes;
  std::string error = formats_.Write(kind_, bytes, role);
  // The bytes are copied into image even when Write has reported an error.
  image.assign(bytes.begin(), bytes.end());
  return error;
}

}  // namespace lir::cli
