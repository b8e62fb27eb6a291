// The example projects, devices and module devices of examples/: each opens
// as it was saved
// and saves to the same bytes, each is what its builder makes today, each
// still shows the feature it is there for, and lirconf reads each.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/common/AtomicFile.h"
#include "core/model/Project.h"
#include "core/model/adaptive/AdaptiveAlgorithms.h"
#include "core/model/controllers/LIRModelList.h"
#include "core/model/controllers/LIRModels.h"
#include "core/model/controllers/ModelCapabilities.h"
#include "core/moduledevices/HRZProject.h"
#include "core/moduledevices/PELDevice.h"
#include "core/moduledevices/YRSSettings.h"
#include "core/moduledevices/formats/ModuleFileFormats.h"
#include "core/moduledevices/nav/NAVDevice.h"
#include "core/moduledevices/nav/NAVHRZSection.h"
#include "core/moduledevices/sensors/SensorsSettings.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/DeviceKinds.h"
#include "core/shell/FileKindDetection.h"
#include "core/shell/ProjectFormats.h"
#include "core/sounddevices/CheeperChecks.h"
#include "core/sounddevices/CheeperDevice.h"
#include "core/sounddevices/formats/CheeperImage.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"
#include "tests/core/support/LirconfRun.h"
#include "tests/examples/ExampleModules.h"
#include "tests/examples/ExampleProjects.h"

namespace lir {
namespace {

// Loads the program folder's controller models on the first call and gives every test the same
// list. The list is allocated with new and never deleted, so it stays valid until the process
// ends.
const TLIRModelList& programModels() {
  static const TLIRModelList* models = [] {
    auto* list = new TLIRModelList;
    list->LoadModels(LIR_PROGRAM_DIR);
    return list;
  }();
  return *models;
}

// Works for project, device and module entries alike, because each kind has a fileName relative to
// examples/ in the source tree.
template <typename Example>
std::string examplePath(const Example& example) {
  return std::string(LIR_SOURCE_DIR) + "/examples/" + example.fileName;
}

// On a read failure it records a non-fatal failure naming the path and error and returns an empty
// vector. The round-trip tests then stop on ASSERT_FALSE(stored.empty()), and the builder tests
// fail their comparison.
template <typename Example>
std::vector<std::uint8_t> storedBytes(const Example& example) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(examplePath(example), bytes, error)) {
    ADD_FAILURE() << examplePath(example) << ": " << error;
    return {};
  }
  // Returns the chars as bytes so they compare directly with what the project, device and module
  // writers produce.
  return {bytes.begin(), bytes.end()};
}

// Answers No as the silent prompts do, and keeps what it was asked and told.
struct TRecordingPrompts final : TProjectFilePrompts {
  // Holds every question and warning in the order they came; an empty list means the file opened
  // without a word.
  std::vector<std::string> Said;
  // Returning false declines the offer to renumber outputs, so the loader keeps the outputs as the
  // file has them.
  bool AskRenumberOutputs(const std::string& question) override {
    Said.push_back(question);
    return false;
  }
  void Warn(const std::string& text) override { Said.push_back(text); }
};

// SaveProjectFile returns an error text that is empty on success. A non-empty text fails the test
// without stopping it, and the bytes are returned anyway for the comparison.
std::vector<std::uint8_t> savedBytes(TProject& project) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(SaveProjectFile(project, bytes), "");
  return bytes;
}

// Counts the slots 0 to kAdaptiveAlgorithmCount-1 that are marked used. For example, with slots 0
// and 2 used the result is 2, which passes the fifth check's "more than one".
int algorithmsInUse(const TAdaptiveSettings& adaptive) {
  int used = 0;
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) used += adaptive.AlgorithmUsed(a) ? 1 : 0;
  return used;
}

