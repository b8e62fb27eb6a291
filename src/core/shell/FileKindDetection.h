#pragma once
// Which reader an opened file goes to: first by its extension, then by its
// first bytes, as the file types of the device-kind table say.

#include <string>
#include <string_view>

#include "core/shell/DeviceKinds.h"
#include "core/shell/FileTypes.h"

namespace lir {

// The lower-case extension of the path's last component with its dot; empty
// when the name has none.
std::string lowerCaseExtension(std::string_view path);

// The extension decides first; any other file needs its first 7 bytes.
TFileState detectFileState(std::string_view path, std::string_view bytes);

struct TFileKind {
  TFileState state = TFileState::None;
  DeviceKind kind = DeviceKind::MainController;
  TReaderRole role = TReaderRole::Project;
  // After reading, the project keeps the file as its current path.
  bool keepsPath = true;
  // After reading, the file joins the recent list.
  bool joinsRecentList = true;
  // Not empty: the file cannot be opened, for this reason; kind and role then
  // mean nothing and the window keeps its kind.
  std::string refusal;

  bool ok() const { return refusal.empty(); }
};

TFileKind fileKindForState(TFileState state);

inline TFileKind detectFileKind(std::string_view path, std::string_view bytes) {
  return fileKindForState(detectFileState(path, bytes));
}

}  // namespace lir
