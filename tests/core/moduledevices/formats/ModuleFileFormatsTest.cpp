// The module devices' files in the format registry: each kind's project file
// opens from disk as the window opens it and saves to the same bytes, a
// complete read replaces the window's objects, a failed one (also one that
// fails part-way) leaves them as they were, the writers stop at the checks
// the pages run before writing, and a section of another module plugs into
// the ХРЗ image.
#include "core/moduledevices/formats/ModuleFileFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/PELImage.h"
#include "core/moduledevices/YRSImage.h"
#include "core/moduledevices/formats/ModuleFacts.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "core/shell/DeviceKinds.h"
#include "core/shell/ProjectFileIo.h"
#include "core/shell/ProjectFormats.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"
#include "tests/core/moduledevices/ModuleTestDevices.h"
#include "tests/core/support/TempFolder.h"

namespace lir {
namespace {

using test::Bytes;
using TFacts = std::vector<TProjectFact>;

std::string asText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

void put16(Bytes& b, std::size_t at, std::size_t v) {
  b[at] = static_cast<std::uint8_t>(v);
  b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The module objects of one window, or of the test's own source.
struct TModules {
  THRZProject HRZ;
  TSensorsSettings Sensors;
  TPELDevice PEL;
  TYRSSettings YRS;

  // A new project of every kind, callbacks detached.
  void Clear() {
    HRZ.Assign(THRZProject());
    Sensors.Assign(TSensorsSettings());
    PEL = TPELDevice();
    YRS.Assign(TYRSSettings());
    for (TSettingsObject* object : {static_cast<TSettingsObject*>(&HRZ.Settings), static_cast<TSettingsObject*>(&Sensors),
                                    static_cast<TSettingsObject*>(&YRS)}) {
      object->OnChange = nullptr;
    }
  }
  void Fill() {
    test::fillHrz(HRZ, Sensors);
    PEL = test::filledPel();
    test::fillYrs(YRS);
  }
  TModuleFileContext Context() { return {.HRZ = HRZ, .HRZSensors = Sensors, .PEL = PEL, .YRS = YRS}; }
  TFacts Facts(DeviceKind kind) {
    const TFacts facts = moduleFacts(kind, Context());
    EXPECT_FALSE(facts.empty());
    return facts;
  }
  Bytes Image(DeviceKind kind) const {
    Bytes image;
    switch (kind) {
      case DeviceKind::GprsModule: EXPECT_EQ(buildPelImage(PEL, image), ""); break;
      case DeviceKind::MeterController: EXPECT_EQ(buildYrsImage(YRS, image), ""); break;
      default: EXPECT_EQ(buildHrzImage(HRZ, Sensors, image), ""); break;
    }
    return image;
  }
};

constexpr DeviceKind kModuleKinds[] = {DeviceKind::CommController, DeviceKind::GprsModule,
                                       DeviceKind::MeterController};

class ModuleFileFormatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.ok());
    source_.Fill();
    RegisterModuleFileFormats(formats_, context());
  }

  TModuleFileContext context() { return window_.Context(); }

  std::string put(const std::string& name, const Bytes& bytes) const {
    const std::string path = folder_.file(name);
    test::TempFolder::put(path, asText(bytes));
    return path;
  }

  test::TempFolder folder_;
  TModules source_;
  TModules window_;
  TProjectFormats formats_;
};

