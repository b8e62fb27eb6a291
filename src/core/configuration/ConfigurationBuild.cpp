/*
 * Checks the project against the chosen controller's model and, unless the checks stop, builds
 * that controller's image, gathering the outcome into one TConfigurationBuild.
 */
#include "core/configuration/ConfigurationBuild.h"

#include "core/common/Format.h"
#include "core/configuration/ImageBuilder.h"
#include "core/model/Project.h"
#include "core/projectfiles/ProjectChecks.h"

namespace lir {

TConfigurationBuild CheckAndBuildImage(TProject& project, int controller, bool certified, TCheckPrompts& prompts) {
  TConfigurationBuild build;
  if (controller < 0 || controller >= project.ControllerCount()) {
    // The message counts controllers from 1, so position 0 reads as controller 1.
    build.Error = sformat("В проекте нет контроллера %d.", controller + 1);
    return build;
  }
  const TController& target = *project.Controllers().Items(controller);
  if (!CheckProjectForModel(project, target.Model(), true, true, prompts)) {
    build.Stopped = true;
    return build;
  }
  CheckSpecialPhasesOption(project, target.Model(), prompts);
  TImageBuild image = BuildImage(project, target, project.Options, certified);
  build.Image = std::move(image.Bytes);
  build.Error = std::move(image.Error);
  return build;
}

}  // namespace lir
