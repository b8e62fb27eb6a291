/*
 * Builds and reads the YRS image using the writer's two pools: the title goes to the wide pool,
 * the password to the byte pool, and WritePools lays both out after the section. Reading depends
 * on the format version. Version 1 and later read the module bits and a wide title, while version
 * 0 switches the meter module on and reads the title from the byte pool. Values go into fresh
 * settings first and reach the caller only through Assign, which fires no callback.
 */
#include "core/moduledevices/YRSImage.h"

#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/ModuleImageWriter.h"

namespace lir {

namespace {

constexpr std::uint8_t kVersion = 1;
constexpr std::size_t kTitleField = 10;
constexpr std::size_t kModulesField = 12;
constexpr std::size_t kSectionField = 14;
constexpr std::size_t kSectionSize = 12;
// Bit 0 of the section's 2-byte flags.
constexpr std::uint16_t kFlagDefaultPassword = 0x0001;

}  // namespace

std::string buildYrsImage(const TYRSSettings& settings, std::vector<std::uint8_t>& image) {
  return moduleImageResult([&] {
    const TYRSValues& v = settings.Values();
    TModuleImageWriter writer(kYRSImageFormat.Signature, kYRSImageFormat.HeaderSize, 0, kVersion);
    writer.PoolWide(kTitleField, v.Title);
    writer.PutU16At(kModulesField, v.Modules);
    // The section starts right after the 16-byte header; its offset is patched into the header.
    writer.PutOffsetAt(kSectionField, writer.Position());
    ByteWriter& out = writer.Out();
    out.u16(v.DefaultPassword ? kFlagDefaultPassword : 0);
    out.u16(v.OwnId);
    out.u16(v.AppId);
    // Registers the password against the reference slot at the current position; the zero written
    // next reserves that slot.
    writer.PoolAnsi(writer.Position(), v.Password);
    out.u16(0);
    // 2 + 2 + 2 + 2 + 4 bytes make up the 12-byte section.
    out.u32(0);
    writer.WritePools();
    image = writer.Finish();
  });
}

std::string readYrsImage(std::span<const std::uint8_t> image, TYRSSettings& settings) {
  return moduleImageResult([&] {
    const TModuleImageReader reader = TModuleImageReader::Open(image, kYRSImageFormat);
    TYRSSettings fresh;
    const std::size_t title = reader.HeaderU16(kTitleField);
    if (reader.Version() >= 1) {
      // The header keeps 2 bytes of module bits, but the settings hold 8, so the high byte is
      // dropped.
      fresh.Set(&TYRSValues::Modules, static_cast<std::uint8_t>(reader.HeaderU16(kModulesField)));
      fresh.Set(&TYRSValues::Title, reader.WideText(title));
    } else {
      // Version 0 has no module bits; its one module is taken as on.
      fresh.SetModule(kYRSMeterModule, true);
      fresh.Set(&TYRSValues::Title, reader.AnsiText(title));
    }
    // A zero section offset means no section, and these fields keep their defaults.
    if (const std::size_t at = reader.HeaderU16(kSectionField)) {
      ByteReader in = reader.Block(at, kSectionSize);
      const std::uint16_t flags = in.u16();
      fresh.Set(&TYRSValues::DefaultPassword, (flags & kFlagDefaultPassword) != 0);
      fresh.Set(&TYRSValues::OwnId, in.u16());
      fresh.Set(&TYRSValues::AppId, in.u16());
      fresh.Set(&TYRSValues::Password, reader.AnsiText(in.u16()));
    }
    settings.Assign(fresh);
  });
}

}  // namespace lir
