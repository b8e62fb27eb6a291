// The module devices' files in the format registry: each kind's project file
// opens from disk as the window opens it and saves to the same bytes, a
// complete read replaces the window's objects, a failed one (also one that
// fails part-way) leaves them as they were, the writers stop at the checks
// the pages run before writing, and the ХРЗ image carries the НАВ monitoring
// messages. The НАВ device has its project file and its image file.
#include "core/moduledevices/formats/ModuleFileFormats.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/moduledevices/ModuleImageError.h"
#include "core/moduledevices/PELImage.h"
#include "core/moduledevices/YRSImage.h"
#include "core/moduledevices/formats/ModuleFacts.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/nav/NAVImage.h"
#include "core/moduledevices/nav/NAVProjectFile.h"
#include "core/moduledevices/sensors/HRZSensors.h"
#include "core/shell/DeviceKinds.h"
#include "core/shell/ProjectFileIo.h"
#include "core/shell/ProjectFormats.h"
#include "tests/core/moduledevices/ModuleImageTestSupport.h"
#include "tests/core/moduledevices/ModuleTestDevices.h"
#include "tests/core/moduledevices/nav/NAVTestSupport.h"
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

// The ХРЗ monitoring messages away from a new project's: the voltage message
// off, periods, thresholds and channel names of their own.
void fillHrzMessages(TNAVMessagesModel& m) {
  m.ToggleRecipient(m.FindMessage(kNAVVoltageCode), kNAVFirstRecipientColumn);
  m.SetPeriod(m.FindMessage(kNAVStatusCode), 90);
  m.SetValue(static_cast<TIntMesParam&>(*m.FindMessage(kNAVTemperatureCode).Params[0]), 5);
  TNAVMessage& current = m.FindMessage(kNAVCurrentCode);
  m.SetValue(static_cast<TIntMesParam&>(*current.Params[12]), 77);
  m.SetComment(*current.Params[0], "Север, красный");
}

// The НАВ device with every field set, ten phones and varied recipients.
void fillNav(TNAVDevice& device) {
  for (const test::TNavCase& c : test::navDeviceCases()) {
    if (std::string(c.name) == "every field set") c.fill(device);
  }
}

// The module objects of one window, or of the test's own source.
struct TModules {
  THRZProject HRZ;
  TSensorsSettings Sensors;
  TNAVMessagesModel HRZMessages;
  TPELDevice PEL;
  TYRSSettings YRS;
  TNAVDevice NAV;

