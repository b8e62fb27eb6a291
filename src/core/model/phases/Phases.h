#pragma once
// The phases of a project: phases, phase lists, their storage and numbering.

#include "core/model/phases/Phase.h"
#include "core/model/phases/PhaseEvents.h"
#include "core/model/phases/PhaseList.h"
#include "core/model/phases/PhaseNumbers.h"
#include "core/model/phases/PhaseStorage.h"
#include "core/model/phases/PhaseTransitions.h"
