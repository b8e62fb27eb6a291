#include "core/sounddevices/formats/CheeperFileFormats.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/shell/ProjectFormats.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"

namespace lir {

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The window's kind codes are the device kinds' values.
DeviceKind deviceKindOf(TCheeperKind kind) { return static_cast<DeviceKind>(static_cast<int>(kind)); }

// The reader of one role: a complete read replaces the window's device.
template <typename Read>
TProjectReader readerOf(const TCheeperFileContext& context, Read read) {
  return [device = &context.Device, read](const std::string& /*path*/, std::string_view bytes,
                                          DeviceKind& kind) -> std::string {
    TCheeperReadResult result = read(bytesOf(bytes));
    if (!result.Ok()) return result.Error;
    kind = deviceKindOf(result.Device->Kind());
    *device = std::move(result.Device);
    return {};
  };
}

// The writer of one role for one kind; a device of another kind in the window
// means the window and its device went apart, and nothing is written.
template <typename Write>
TProjectWriter writerOf(const TCheeperFileContext& context, TCheeperKind kind, Write write) {
  return [device = &context.Device, kind, write](std::string& bytes) -> std::string {
    if (!*device || (*device)->Kind() != kind) return kCheeperUnknownErrorText;
    std::vector<std::uint8_t> file;
    if (std::string error = write(**device, file); !error.empty()) return error;
    bytes.assign(file.begin(), file.end());
    return {};
  };
}

}  // namespace

void RegisterCheeperFileFormats(TProjectFormats& formats, const TCheeperFileContext& context) {
  const TProjectReader projectReader = readerOf(context, [](std::span<const std::uint8_t> file) {
    return ReadCheeperProject(file);
  });
  const TProjectReader imageReader = readerOf(context, [](std::span<const std::uint8_t> image) {
    return ReadCheeperImage(image);
  });
  for (const TCheeperKind kind : kCheeperKinds) {
    const DeviceKind deviceKind = deviceKindOf(kind);
    formats.Register(deviceKind, TReaderRole::Project, projectReader,
                     writerOf(context, kind, [](const TCheeperDevice& device, std::vector<std::uint8_t>& file) {
                       return WriteCheeperProject(device, file);
                     }));
    // Building the image assigns the sounds' record offsets: the device is
    // the window's own, not a copy.
    formats.Register(deviceKind, TReaderRole::Image, imageReader,
                     writerOf(context, kind, [](TCheeperDevice& device, std::vector<std::uint8_t>& image) {
                       return BuildCheeperImage(device, image);
                     }));
  }
}

}  // namespace lir