  TModules() { resetHrzMessages(HRZMessages); }
  // A new project of every kind, callbacks detached.
  void Clear() {
    HRZ.Assign(THRZProject());
    Sensors.Assign(TSensorsSettings());
    resetHrzMessages(HRZMessages);
    PEL = TPELDevice();
    YRS.Assign(TYRSSettings());
    NAV.Reset();
    for (TSettingsObject* object : {static_cast<TSettingsObject*>(&HRZ.Settings), static_cast<TSettingsObject*>(&Sensors),
                                    static_cast<TSettingsObject*>(&YRS)}) {
      object->OnChange = nullptr;
    }
    HRZMessages.OnChange = nullptr;
    NAV.OnChange = nullptr;
  }
  void Fill() {
    test::fillHrz(HRZ, Sensors);
    fillHrzMessages(HRZMessages);
    PEL = test::filledPel();
    test::fillYrs(YRS);
    fillNav(NAV);
  }
  TModuleFileContext Context() {
    return {.HRZ = HRZ, .HRZSensors = Sensors, .HRZMessages = HRZMessages, .PEL = PEL, .YRS = YRS, .NAV = NAV};
  }
  TFacts Facts(DeviceKind kind) {
    const TFacts facts = moduleFacts(kind, Context());
    EXPECT_FALSE(facts.empty());
    return facts;
  }
  Bytes Image(DeviceKind kind, TReaderRole role = TReaderRole::Project) const {
    Bytes image;
    switch (kind) {
      case DeviceKind::GprsModule: EXPECT_EQ(buildPelImage(PEL, image), ""); break;
      case DeviceKind::MeterController: EXPECT_EQ(buildYrsImage(YRS, image), ""); break;
      case DeviceKind::GsmModule:
        EXPECT_EQ(role == TReaderRole::Image ? buildNavImage(NAV, image) : buildNavProject(NAV, image), "");
        break;
      default: EXPECT_EQ(buildHrzImage(HRZ, Sensors, HRZMessages, image), ""); break;
    }
    return image;
  }
};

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
    TReaderRole role = TReaderRole::Project;
  } cases[] = {
      {DeviceKind::CommController, "перекрёсток.hrz", "Проекты ХРЗ (*.hrz)|*.hrz"},
      // The images of ХРЗ and ПЕЛ are known by their signature under any name.
      {DeviceKind::CommController, "перекрёсток.bak", "Проекты ХРЗ (*.hrz)|*.hrz"},
      {DeviceKind::GprsModule, "объект.PEL", "Проекты ПЕЛ (*.pel)|*.pel"},
      {DeviceKind::GprsModule, "объект", "Проекты ПЕЛ (*.pel)|*.pel"},
      {DeviceKind::MeterController, "счётчики.yrs", "Проекты ЯРС (*.yrs)|*.yrs"},
      // НАВ: the project file, and the image that a configuration file holds.
      {DeviceKind::GsmModule, "монитор.nav", "Проекты НАВ (*.nav)|*.nav"},
      {DeviceKind::GsmModule, "монитор.копия", "Проекты НАВ (*.nav)|*.nav"},
      {DeviceKind::GsmModule, "монитор.n0", "Проекты НАВ (*.nav)|*.nav", TReaderRole::Image},
      {DeviceKind::GsmModule, "из устройства.bin", "Проекты НАВ (*.nav)|*.nav", TReaderRole::Image},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(deviceKindInfo(c.kind).saveFilter, c.filter);
    EXPECT_TRUE(formats_.HasReader(c.kind, c.role));
    EXPECT_TRUE(formats_.HasWriter(c.kind, c.role));
    const Bytes image = source_.Image(c.kind, c.role);
    window_.Clear();
    ASSERT_NE(window_.Facts(c.kind), source_.Facts(c.kind));

    const TOpenResult opened = openProjectFile(put(c.file, image), formats_);
    ASSERT_EQ(opened.outcome, TOpenOutcome::Opened) << opened.message;
    EXPECT_EQ(opened.file.kind, c.kind);
    EXPECT_EQ(opened.file.role, c.role);
    // An opened image keeps no path: Save writes the project file.
    EXPECT_EQ(opened.file.keepsPath, c.role == TReaderRole::Project);
    EXPECT_EQ(window_.Facts(c.kind), source_.Facts(c.kind));

    std::string written;
    ASSERT_EQ(formats_.Write(c.kind, written, c.role), "");
    EXPECT_EQ(written, asText(image));
    // Saved as the window saves it, the project file is what the kind's
    // project writer makes (for all but НАВ the image itself).
    const std::string saved = folder_.file(std::string("saved") + std::string(deviceKindInfo(c.kind).extension));
    ASSERT_EQ(saveProjectFile(saved, c.kind, formats_), "");
    EXPECT_EQ(test::TempFolder::contents(saved), asText(source_.Image(c.kind)));
  }
}

