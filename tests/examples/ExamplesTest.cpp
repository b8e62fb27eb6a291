// The example projects of examples/: each opens as it was saved and saves to
// the same bytes, each is what its builder makes today, each still shows the
// feature it is there for, and lirconf reads each.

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
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "core/shell/DeviceKinds.h"
#include "tests/core/support/LirconfRun.h"
#include "tests/examples/ExampleProjects.h"

namespace lir {
namespace {

const TLIRModelList& programModels() {
  static const TLIRModelList* models = [] {
    auto* list = new TLIRModelList;
    list->LoadModels(LIR_PROGRAM_DIR);
    return list;
  }();
  return *models;
}

std::string examplePath(const examples::TExampleProject& example) {
  return std::string(LIR_SOURCE_DIR) + "/examples/" + example.fileName;
}

std::vector<std::uint8_t> storedBytes(const examples::TExampleProject& example) {
  std::string bytes;
  std::string error;
  if (!readWholeFile(examplePath(example), bytes, error)) {
    ADD_FAILURE() << examplePath(example) << ": " << error;
    return {};
  }
  return {bytes.begin(), bytes.end()};
}

// Answers No as the silent prompts do, and keeps what it was asked and told.
struct TRecordingPrompts final : TProjectFilePrompts {
  std::vector<std::string> Said;
  bool AskRenumberOutputs(const std::string& question) override {
    Said.push_back(question);
    return false;
  }
  void Warn(const std::string& text) override { Said.push_back(text); }
};

std::vector<std::uint8_t> savedBytes(TProject& project) {
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(SaveProjectFile(project, bytes), "");
  return bytes;
}

int algorithmsInUse(const TAdaptiveSettings& adaptive) {
  int used = 0;
  for (int a = 0; a < kAdaptiveAlgorithmCount; ++a) used += adaptive.AlgorithmUsed(a) ? 1 : 0;
  return used;
}

// What each example is there to show, asked of the project read back.
const std::function<void(const TProject&)> kShows[] = {
    [](const TProject& p) {
      EXPECT_EQ(p.Phases().WorkPhases().Count(), 2);
      EXPECT_EQ(p.GroupCount(), 4);
      EXPECT_GT(p.YearPlan().Count(), 1);
    },
    [](const TProject& p) {
      EXPECT_TRUE(p.Phases().Call1Phases().CallActive());
      EXPECT_GE(p.Phases().Call1Phases().Count(), 3);
    },
    [](const TProject& p) {
      EXPECT_TRUE(p.HasOption(poSpecPhases));
      EXPECT_GT(p.Phases().SpecialPhases().Count(), 0);
    },
    [](const TProject& p) {
      EXPECT_TRUE(IsLovModel(p.FirstModel()->InternalID()));
      EXPECT_GT(p.Pra().BlockCount(), 1);
      EXPECT_FALSE(p.Pra().City().empty());
      EXPECT_TRUE(p.Pra().HasBrightness(0));
      EXPECT_TRUE(p.HasOption(poLedLight));
      EXPECT_GT(p.StreetLights().Count(), 0);
    },
    [](const TProject& p) {
      EXPECT_TRUE(p.HasOption(poExpandYearPlan));
      EXPECT_EQ(p.Cycles().Cycle(0)->Name(), "Резервный цикл");
      EXPECT_TRUE(p.HasOption(poAdaptive));
      EXPECT_GT(algorithmsInUse(p.Adaptive()), 1);
    },
};

class ExampleProjectTest : public ::testing::TestWithParam<int> {
 protected:
  const examples::TExampleProject& example() const {
    return examples::exampleProjects()[static_cast<std::size_t>(GetParam())];
  }
};

TEST_P(ExampleProjectTest, OpensWithoutAWordAndSavesTheSameBytes) {
  ASSERT_LT(static_cast<std::size_t>(GetParam()), std::size(kShows)) << "what does the new example show?";
  const std::vector<std::uint8_t> stored = storedBytes(example());
  ASSERT_FALSE(stored.empty());
  TProject project;
  TRecordingPrompts prompts;
  const TProjectFileLoadResult result = LoadProjectFile(stored, project, programModels(), prompts);
  ASSERT_TRUE(result.Ok()) << result.Error;
  EXPECT_TRUE(prompts.Said.empty()) << prompts.Said.front();
  // The window the file opens in is the one its model asks for.
  ASSERT_NE(project.FirstModel(), nullptr);
  EXPECT_EQ(result.Kind, deviceKindForModel(project.FirstModel()->InternalID()));
  EXPECT_TRUE(savedBytes(project) == stored) << example().fileName << " saves to other bytes once opened";
  kShows[GetParam()](project);
}

TEST_P(ExampleProjectTest, IsWhatItsBuilderMakes) {
  TProject project;
  ASSERT_NO_THROW(example().build(project, programModels()));
  EXPECT_TRUE(savedBytes(project) == storedBytes(example()))
      << "examples/" << example().fileName << " is not what its builder makes now; when the change is meant, "
      << "write the examples again with build/tests/lir_make_examples examples";
}

TEST_P(ExampleProjectTest, LirconfDumpsItAndFindsNoDifferenceToItself) {
  const std::string path = "'" + examplePath(example()) + "'";
  const test::TLirconfRun dump = test::runLirconf("dump " + path);
  EXPECT_EQ(dump.ExitCode, 0) << dump.Err;
  EXPECT_NE(dump.Out.find("project: name = "), std::string::npos) << dump.Out;
  const test::TLirconfRun diff = test::runLirconf("diff " + path + " " + path);
  EXPECT_EQ(diff.ExitCode, 0) << diff.Err << diff.Out;
  EXPECT_EQ(diff.Out, "");
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleProjectTest,
                         ::testing::Range(0, static_cast<int>(examples::exampleProjects().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           std::string name = examples::exampleProjects()[static_cast<std::size_t>(info.param)].fileName;
                           name = name.substr(0, name.find('.'));
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace lir
