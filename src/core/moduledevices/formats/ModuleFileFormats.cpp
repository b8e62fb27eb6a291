/*
 * Registers a reader and a writer for each module device with the format registry. Each is a
 * lambda that holds pointers to the window's objects in the context, so those objects must outlive
 * the registrations. readerOf adapts a byte-span reader to the registry's text signature and
 * ignores the path and kind. writerOf builds into a fresh vector and copies it into the output
 * only when the build succeeds. CheckModuleBeforeWrite runs each kind's checks on its own, apart
 * from the writers.
 */
#include "core/moduledevices/formats/ModuleFileFormats.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/MessageText.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELImage.h"
#include "core/moduledevices/YRSImage.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/NAVProjectFile.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "core/moduledevices/sensors/SensorsSettings.h"
#include "core/shell/ProjectFormats.h"

namespace lir {

namespace {

// A view that reinterprets the text's bytes with no copy, valid only while the text lives.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A reader of one kind: read(image) fills the window's objects only when the
// whole image was read, and answers the error text otherwise.
template <typename Read>
TProjectReader readerOf(Read read) {
  // The read callable is captured by value. The path and the kind from the registry are not used.
  return [read](const std::string& /*path*/, std::string_view bytes, DeviceKind& /*kind*/) -> std::string {
    return read(bytesOf(bytes));
  };
}

// A writer of one kind: build(image) answers the checks' or the build's
// refusal, and the image becomes the file only when it was built whole.
template <typename Build>
TProjectWriter writerOf(Build build) {
  // Building into a local vector means a failed build leaves the caller's bytes untouched.
  return [build](std::string& bytes) -> std::string {
    std::vector<std::uint8_t> image;
    if (std::string error = build(image); !error.empty()) return error;
    bytes.assign(image.begin(), image.end());
    return {};
  };
}

// The ХРЗ image with its НАВ section: the messages are read aside with the
// rest and taken over with it.
void registerHrz(TProjectFormats& formats, const TModuleFileContext& context) {
  // The context's members are references, so even a const context gives writable objects. The
  // lambdas copy these pointers, not the objects.
  THRZProject* project = &context.HRZ;
  TSensorsSettings* sensors = &context.HRZSensors;
  TNAVMessagesModel* messages = &context.HRZMessages;
  formats.Register(
      DeviceKind::CommController, TReaderRole::Project,
      readerOf([project, sensors, messages](std::span<const std::uint8_t> image) {
        return readHrzImage(image, *project, *sensors, *messages);
      }),
      writerOf([project, sensors, messages](std::vector<std::uint8_t>& image) {
        return buildHrzImage(*project, *sensors, *messages, image);
      }));
}

void registerPel(TProjectFormats& formats, const TModuleFileContext& context) {
  TPELDevice* device = &context.PEL;
  formats.Register(
      DeviceKind::GprsModule, TReaderRole::Project,
      readerOf([device](std::span<const std::uint8_t> image) { return readPelImage(image, *device); }),
      writerOf([device](std::vector<std::uint8_t>& image) { return buildPelImage(*device, image); }));
}

void registerYrs(TProjectFormats& formats, const TModuleFileContext& context) {
  TYRSSettings* settings = &context.YRS;
  formats.Register(
      DeviceKind::MeterController, TReaderRole::Project,
      readerOf([settings](std::span<const std::uint8_t> image) { return readYrsImage(image, *settings); }),
      writerOf([settings](std::vector<std::uint8_t>& image) { return buildYrsImage(*settings, image); }));
}

void registerNav(TProjectFormats& formats, const TModuleFileContext& context) {
  TNAVDevice* device = &context.NAV;
  formats.Register(
      DeviceKind::GsmModule, TReaderRole::Project,
      readerOf([device](std::span<const std::uint8_t> file) { return readNavProject(file, *device); }),
      writerOf([device](std::vector<std::uint8_t>& file) { return buildNavProject(*device, file); }));
  // The НАВ kind is registered a second time, in the image role, beside its project-role entry.
  formats.Register(
      DeviceKind::GsmModule, TReaderRole::Image,
      readerOf([device](std::span<const std::uint8_t> image) { return readNavImage(image, *device); }),
      writerOf([device](std::vector<std::uint8_t>& image) {
        // Only the image writer runs the НАВ check, so a project file of unfinished work can still
        // be saved while the image is refused.
        if (std::string warning = navCheckBeforeWrite(*device); !warning.empty()) return warning;
        return buildNavImage(*device, image);
      }));
}

}  // namespace

void RegisterModuleFileFormats(TProjectFormats& formats, const TModuleFileContext& context) {
  registerHrz(formats, context);
  registerPel(formats, context);
  registerYrs(formats, context);
  registerNav(formats, context);
}

// ХРЗ answers the Message of its project check. ЯРС answers the text its own Check fills in,
// passed through withFullStop. ПЕЛ and the other kinds have no checks and always answer empty.
std::string CheckModuleBeforeWrite(DeviceKind kind, const TModuleFileContext& context) {
  switch (kind) {
    case DeviceKind::CommController: return checkHrzProject(context.HRZ, context.HRZSensors).Message;
    case DeviceKind::MeterController:
      if (std::string message; !context.YRS.Check(message)) return withFullStop(message);
      return {};
    case DeviceKind::GsmModule: return navCheckBeforeWrite(context.NAV);
    default: return {};
  }
}

}  // namespace lir