TEST_F(ModuleFileFormatsTest, AFailedReadGivesItsTextAndLeavesTheWindowsObjects) {
  struct Case {
    const char* name;
    DeviceKind kind;
    Bytes bytes;
    std::string text;  // empty: any text of the reader's own
    TReaderRole role = TReaderRole::Project;
  };
  const Bytes hrz = source_.Image(DeviceKind::CommController);
  const Bytes pel = source_.Image(DeviceKind::GprsModule);
  const Bytes yrs = source_.Image(DeviceKind::MeterController);
  const Bytes nav = source_.Image(DeviceKind::GsmModule);
  const Bytes n0 = source_.Image(DeviceKind::GsmModule, TReaderRole::Image);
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
      // The general section, both links and the НАВ section are read before
      // the sensors section fails.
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
      // The НАВ section is read whole before the sensors section fails; its
      // messages stay aside with the rest.
      {"ХРЗ whose НАВ current block counts 14 channels", DeviceKind::CommController,
       spoiled(hrz,
               [](Bytes& b) {
                 const std::size_t section = b[20] | (b[21] << 8);
                 const std::size_t current = b[section + 16] | (b[section + 17] << 8);
                 b[current + 2] = 14;
               }),
       kNAVTooManyChannelsText},
      {"НАВ project with a changed byte", DeviceKind::GsmModule,
       [&] {
         Bytes b = nav;
         b[60] ^= 1;
         return b;
       }(),
       kNAVProjectChecksumText},
      {"НАВ image cut short", DeviceKind::GsmModule, Bytes(n0.begin(), n0.begin() + 55), kModuleImageTooSmallText,
       TReaderRole::Image},
      // The settings and the phones are read before the message table fails.
      {"НАВ image whose message table names an unknown code", DeviceKind::GsmModule,
       spoiled(n0, [](Bytes& b) { b[(b[52] | (b[53] << 8)) + 1] = 99; }), "unknown message code 99",
       TReaderRole::Image},
      {"a НАВ project as the image", DeviceKind::GsmModule, nav, "", TReaderRole::Image},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_.Clear();
    window_.Fill();
    window_.HRZ.Settings.Set(&THRZValues::SID, "своё");
    window_.PEL.SID = "своё";
    window_.YRS.Set(&TYRSValues::Title, "своё");
    window_.HRZMessages.SetPeriod(window_.HRZMessages.FindMessage(kNAVStatusCode), 7);
    window_.NAV.SetPhoneName(0, "своё");
    const TFacts before = window_.Facts(c.kind);
    int changes = 0;
    window_.HRZ.Settings.OnChange = [&](TSettingsObject&) { ++changes; };
    window_.Sensors.OnChange = [&](TSettingsObject&) { ++changes; };
    window_.YRS.OnChange = [&](TSettingsObject&) { ++changes; };
    window_.HRZMessages.OnChange = [&] { ++changes; };
    window_.NAV.OnChange = [&] { ++changes; };

    const std::string error = formats_.Read(c.kind, c.role, "f", asText(c.bytes));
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

// What goes to the device stops at the pages' checks; a project file keeps
// unfinished work (a ПЕЛ device only past its image's own refusal, which
// leaves the old file whole).
TEST_F(ModuleFileFormatsTest, WritingStopsAtThePagesChecksAndProjectsKeepUnfinishedWork) {
  const struct {
    const char* name;
    DeviceKind kind;
    std::function<void(TModules&)> spoil;
    std::string text;
    TReaderRole role = TReaderRole::Project;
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
      // The НАВ image goes to the device or a configuration file only
      // complete; the project file keeps unfinished work.
      {"НАВ with a PIN of three characters", DeviceKind::GsmModule,
       [](TModules& m) { m.NAV.Settings.Set(&TNAVValues::PIN, "123"); }, kNAVPinWarningText, TReaderRole::Image},
      {"НАВ without an SMS centre", DeviceKind::GsmModule,
       [](TModules& m) { m.NAV.Settings.Set(&TNAVValues::SMSCenter, ""); }, kNAVSMSCenterWarningText,
       TReaderRole::Image},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_.Clear();
    window_.Fill();
    c.spoil(window_);
    if (c.kind != DeviceKind::GprsModule) {
      EXPECT_EQ(CheckModuleBeforeWrite(c.kind, context()), c.text);
    }
    if (c.kind == DeviceKind::CommController || c.kind == DeviceKind::MeterController) {
      std::string project;
      EXPECT_EQ(formats_.Write(c.kind, project), "");
      continue;
    }
    std::string bytes = "old";
    EXPECT_EQ(formats_.Write(c.kind, bytes, c.role), c.text);
    if (c.role == TReaderRole::Image) {
      std::string project;
      EXPECT_EQ(formats_.Write(c.kind, project), "");
      EXPECT_EQ(project, asText(window_.Image(c.kind)));
      continue;
    }
    const std::string path = put("проект" + std::string(deviceKindInfo(c.kind).extension), Bytes{'o', 'l', 'd'});
    EXPECT_EQ(saveProjectFile(path, c.kind, formats_), c.text);
    EXPECT_EQ(test::TempFolder::contents(path), "old");
  }
}

TEST_F(ModuleFileFormatsTest, AHrzImageWithoutANavSectionGivesTheMessagesOfANewProject) {
  window_.Fill();
  TModules fresh;
  Bytes image;
  // Built without the section, as older writers did: its offset is 0.
  ASSERT_EQ(buildHrzImage(source_.HRZ, source_.Sensors, image), "");
  ASSERT_EQ(image[20] | image[21], 0);
  ASSERT_EQ(formats_.Read(DeviceKind::CommController, TReaderRole::Project, "f", asText(image)), "");
  EXPECT_EQ(window_.HRZMessages.Mode(), kNAVModeHRZ);
  for (int i = 0; i < window_.HRZMessages.MessageCount(); ++i) {
    const TNAVMessage& read = window_.HRZMessages.Message(i);
    const TNAVMessage& initial = fresh.HRZMessages.Message(i);
    EXPECT_EQ(read.Code, initial.Code);
    EXPECT_TRUE(read.Active()) << int(read.Code);
    EXPECT_EQ(read.Period, initial.Period) << int(read.Code);
    for (std::size_t p = 0; p < read.Params.size(); ++p) {
      EXPECT_EQ(read.Params[p]->ValueText(), initial.Params[p]->ValueText());
      EXPECT_EQ(read.Params[p]->Comment, initial.Params[p]->Comment);
    }
  }
}

}  // namespace
}  // namespace lir
