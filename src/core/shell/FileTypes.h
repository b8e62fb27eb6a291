#pragma once
// The files a device kind opens: how each is recognised (its extension, its
// signature), how it is read, and what the window does with its path. The rows
// belong to the device-kind table (DeviceKinds.cpp); detection reads them there.

#include <cstddef>
#include <string_view>

namespace lir {

// Every signature lies within the first 7 bytes. A file of exactly 7 bytes
// therefore holds all that is examined and is judged by them: refusing it
// would report a wrong signature where the signature is right, and its reader
// gives the true reason when the rest is missing.
inline constexpr std::size_t kSignatureLength = 7;

// The states keep the numbers they have always had, since the readers' and
// the window's code speak of them.
enum class TFileState : int {
  None = 0,
  ControllerProject = 1,      // ".lir" or the project signature at bytes 4..6
  ControllerConfig = 2,       // ".l0": a configuration file, not a project
  AudibleProject = 3,         // "WEZ"
  PedestrianProject = 4,      // "WE2"
  AudibleImage = 5,           // "WEZs" at byte 1
  PedestrianImage = 6,        // "PEDs" at byte 1
  AudibleMProject = 7,        // "WEM"
  AudibleMImage = 8,          // "WEZm" at byte 1
  GsmProject = 9,             // ".nav" or "nav"
  GsmImage = 10,              // ".n0" or "NAV1"
  GprsProject = 11,           // ".pel" or "PEL1"
  CommProject = 12,           // ".hrz" or "HRZ1"
  MeterProject = 16,          // ".yrs"
  SoundInformerProject = 17,  // "VN5"
  SoundInformerImage = 18,    // "VNF0" at byte 1
};

// How a device reads the file: as its project file or as the configuration
// image that goes into the device.
enum class TReaderRole : unsigned char { Project, Image };

struct TFileType {
  TFileState state = TFileState::None;
  TReaderRole role = TReaderRole::Project;
  // Lower case, with its dot. When set, a file with this extension is of this
  // type whatever its bytes; empty: the type is recognised by its signature.
  std::string_view extension;
  // The bytes at signatureOffset that mark a file of this type whatever its
  // extension; empty when only the extension tells.
  std::size_t signatureOffset = 0;
  std::string_view signature;
  // After reading, the project keeps the file as its current path. A
  // configuration image does not: Save would write a project into it.
  bool keepsPath = true;
  // After reading, the file joins the recent list.
  bool joinsRecentList = true;
  // Not empty: files of this type are refused with this text.
  std::string_view refusal;
};

}  // namespace lir
