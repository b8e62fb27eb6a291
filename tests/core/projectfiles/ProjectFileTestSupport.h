#pragma once
// Shared pieces of the project-file tests: the sample models, a project
// that fills every section, a field-by-field comparison of two projects and
// a writer for hand-built files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/ByteStream.h"
#include "core/common/Checksums.h"
#include "core/model/Project.h"
#include "core/projectfiles/ProjectFilePrompts.h"
#include "core/projectfiles/ProjectFileReader.h"
#include "core/projectfiles/ProjectFileWriter.h"
#include "tests/core/support/LIRModelTestSupport.h"

namespace lir::test {

// The sample plug-ins, loaded once for all tests.
inline const TLIRModelList& sampleModels() {
  static const TLoadedFolder folder = loadFolder(sampleModelFolder());
  return *folder.Models;
}

inline TLIRModel& sampleModel(int internalId) {
  TLIRModel* model = sampleModels().FindModelByInternalID(internalId);
  if (model == nullptr) throw std::runtime_error("sample model missing");
  return *model;
}

// Prompts with scripted answers that remember what they were asked.
struct TScriptedPrompts final : TProjectFilePrompts {
  bool Answer = false;
  std::vector<std::string> Questions;
  std::vector<std::string> Warnings;
  bool AskRenumberOutputs(const std::string& question) override {
    Questions.push_back(question);
    return Answer;
  }
  void Warn(const std::string& text) override { Warnings.push_back(text); }
};

inline std::vector<std::uint8_t> saved(TProject& project) {
  std::vector<std::uint8_t> bytes;
  const std::string error = SaveProjectFile(project, bytes);
  EXPECT_EQ(error, "");
  return bytes;
}

// Appends the CRC a file ends with.
inline std::vector<std::uint8_t> withChecksum(std::vector<std::uint8_t> payload) {
  const std::uint16_t crc = crc16Kermit(payload);
  payload.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  payload.push_back(static_cast<std::uint8_t>(crc >> 8));
  return payload;
}

// Replaces the last two bytes by the CRC of the others.
inline void fixChecksum(std::vector<std::uint8_t>& file) {
  file.resize(file.size() - 2);
  file = withChecksum(std::move(file));
}

// A project that fills every section of the file: two controllers, groups of
// every class with outputs and times, work, call and special phases with
// masks, step sets and next-phase links, cycles or programs, plans of every
// level, adaptive detectors, street lights, smart signals and the scheme.
void fillEverySection(TProject& project, bool extendedYearPlan);

// Every field the file keeps, compared one by one.
void expectSameProject(const TProject& expected, const TProject& actual);

}  // namespace lir::test
