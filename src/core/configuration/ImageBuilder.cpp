/*
 * Builds a controller's image. BuildImage prepares the project, gathers the input, plans a layout,
 * writes the sections in a fixed order, checks the length against the model, then appends either
 * an extended block or the ordinary fill. Each optional section is written only when its project
 * option is on. Before each planned section, the writer's position is passed to expectPlannedAt
 * together with the offset the layout planned.
 */
#include "core/configuration/ImageBuilder.h"

#include <exception>

#include "core/common/ByteStream.h"
#include "core/configuration/ImageChains.h"
#include "core/configuration/ImageExtendedBlock.h"
#include "core/configuration/ImageFinish.h"
#include "core/configuration/ImageHeader.h"
#include "core/configuration/ImageInput.h"
#include "core/configuration/ImageLayout.h"
#include "core/configuration/ImagePhaseTable.h"
#include "core/configuration/ImagePlans.h"
#include "core/configuration/ImageTables.h"
#include "core/configuration/PraSection.h"
#include "core/model/Project.h"
#include "core/model/controllers/LIRModels.h"

namespace lir {

namespace {

void writeAdaptiveBlocks(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  const TAdaptiveSettings& adaptive = input.Project().Adaptive();
  expectPlannedAt(image.position(), layout.AdaptiveAt);
  // Block 1 receives the planned offset of block 2, so it is written knowing where block 2 starts.
  adaptive.WriteImageBlock1(image, static_cast<int>(layout.Adaptive2At));
  expectPlannedAt(image.position(), layout.Adaptive2At);
  adaptive.WriteImageBlock2(image);
}

void writeOutputBlocks(ByteWriter& image, const TImageInput& input, const TImageLayout& layout) {
  expectPlannedAt(image.position(), layout.OutputBlocksAt);
  const TProject& project = input.Project();
  writePRASection(image, project.Pra(),
                  {input.Model().InternalID(), &input.Controller(), project.Phases().WorkPhases().Count(),
                   project.Cycles().Count()});
}

std::vector<std::uint8_t> writeImage(const TImageInput& input, const TImageLayout& layout) {
  ByteWriter image;
  writeImageHeader(image, input, layout);
  if (input.Has(poAdaptive)) writeAdaptiveBlocks(image, input, layout);
  writeStateMachine(image, input, layout);
  if (input.Has(poSpecPhases)) writePhaseTable(image, input, layout);
  writePlans(image, input, layout);
  if (input.Has(poCalcTProm)) writeUnivTimes(image, input, layout);
  if (input.Has(poSmartSO)) writeSmartTables(image, input, layout);
  if (input.OutputBlocks()) writeOutputBlocks(image, input, layout);
  if (input.Has(poLedLight)) writeStreetLights(image, input, layout);
  expectPlannedAt(image.position(), layout.ChecksumAt);
  // Two zero bytes reserve the checksum's place ahead of closeImageChecksum, which runs on the
  // finished bytes.
  image.u16(0);
  std::vector<std::uint8_t> bytes = image.take();
  closeImageChecksum(bytes);
  return bytes;
}

}  // namespace

TImageBuild BuildImage(TProject& project, const TController& controller, TProjectOptions options, bool certified) {
  try {
    prepareImageProject(project);
    const TImageInput input(project, controller, options, certified);
    const TImageLayout layout = planImage(input);
    std::vector<std::uint8_t> bytes = writeImage(input, layout);
    checkImageLength(bytes, input.Model());
    // An extended image ends with the extended block and any other image with the ordinary fill,
    // never both.
    if (input.Extended()) {
      appendExtendedBlock(bytes, buildExtendedBlock(input), input.Model());
    } else {
      appendOrdinaryFill(bytes, input.Model());
    }
    return {std::move(bytes), {}};
  } catch (const std::exception& e) {
    // Every refusal of the model and of the image ends here, as the text the
    // caller shows.
    return {{}, e.what()};
  }
}

}  // namespace lir