// What each example is there to show, asked of the project read back.
const std::function<void(const TProject&)> kShows[] = {
    [](const TProject& p) {
      // kShows is indexed by the test parameter, so its entries must stay in the order of
      // exampleProjects(). This first entry asks for two work phases, four groups and a year plan
      // with more than one entry.
      EXPECT_EQ(p.Phases().WorkPhases().Count(), 2);
      EXPECT_EQ(p.GroupCount(), 4);
      EXPECT_GT(p.YearPlan().Count(), 1);
    },
    [](const TProject& p) {
      // The call phases must be active and hold at least three phases.
      EXPECT_TRUE(p.Phases().Call1Phases().CallActive());
      EXPECT_GE(p.Phases().Call1Phases().Count(), 3);
    },
    [](const TProject& p) {
      EXPECT_TRUE(p.HasOption(poSpecPhases));
      EXPECT_GT(p.Phases().SpecialPhases().Count(), 0);
    },
    [](const TProject& p) {
      // The first model must be a LOV model, with several output blocks, a city and brightness set
      // at index 0.
      EXPECT_TRUE(IsLovModel(p.FirstModel()->InternalID()));
      EXPECT_GT(p.Pra().BlockCount(), 1);
      EXPECT_FALSE(p.Pra().City().empty());
      EXPECT_TRUE(p.Pra().HasBrightness(0));
      EXPECT_TRUE(p.HasOption(poLedLight));
      EXPECT_GT(p.StreetLights().Count(), 0);
    },
    [](const TProject& p) {
      EXPECT_TRUE(p.HasOption(poExpandYearPlan));
      // The first cycle must keep exactly this name; the saved file carries it as text.
      EXPECT_EQ(p.Cycles().Cycle(0)->Name(), "Резервный цикл");
      EXPECT_TRUE(p.HasOption(poAdaptive));
      EXPECT_GT(algorithmsInUse(p.Adaptive()), 1);
    },
};

// The parameter is an index into exampleProjects(), and example() returns that entry.
class ExampleProjectTest : public ::testing::TestWithParam<int> {
 protected:
  const examples::TExampleProject& example() const {
    return examples::exampleProjects()[static_cast<std::size_t>(GetParam())];
  }
};

TEST_P(ExampleProjectTest, OpensWithoutAWordAndSavesTheSameBytes) {
  // Guards the kShows[GetParam()] call at the end. An example added to exampleProjects() without a
  // matching check stops here instead of indexing past the array.
  ASSERT_LT(static_cast<std::size_t>(GetParam()), std::size(kShows)) << "what does the new example show?";
  const std::vector<std::uint8_t> stored = storedBytes(example());
  ASSERT_FALSE(stored.empty());
  TProject project;
  TRecordingPrompts prompts;
  // Uses the recording prompts so that any question or warning raised while loading is caught by
  // the check below.
  const TProjectFileLoadResult result = LoadProjectFile(stored, project, programModels(), prompts);
  ASSERT_TRUE(result.Ok()) << result.Error;
  // The streamed front() is evaluated only when the check fails, that is, when Said has at least
  // one entry.
  EXPECT_TRUE(prompts.Said.empty()) << prompts.Said.front();
  // The window the file opens in is the one its model asks for.
  ASSERT_NE(project.FirstModel(), nullptr);
  // result.Kind is the window kind the loader chose for the file; it must equal the kind
  // deviceKindForModel gives for the first model.
  EXPECT_EQ(result.Kind, deviceKindForModel(project.FirstModel()->InternalID()));
  // Compares bytes, not fields, so any value the reader drops or the writer changes shows up here.
  EXPECT_TRUE(savedBytes(project) == stored) << example().fileName << " saves to other bytes once opened";
  // Runs on the project as read, after the round trip has been checked.
  kShows[GetParam()](project);
}

TEST_P(ExampleProjectTest, IsWhatItsBuilderMakes) {
  TProject project;
  // Builds into an empty project from the same model list. A missing model or a refused edit
  // throws std::runtime_error, and the test fails here.
  ASSERT_NO_THROW(example().build(project, programModels()));
  // Together with the round-trip test, this ties the builder, the stored file, the reader and the
  // writer to one set of bytes.
  EXPECT_TRUE(savedBytes(project) == storedBytes(example()))
      << "examples/" << example().fileName << " is not what its builder makes now; when the change is meant, "
      << "write the examples again with build/tests/lir_make_examples examples";
}

