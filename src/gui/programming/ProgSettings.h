#pragma once
// The programming window's settings: two groups in the program's settings
// file, read when the window is created and written back, every key in one
// update of the file, when it is destroyed.

#include <cstdint>
#include <functional>
#include <string>

namespace lir {

class TIniFile;

// A group of settings with its own section; it knows whether it changed.
class TSettingsBase {
 public:
  virtual ~TSettingsBase() = default;
  virtual void LoadFromIni(const TIniFile& ini) = 0;
  virtual void SaveToIni(TIniFile& ini) const = 0;
  virtual std::string SectionName() const = 0;

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  std::function<void()> OnChange;

 protected:
  void Changed() {
    modified_ = true;
    if (OnChange) OnChange();
  }

 private:
  bool modified_ = false;
};

class TBaseProgFormSettings final : public TSettingsBase {
 public:
  void LoadFromIni(const TIniFile& ini) override;
  void SaveToIni(TIniFile& ini) const override;
  std::string SectionName() const override { return "BaseProgForm"; }

  // Lines go to the log window.
  bool Log() const { return log_; }
  void SetLog(bool log);
  // The folder of the last firmware file.
  const std::string& LastDir() const { return lastDir_; }
  void SetLastDir(const std::string& folder);

 private:
  bool log_ = true;
  std::string lastDir_;
};

class TUSBSettings final : public TSettingsBase {
 public:
  void LoadFromIni(const TIniFile& ini) override;
  void SaveToIni(TIniFile& ini) const override;
  std::string SectionName() const override { return "BaseProgUSB"; }

  // The link watchdog's interval in milliseconds.
  std::uint16_t Timeout = 7000;
  std::uint16_t VID = 0x1002;
  std::uint16_t PID = 0x6666;
};

class TProgSettings {
 public:
  // Reads the file now; an unreadable or missing file leaves the defaults.
  explicit TProgSettings(std::string path);
  // Writes the file back (a failure is not told: the settings are a comfort).
  ~TProgSettings();
  TProgSettings(const TProgSettings&) = delete;
  TProgSettings& operator=(const TProgSettings&) = delete;

  TBaseProgFormSettings Form;
  TUSBSettings USB;

  // Writes both groups into the file now, leaving its other sections alone.
  std::string Save() const;

 private:
  std::string path_;
};

}  // namespace lir
