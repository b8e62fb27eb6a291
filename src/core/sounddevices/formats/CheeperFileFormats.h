#pragma once
// The audible-signal devices' files as the format registry knows them: the
// project file (".wez", ".vn5") and the configuration file (".w0", ".v0")
// for each of the four kinds.

#include <memory>

namespace lir {

class TCheeperDevice;
class TProjectFormats;

struct TCheeperFileContext {
  // The window's device object. A complete read replaces it with the device
  // read; a failed read leaves it as it was. The writers write what it holds.
  std::unique_ptr<TCheeperDevice>& Device;
};

// Registers, for the kinds 1, 2, 8 and 14, a reader and a writer of the
// project file (role Project) and of the configuration image (role Image).
// A reader reads into a fresh device and hands back the kind its content
// names; the image of a sound informer brings its sounds without data. A
// writer refuses a device of another kind than the one it is asked for.
void RegisterCheeperFileFormats(TProjectFormats& formats, const TCheeperFileContext& context);

}  // namespace lir
