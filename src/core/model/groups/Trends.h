#pragma once
// Signal groups and their trends, for the parts of the program that work with
// all of them: phases, transition intervals, files and images.

#include "core/model/groups/SignalStates.h"
#include "core/model/groups/Trend.h"
#include "core/model/groups/TrendEvents.h"
#include "core/model/groups/TrendGroup.h"
#include "core/model/groups/TrendKinds.h"
