#pragma once
// Reading the stored scheme objects: the kind code names the class, the class
// reads the rest. The objects block of the project file is a run of these.

#include <cstdint>
#include <memory>

#include "core/scheme/SchemeObject.h"

namespace lir {

class ByteReader;

// A kind the scheme stream can hold: its code, its class name and how to make
// a fresh object of it.
struct TSchemeObjectClass {
  std::int16_t kind;
  const char* name;
  std::unique_ptr<TvxSchemeObject> (*create)();
};

// The class of a stored kind code; null for a code no class has.
const TSchemeObjectClass* ClassForKind(int kind);

// One stored object: the kind, then the body. Null when the object rejected
// its record (a trajectory of too many points), whose bytes are then behind
// the reader. An unknown kind is an ESchemeError "Unknown Scheme Object"; a
// record that cannot be read throws, and the half-read object is freed before
// the error goes on.
std::unique_ptr<TvxSchemeObject> ReadSchemeObject(ByteReader& in);

}  // namespace lir
