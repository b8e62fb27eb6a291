/*
 * Loads and stores the programming window's two settings groups in the program's ini file.
 * TProgSettings reads both groups when constructed and writes both back through one edit of the
 * file when destroyed. The setters mark a group modified and call OnChange only when a value
 * really changes.
 */
#include "gui/programming/ProgSettings.h"

#include "core/common/IniFile.h"

namespace lir {
namespace {

// The keys are integers in the file; the window keeps 16 bits of them.
std::uint16_t readWord(const TIniFile& ini, const std::string& section, const char* key, std::uint16_t value) {
  // Truncates to 16 bits: a stored 70000 reads as 4464.
  return static_cast<std::uint16_t>(ini.ReadInteger(section, key, value));
}

}  // namespace

void TBaseProgFormSettings::LoadFromIni(const TIniFile& ini) {
  log_ = ini.ReadBool(SectionName(), "Log", true);
  lastDir_ = ini.ReadString(SectionName(), "LastDir", "");
  // Freshly loaded values count as unchanged.
  SetModified(false);
}

void TBaseProgFormSettings::SaveToIni(TIniFile& ini) const {
  ini.WriteBool(SectionName(), "Log", log_);
  ini.WriteString(SectionName(), "LastDir", lastDir_);
}

void TBaseProgFormSettings::SetLog(bool log) {
  if (log == log_) return;
  log_ = log;
  Changed();
}

void TBaseProgFormSettings::SetLastDir(const std::string& folder) {
  if (folder == lastDir_) return;
  lastDir_ = folder;
  Changed();
}

void TUSBSettings::LoadFromIni(const TIniFile& ini) {
  Timeout = readWord(ini, SectionName(), "Timeout", 7000);
  VID = readWord(ini, SectionName(), "VID", 0x1002);
  PID = readWord(ini, SectionName(), "PID", 0x6666);
  SetModified(false);
}

void TUSBSettings::SaveToIni(TIniFile& ini) const {
  ini.WriteInteger(SectionName(), "Timeout", Timeout);
  ini.WriteInteger(SectionName(), "VID", VID);
  ini.WriteInteger(SectionName(), "PID", PID);
}

TProgSettings::TProgSettings(std::string path) : path_(std::move(path)) {
  TIniFile ini;
  // With no path, or a non-empty answer from LoadFile, neither group loads and the defaults stand.
  if (!path_.empty() && ini.LoadFile(path_).empty()) {
    Form.LoadFromIni(ini);
    USB.LoadFromIni(ini);
  }
}

TProgSettings::~TProgSettings() { Save(); }

std::string TProgSettings::Save() const {
  // Without a path nothing is written and the empty answer is returned.
  if (path_.empty()) return {};
  return editIniFile(path_, [this](TIniFile& ini) {
    Form.SaveToIni(ini);
    USB.SaveToIni(ini);
  });
}

}  // namespace lir