TEST_P(ExampleProjectTest, LirconfDumpsItAndFindsNoDifferenceToItself) {
  // The path is wrapped in single quotes inside the command string passed to runLirconf.
  const std::string path = "'" + examplePath(example()) + "'";
  const test::TLirconfRun dump = test::runLirconf("dump " + path);
  EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
  // A project dump only needs the name line somewhere in its output; the device and module dumps
  // below must start with their kind line.
  EXPECT_NE(dump.Out.find("project: name = "), std::string::npos) << dump.Out;
  // Diffing a file against itself must exit with 0 and print nothing at all.
  const test::TLirconfRun diff = test::runLirconf("diff " + path + " " + path);
  EXPECT_EQ(diff.ExitCode, 0) << diff.Err << diff.Out;
  EXPECT_EQ(diff.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest,
                         ::testing::Range(0, static_cast<int>(examples::exampleProjects().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names are the file name cut at the first dot, with hyphens
                           // replaced by underscores; for example, "a-b.lir" becomes "a_b". If
                           // there is no dot, find returns npos and substr keeps the whole name.
                           std::string name = examples::exampleProjects()[static_cast<std::size_t>(info.param)].fileName;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// What each example device is there to show, asked of the device read back.
const std::function<void(const TCheeperDevice&)> kDeviceShows[] = {
    [](const TCheeperDevice& d) {
      // kDeviceShows follows the order of exampleDevices(), indexed by the same parameter.
      EXPECT_EQ(d.Kind(), TCheeperKind::AudibleSignal);
      EXPECT_EQ(d.DayPlans().Count(), 2);
      EXPECT_EQ(d.WeekPlan()->Count(), 7);
    },
    [](const TCheeperDevice& d) {
      EXPECT_EQ(d.Kind(), TCheeperKind::PedestrianSound);
      // The first two items of the first day plan must have different brightness.
      EXPECT_NE(d.DayPlans().First()->DayItem(0)->Brightness(), d.DayPlans().First()->DayItem(1)->Brightness());
    },
    [](const TCheeperDevice& d) {
      EXPECT_EQ(d.Kind(), TCheeperKind::AudibleSignalM);
      EXPECT_EQ(d.WeekPlans().Count(), 2);
      EXPECT_EQ(d.YearPlan().Count(), 3);
      // Every holiday must carry a day plan.
      EXPECT_EQ(d.Holidays().CountWithDayPlan(), d.Holidays().Count());
      EXPECT_EQ(d.SoundType(), 3);
    },
    [](const TCheeperDevice& d) {
      EXPECT_EQ(d.Kind(), TCheeperKind::SoundInformer);
      // Every sound must hold data, and each must pass its own Validate, which fills problem when
      // it fails.
      EXPECT_EQ(d.Sounds().CountWithData(), d.Sounds().Count());
      for (int i = 0; i < d.Sounds().Count(); ++i) {
        std::string problem;
        EXPECT_TRUE(d.Sounds().Items(i)->Validate(problem)) << problem;
      }
      // Green must have two programs and red one, with an active program for each.
      EXPECT_EQ(d.Programs().CountOf(TSoundSignal::Green), 2);
      EXPECT_EQ(d.Programs().CountOf(TSoundSignal::Red), 1);
      EXPECT_NE(d.Programs().ActiveOf(TSoundSignal::Green), nullptr);
      EXPECT_NE(d.Programs().ActiveOf(TSoundSignal::Red), nullptr);
    },
};

class ExampleDeviceTest : public ::testing::TestWithParam<int> {
 protected:
  const examples::TExampleDevice& example() const {
    return examples::exampleDevices()[static_cast<std::size_t>(GetParam())];
  }
};

TEST_P(ExampleDeviceTest, OpensAndSavesTheSameBytesAndBuildsItsConfiguration) {
  // Guards the kDeviceShows[GetParam()] call, as in the project test.
  ASSERT_LT(static_cast<std::size_t>(GetParam()), std::size(kDeviceShows)) << "what does the new example show?";
  const std::vector<std::uint8_t> stored = storedBytes(example());
  ASSERT_FALSE(stored.empty());
  // The device is read from the stored bytes, and read.Device then serves the write, the name
  // check, kDeviceShows and the checks.
  const TCheeperReadResult read = ReadCheeperProject(stored);
  ASSERT_TRUE(read.Ok()) << read.Error;
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(WriteCheeperProject(*read.Device, saved), "");
  EXPECT_TRUE(saved == stored) << example().fileName << " saves to other bytes once opened";
  // Asking for the file name for this device's kind must return the stored name unchanged, so the
  // extension matches the kind.
  EXPECT_EQ(CheeperProjectFileName(example().fileName, read.Device->Kind()), example().fileName);
  kDeviceShows[GetParam()](*read.Device);
  // It passes the checks and its configuration image is built.
  EXPECT_FALSE(CheckCheeperDevice(*read.Device));
  std::vector<std::uint8_t> image;
  // An empty error text means the configuration image was built.
  EXPECT_EQ(BuildCheeperImage(*read.Device, image), "");
}

TEST_P(ExampleDeviceTest, IsWhatItsBuilderMakes) {
  std::unique_ptr<TCheeperDevice> device;
  // The device is assigned inside ASSERT_NO_THROW, so a throwing builder stops the test before
  // device is dereferenced.
  ASSERT_NO_THROW(device = example().build());
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(WriteCheeperProject(*device, bytes), "");
  EXPECT_TRUE(bytes == storedBytes(example()))
      << "examples/" << example().fileName << " is not what its builder makes now; when the change is meant, "
      << "write the examples again with build/tests/lir_make_examples examples";
}

TEST_P(ExampleDeviceTest, LirconfDumpsItAndFindsNoDifferenceToItself) {
  const std::string path = "'" + examplePath(example()) + "'";
  const test::TLirconfRun dump = test::runLirconf("dump " + path);
  EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
  // rfind with position 0 returns 0 only when the output starts with the text.
  EXPECT_EQ(dump.Out.rfind("device: kind = ", 0), 0u) << dump.Out;
  const test::TLirconfRun diff = test::runLirconf("diff " + path + " " + path);
  EXPECT_EQ(diff.ExitCode, 0) << diff.Err << diff.Out;
  EXPECT_EQ(diff.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDeviceTest,
                         ::testing::Range(0, static_cast<int>(examples::exampleDevices().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = examples::exampleDevices()[static_cast<std::size_t>(info.param)].fileName;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

// A window's module objects, new, with the format registry over them.
struct TModuleWindow {
  // Each member is a fresh module object of the kind a window owns; Formats reads into them and
  // writes them out.
  THRZProject HRZ;
  TSensorsSettings Sensors;
  TNAVMessagesModel HRZMessages;
  TPELDevice PEL;
  TYRSSettings YRS;
  TNAVDevice NAV;
  TProjectFormats Formats;

  // Messages are reset before the formats are registered with Context(), so the registry starts
  // from the reset message set.
  TModuleWindow() {
    resetHrzMessages(HRZMessages);
    RegisterModuleFileFormats(Formats, Context());
  }
  // Gives builders and the format registry access to this window's own members.
  TModuleFileContext Context() {
    return {.HRZ = HRZ, .HRZSensors = Sensors, .HRZMessages = HRZMessages, .PEL = PEL, .YRS = YRS, .NAV = NAV};
  }
  // Writes the window's state for the given kind through the registry. A non-empty error fails the
  // test, and the bytes are returned anyway.
  std::vector<std::uint8_t> Saved(DeviceKind kind) const {
    std::string bytes;
    EXPECT_EQ(Formats.Write(kind, bytes), "");
    return {bytes.begin(), bytes.end()};
  }
};

// What each example module device is there to show, asked of the window read back.
const std::function<void(const TModuleWindow&)> kModuleShows[] = {
    [](const TModuleWindow& w) {
      // Every HRZ module must be switched on.
      for (int m = 0; m < kHRZModuleCount; ++m) EXPECT_TRUE(w.HRZ.Settings.ModuleOn(m)) << m;
      EXPECT_TRUE(w.HRZ.Settings.UsesEthernet());
      EXPECT_TRUE(w.HRZ.Settings.UsesGPRS());
      EXPECT_EQ(w.HRZ.Ethernet.RegServers().Count(), 3);
      EXPECT_EQ(w.Sensors.TrendCount(), 3);
      ASSERT_EQ(w.Sensors.ZinCount(), 2);
      EXPECT_EQ(w.Sensors.Zin(0).Name(), "ЗИН Ленина");
      // The second sensor of the second ЗИН has no trend, while each of the three trends is still
      // used.
      EXPECT_EQ(w.Sensors.Zin(1).Sensor(1).Trend(), nullptr);
      for (int t = 0; t < w.Sensors.TrendCount(); ++t) EXPECT_TRUE(w.Sensors.TrendUsed(w.Sensors.Trend(t))) << t;
      // The НАВ section: one message off, the channels' names from its packed document.
      EXPECT_FALSE(w.HRZMessages.FindMessage(kNAVVoltageCode).Active());
      EXPECT_TRUE(w.HRZMessages.FindMessage(kNAVCurrentCode).Active());
      EXPECT_EQ(w.HRZMessages.FindMessage(kNAVStatusCode).Period, 60);
      EXPECT_EQ(w.HRZMessages.FindMessage(kNAVCurrentCode).Params[0]->Comment, "Ленина С, красный");
    },
    [](const TModuleWindow& w) {
      EXPECT_EQ(w.PEL.Title, "Окружная, съезд 12");
      EXPECT_EQ(w.PEL.SIMCards.size(), 1u);
      EXPECT_EQ(w.PEL.Servers.size(), 2u);
    },
    [](const TModuleWindow& w) {
      EXPECT_TRUE(w.YRS.ModuleOn(kYRSMeterModule));
      EXPECT_FALSE(w.YRS.Values().DefaultPassword);
      EXPECT_FALSE(w.YRS.Values().Password.empty());
    },
    [](const TModuleWindow& w) {
      ASSERT_EQ(w.NAV.Phones.Count(), 3);
      EXPECT_EQ(w.NAV.Phones.Item(1).Name, "Электрик");
      const TNAVMessagesModel& m = w.NAV.Messages;
      // Recipients hold pointers into Phones, so they are compared with item addresses. The status
      // message goes only to the third phone.
      EXPECT_EQ(m.FindMessage(kNAVStatusCode).Recipients, std::vector{&w.NAV.Phones.Item(2)});
      EXPECT_EQ(m.FindMessage(kNAVVoltageCode).Recipients.size(), 2u);
      // Messages 17 and 16 are looked up by raw code; 17 goes to the first phone, and 16 has a
      // period of 0.
      EXPECT_EQ(m.FindMessage(17).Recipients, std::vector{&w.NAV.Phones.Item(0)});
      EXPECT_EQ(m.FindMessage(16).Period, 0);
      EXPECT_EQ(m.FindMessage(kNAVVoltageCode).Params[1]->ValueText(), "250В");
    },
};

class ExampleModuleTest : public ::testing::TestWithParam<int> {
 protected:
  const examples::TExampleModule& example() const {
    return examples::exampleModules()[static_cast<std::size_t>(GetParam())];
  }
};

TEST_P(ExampleModuleTest, OpensAndSavesTheSameBytes) {
  // Guards the kModuleShows[GetParam()] call, as in the other two suites.
  ASSERT_LT(static_cast<std::size_t>(GetParam()), std::size(kModuleShows)) << "what does the new example show?";
  const std::vector<std::uint8_t> stored = storedBytes(example());
  ASSERT_FALSE(stored.empty());
  // The kind must be found from the file name alone, with no contents given.
  EXPECT_EQ(detectFileKind(example().fileName, {}).kind, example().kind);
  TModuleWindow window;
  // Reads in the project role, with the path and the stored bytes as a string; an empty result
  // means the read succeeded.
  ASSERT_EQ(window.Formats.Read(example().kind, TReaderRole::Project, examplePath(example()),
                                std::string(stored.begin(), stored.end())),
            "");
  EXPECT_TRUE(window.Saved(example().kind) == stored) << example().fileName << " saves to other bytes once opened";
  kModuleShows[GetParam()](window);
}

TEST_P(ExampleModuleTest, IsWhatItsBuilderMakes) {
  TModuleWindow window;
  // The builder fills the fresh window's objects through its context, and Saved then writes them
  // for the comparison.
  ASSERT_NO_THROW(example().build(window.Context()));
  EXPECT_TRUE(window.Saved(example().kind) == storedBytes(example()))
      << "examples/" << example().fileName << " is not what its builder makes now; when the change is meant, "
      << "write the examples again with build/tests/lir_make_examples examples";
}

TEST_P(ExampleModuleTest, LirconfDumpsItChecksItAndFindsNoDifferenceToItself) {
  const std::string path = "'" + examplePath(example()) + "'";
  const test::TLirconfRun dump = test::runLirconf("dump " + path);
  EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
  EXPECT_EQ(dump.Out.rfind("device: kind = ", 0), 0u) << dump.Out;
  // Module examples must also pass lirconf check, which the project and device suites do not run.
  const test::TLirconfRun check = test::runLirconf("check " + path);
  EXPECT_EQ(check.ExitCode, 0) << check.Err << check.Out;
  const test::TLirconfRun diff = test::runLirconf("diff " + path + " " + path);
  EXPECT_EQ(diff.ExitCode, 0) << diff.Err << diff.Out;
  EXPECT_EQ(diff.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleModuleTest,
                         ::testing::Range(0, static_cast<int>(examples::exampleModules().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Same naming as the other suites: the file name cut at the first dot,
                           // with hyphens turned into underscores.
                           std::string name = examples::exampleModules()[static_cast<std::size_t>(info.param)].fileName;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace lir