TEST_F(ModuleFileFormatsTest, EveryKindOpensFromItsFileAndSavesTheSameBytes) {
  const struct {
    DeviceKind kind;
    const char* file;
    const char* filter;
  } cases[] = {
      {DeviceKind::CommController, "перекрёсток.hrz", "Проекты ХРЗ (*.hrz)|*.hrz"},
      // The images of ХРЗ and ПЕЛ are known by their signature under any name.
      {DeviceKind::CommController, "перекрёсток.bak", "Проекты ХРЗ (*.hrz)|*.hrz"},
      {DeviceKind::GprsModule, "объект.PEL", "Проекты ПЕЛ (*.pel)|*.pel"},
      {DeviceKind::GprsModule, "объект", "Проекты ПЕЛ (*.pel)|*.pel"},
      {DeviceKind::MeterController, "счётчики.yrs", "Проекты ЯРС (*.yrs)|*.yrs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(deviceKindInfo(c.kind).saveFilter, c.filter);
    EXPECT_TRUE(formats_.HasReader(c.kind, TReaderRole::Project));
    EXPECT_TRUE(formats_.HasWriter(c.kind, TReaderRole::Project));
    const Bytes image = source_.Image(c.kind);
    window_.Clear();
    ASSERT_NE(window_.Facts(c.kind), source_.Facts(c.kind));

    const TOpenResult opened = openProjectFile(put(c.file, image), formats_);
    ASSERT_EQ(opened.outcome, TOpenOutcome::Opened) << opened.message;
    EXPECT_EQ(opened.file.kind, c.kind);
    EXPECT_EQ(opened.file.role, TReaderRole::Project);
    EXPECT_TRUE(opened.file.keepsPath);
    EXPECT_EQ(window_.Facts(c.kind), source_.Facts(c.kind));

    std::string written;
    ASSERT_EQ(formats_.Write(c.kind, written), "");
    EXPECT_EQ(written, asText(image));
    // Saved as the window saves it, the file is the image.
    const std::string saved = folder_.file(std::string("saved") + std::string(deviceKindInfo(c.kind).extension));
    ASSERT_EQ(saveProjectFile(saved, c.kind, formats_), "");
    EXPECT_EQ(test::TempFolder::contents(saved), asText(image));
  }
}

TEST_F(ModuleFileFormatsTest, AFailedReadGivesItsTextAndLeavesTheWindowsObjects) {
  struct Case {
    const char* name;
    DeviceKind kind;
    Bytes bytes;
    std::string text;  // empty: any text of the reader's own
  };
  const Bytes hrz = source_.Image(DeviceKind::CommController);
  const Bytes pel = source_.Image(DeviceKind::GprsModule);
  const Bytes yrs = source_.Image(DeviceKind::MeterController);
  const auto spoiled = [](Bytes image, const std::function<void(Bytes&)>& spoil) {
    Bytes body = test::unframed(image);
    spoil(body);
    return test::framed(body);
  };
  const Case cases[] = {
      {"ХРЗ with a changed check byte", DeviceKind::CommController,
       [&] {
         Bytes b = hrz;
         b.back() ^= 1;
         return b;
       }(),
       kModuleImageChecksumText},
      {"ХРЗ without its check byte", DeviceKind::CommController, Bytes(hrz.begin(), hrz.end() - 1),
       kModuleImageSizeText},
      {"ХРЗ cut short", DeviceKind::CommController, Bytes(hrz.begin(), hrz.begin() + 20), kModuleImageTooSmallText},
      {"a ЯРС image as ХРЗ", DeviceKind::CommController, yrs, kModuleImageSignatureText},
      // The general section and both links are read before the sensors
      // section fails.
      {"ХРЗ with its sensors section past the end", DeviceKind::CommController,
       spoiled(hrz, [](Bytes& b) { put16(b, 22, b.size() - 2); }), ""},
      {"ПЕЛ with a changed byte", DeviceKind::GprsModule,
       [&] {
         Bytes b = pel;
         b[40] ^= 1;
         return b;
       }(),
       kModuleImageChecksumText},
      // The texts and numbers are read before the server table fails.
      {"ПЕЛ with its server table past the end", DeviceKind::GprsModule,
       spoiled(pel, [](Bytes& b) { put16(b, 31, b.size() + 10); }), ""},
      {"ЯРС with its section past the end", DeviceKind::MeterController,
       spoiled(yrs, [](Bytes& b) { put16(b, 14, b.size() - 4); }), ""},
      {"ЯРС of a newer version", DeviceKind::MeterController, spoiled(yrs, [](Bytes& b) { b[9] = 2; }), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.Clear();
    window_.Fill();
    window_.HRZ.Settings.Set(&THRZValues::SID, "своё");
    window_.PEL.SID = "своё";
    window_.YRS.Set(&TYRSValues::Title, "своё");
    const TFacts before = window_.Facts(c.kind);
    int changes = 0;
    window_.HRZ.Settings.OnChange = [&](TSettingsObject&) { ++changes; };
    window_.Sensors.OnChange = [&](TSettingsObject&) { ++changes; };
    window_.YRS.OnChange = [&](TSettingsObject&) { ++changes; };

    const std::string error = formats_.Read(c.kind, TReaderRole::Project, "f", asText(c.bytes));
    if (c.text.empty()) {
      EXPECT_NE(error, "");
      EXPECT_NE(error, kModuleImageUnknownErrorText);
    } else {
      EXPECT_EQ(error, c.text);
    }
    EXPECT_EQ(window_.Facts(c.kind), before);
    EXPECT_EQ(changes, 0);
  }

  // Opened from disk, the text comes inside the window's message.
  Bytes damaged = hrz;
  damaged[30] ^= 0x10;
  const std::string path = put("сломан.hrz", damaged);
  const TOpenResult opened = openProjectFile(path, formats_);
  EXPECT_EQ(opened.outcome, TOpenOutcome::Failed);
  EXPECT_EQ(opened.message, cannotOpenMessage(path, kModuleImageChecksumText));
}

TEST_F(ModuleFileFormatsTest, AWriterStopsAtThePagesChecksAndTheOldFileStaysWhole) {
  const struct {
    const char* name;
    DeviceKind kind;
    std::function<void(TModules&)> spoil;
    std::string text;
  } cases[] = {
      {"a new ХРЗ project", DeviceKind::CommController, [](TModules& m) { m.HRZ.Reset(); }, "Не задан SID."},
      {"ХРЗ blocks with one identifier", DeviceKind::CommController,
       [](TModules& m) { m.Sensors.Zin(1).SetZinId(m.Sensors.Zin(0).ZinId()); },
       std::string(kSensorsUniqueIdsText) + "."},
      {"ХРЗ modules with one own identifier", DeviceKind::CommController,
       [](TModules& m) { m.HRZ.Settings.SetOwnId(hmCD, m.HRZ.Settings.OwnId(hmSO)); },
       std::string(kHRZUniqueIdsText) + "."},
      {"ПЕЛ with a PIN of three characters", DeviceKind::GprsModule, [](TModules& m) { m.PEL.SIMCards[1].PIN = "123"; },
       kPELPinText},
      {"ЯРС with a blank title", DeviceKind::MeterController,
       [](TModules& m) { m.YRS.Set(&TYRSValues::Title, " \t "); }, "Не задано название объекта."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_.Clear();
    window_.Fill();
    c.spoil(window_);
    std::string bytes = "old";
    EXPECT_EQ(formats_.Write(c.kind, bytes), c.text);
    const std::string path = put("проект" + std::string(deviceKindInfo(c.kind).extension), Bytes{'o', 'l', 'd'});
    EXPECT_EQ(saveProjectFile(path, c.kind, formats_), c.text);
    EXPECT_EQ(test::TempFolder::contents(path), "old");
  }
}

TEST_F(ModuleFileFormatsTest, TheNavSectionPlugsIntoTheHrzImageAndIsTakenOverOnlyWhole) {
  std::string aside;
  std::string taken;
  int takeOvers = 0;
  TModuleFileContext withNav = context();
  withNav.HRZNav.Codec.Write = [](TModuleImageWriter& image) {
    const std::size_t at = image.Position();
    image.Out().bytes("NAV");
    return at;
  };
  withNav.HRZNav.Codec.Read = [&](const TModuleImageReader& image, std::size_t offset) {
    aside = image.Block(offset, 3).text(3);
  };
  withNav.HRZNav.TakeOver = [&] {
    taken = aside;
    ++takeOvers;
  };
  TProjectFormats formats;
  RegisterModuleFileFormats(formats, withNav);

  window_.Fill();
  std::string image;
  ASSERT_EQ(formats.Write(DeviceKind::CommController, image), "");
  EXPECT_NE(image.find("NAV"), std::string::npos);
  window_.Clear();
  ASSERT_EQ(formats.Read(DeviceKind::CommController, TReaderRole::Project, "f", image), "");
  EXPECT_EQ(taken, "NAV");
  EXPECT_EQ(takeOvers, 1);
  EXPECT_EQ(window_.Facts(DeviceKind::CommController), source_.Facts(DeviceKind::CommController));

  // The НАВ section is read, then the sensors section fails: nothing is taken over.
  Bytes body = test::unframed(Bytes(image.begin(), image.end()));
  put16(body, 22, body.size() - 2);
  aside.clear();
  EXPECT_NE(formats.Read(DeviceKind::CommController, TReaderRole::Project, "f", asText(test::framed(body))), "");
  EXPECT_EQ(aside, "NAV");
  EXPECT_EQ(takeOvers, 1);
}

}  // namespace
}  // namespace lir
