#pragma once
// How the device's readers end: with the device read whole, or with the
// reader's own refusal, or with the corrupt-data text for a read that ran past
// its input; never with half a device.

#include "core/common/ByteStream.h"
#include "core/sounddevices/CheeperError.h"
#include "core/sounddevices/formats/CheeperProjectFile.h"

namespace lir {

template <typename Read>
TCheeperReadResult guardedCheeperRead(Read read) {
  TCheeperReadResult result;
  try {
    result.Device = read();
  } catch (const ECheeperError& e) {
    result.Error = e.what();
  } catch (const EReadError&) {
    result.Error = kCheeperCorruptText;
  }
  if (!result.Error.empty()) result.Device.reset();
  return result;
}

}  // namespace lir
