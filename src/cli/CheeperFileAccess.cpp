/*
 * Reads an audible-signal device's project or configuration file for lirconf and says whether the
 * path was such a file at all. The form comes from the extension (.wez/.vn5 project, .w0/.v0
 * image) or, under any other name, from a signature; the matching reader then builds the device.
 * NotCheeper lets the caller hand the path to other readers, while Broken carries the reason in
 * error.
 */
#include "cli/CheeperFileAccess.h"

#include <cstdint>
#include <span>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperImageLayout.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "core/sounddevices/formats/CheeperProjectLayout.h"
#include "core/shell/FileKindDetection.h"

namespace lir::cli {

namespace {

enum class TForm : unsigned char { None, Project, Image };

TForm formByExtension(const std::string& path) {
  const std::string extension = lowerCaseExtension(path);
  if (extension == ".wez" || extension == ".vn5") return TForm::Project;
  if (extension == ".w0" || extension == ".v0") return TForm::Image;
  return TForm::None;
}

// A project signature at byte 0 or an image signature at byte 1.
TForm formBySignature(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= 3 && cheeperKindWithSignature(bytes.first(3), cheeper_file::signatureOf)) {
    return TForm::Project;
  }
  if (bytes.size() >= 5 && cheeperKindWithSignature(bytes.subspan(1, 4), cheeper_image::signatureOf)) {
    return TForm::Image;
  }
  return TForm::None;
}

}  // namespace

TCheeperFile readCheeperFile(const std::string& path, std::unique_ptr<TCheeperDevice>& device, std::string& error) {
  TForm form = formByExtension(path);
  std::string raw;
  // A read failure on an unknown extension gives NotCheeper, so the other readers can try the path
  // and report it. A known extension claims the file, so the result is Broken.
  if (!readWholeFile(path, raw, error)) return form == TForm::None ? TCheeperFile::NotCheeper : TCheeperFile::Broken;
  const std::vector<std::uint8_t> bytes(raw.begin(), raw.end());
  // The signature is consulted only when the extension says nothing. A known extension wins, and a
  // mismatching content then comes back as Broken from its reader.
  if (form == TForm::None) form = formBySignature(bytes);
  if (form == TForm::None) return TCheeperFile::NotCheeper;
  TCheeperReadResult read = form == TForm::Project ? ReadCheeperProject(bytes) : ReadCheeperImage(bytes);
  if (!read.Ok()) {
    error = read.Error;
    return TCheeperFile::Broken;
  }
  device = std::move(read.Device);
  return TCheeperFile::Read;
}

}  // namespace lir::cli
