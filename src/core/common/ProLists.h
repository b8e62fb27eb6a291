#pragma once
// The model's general-purpose lists: object lists that admit one class
// (TSafeObjList, typed as TObjList<T>) and bounded integer lists (TIntList).

#include "core/common/IntList.h"
#include "core/common/ObjList.h"
#include "core/common/SafeObjList.h"
