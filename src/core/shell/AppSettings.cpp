#include "core/shell/AppSettings.h"

#include <algorithm>
#include <string_view>

#include "core/common/ProgramFolder.h"
#include "core/shell/DeviceKinds.h"

namespace lir {
namespace {

std::string_view withoutTrailingDelimiter(std::string_view folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
  return folder;
}

bool sameFolder(std::string_view a, std::string_view b) {
  return withoutTrailingDelimiter(a) == withoutTrailingDelimiter(b);
}

}  // namespace

std::string TAppSettings::TemplatesFolder(const std::string& programFolder) {
  return joinPath(programFolder, kTemplatesFolderName);
}

void TAppSettings::SetBounds(const TWindowRect& rect) {
  Left = rect.left;
  Top = rect.top;
  Width = rect.width;
  Height = rect.height;
}

void TAppSettings::Load(const TIniFile& ini, const TAppSettingsDefaults& defaults) {
  const char* s = kSection;
  AllRedTime = std::clamp(ini.ReadInteger(s, "AllRedTime", 3), 1, 254);
  NoAskAboutFix = ini.ReadBool(s, "NoAskAboutFix", false);
  CheckAssociation = ini.ReadBool(s, "CheckAssociation", true);
  CanSetDef = ini.ReadBool(s, "CanSetDef", false);
  DevType = ini.ReadInteger(s, "DevType", 0);
  if (!isDeviceKind(DevType)) DevType = 0;
  Certified = ini.ReadBool(s, "Certified", false);
  FileDir = ini.ReadString(s, "FileDir", "");
  const std::string templates = TemplatesFolder(defaults.programFolder);
  SchemeDir = ini.ReadString(s, "SchemeDir", templates);
  LastFirmwareDir = ini.ReadString(s, "LastFirmwareDir", "");
  DefLastFileDir = ini.ReadBool(s, "DefLastFileDir", true);
  DefLastSchemeDir = ini.ReadBool(s, "DefLastSchemeDir", !sameFolder(SchemeDir, templates));
  TimeLineHeight = ini.ReadInteger(s, "TimeLineHeight", defaults.timeLineHeight);
  Maximized = ini.ReadBool(s, "Maximized", false);
  Width = ini.ReadInteger(s, "Width", defaults.bounds.width);
  Height = ini.ReadInteger(s, "Height", defaults.bounds.height);
  Left = ini.ReadInteger(s, "Left", defaults.bounds.left);
  Top = ini.ReadInteger(s, "Top", defaults.bounds.top);
  UndoLimit = std::clamp(ini.ReadInteger(s, "UndoLimit", kDefaultUndoLimit), 1, kMaxUndoLimit);
  Recent.Load(ini);
}

void TAppSettings::Save(TIniFile& ini,
                        const std::function<bool(const std::string&)>& fileExists) const {
  const char* s = kSection;
  ini.WriteBool(s, "CheckAssociation", CheckAssociation);
  ini.WriteInteger(s, "DevType", DevType);
  // A folder name with a line break cannot be stored; the old value then stays.
  ini.WriteString(s, "FileDir", FileDir);
  ini.WriteString(s, "SchemeDir", SchemeDir);
  ini.WriteString(s, "LastFirmwareDir", LastFirmwareDir);
  ini.WriteBool(s, "DefLastFileDir", DefLastFileDir);
  ini.WriteBool(s, "DefLastSchemeDir", DefLastSchemeDir);
  ini.WriteInteger(s, "TimeLineHeight", TimeLineHeight);
  ini.WriteBool(s, "Maximized", Maximized);
  ini.WriteInteger(s, "Width", Width);
  ini.WriteInteger(s, "Height", Height);
  ini.WriteInteger(s, "Left", Left);
  ini.WriteInteger(s, "Top", Top);
  ini.WriteInteger(s, "UndoLimit", UndoLimit);
  Recent.Save(ini, fileExists);
}

std::string loadAppSettings(const std::string& path, const TAppSettingsDefaults& defaults,
                            TAppSettings& settings) {
  TIniFile ini;
  const std::string error = ini.LoadFile(path);
  settings.Load(ini, defaults);
  return error;
}

std::string saveAppSettings(const std::string& path, const TAppSettings& settings) {
  return editIniFile(path, [&](TIniFile& ini) { settings.Save(ini, pathExists); });
}

}  // namespace lir
