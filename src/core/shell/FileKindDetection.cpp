#include "core/shell/FileKindDetection.h"

#include <cstddef>

namespace lir {
namespace {

constexpr std::string_view kUnknownSignature = "неверная сигнатура. Формат не поддерживается или файл повреждён.";

template <typename Visit>
void forEachFileType(Visit visit) {
  for (const TDeviceKindInfo& info : deviceKinds()) {
    for (const TFileType& type : info.files) visit(info, type);
  }
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string lowerCaseExtension(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string extension(name.substr(dot));
  for (char& c : extension) c = lowerAscii(c);
  return extension;
}

TFileState detectFileState(std::string_view path, std::string_view bytes) {
  const std::string extension = lowerCaseExtension(path);
  TFileState state = TFileState::None;
  forEachFileType([&](const TDeviceKindInfo&, const TFileType& type) {
    if (state == TFileState::None && !type.extension.empty() && extension == type.extension) state = type.state;
  });
  if (state != TFileState::None || bytes.size() < kSignatureLength) return state;
  // Signatures are tried kind by kind, each kind's files in their order. Only
  // the project signature at bytes 4..6 can match together with another one
  // (the others differ within the bytes they share), and it belongs to the
  // first kind, so it wins, as it must.
  forEachFileType([&](const TDeviceKindInfo&, const TFileType& type) {
    if (state == TFileState::None && !type.signature.empty() &&
        bytes.substr(type.signatureOffset, type.signature.size()) == type.signature) {
      state = type.state;
    }
  });
  return state;
}

TFileKind fileKindForState(TFileState state) {
  TFileKind k;
  bool found = false;
  forEachFileType([&](const TDeviceKindInfo& info, const TFileType& type) {
    if (found || state == TFileState::None || type.state != state) return;
    found = true;
    k.state = state;
    k.kind = info.kind;
    k.role = type.role;
    k.keepsPath = type.keepsPath;
    k.joinsRecentList = type.joinsRecentList;
    k.refusal = type.refusal;
  });
  if (!found) k.refusal = kUnknownSignature;
  return k;
}

}  // namespace lir
