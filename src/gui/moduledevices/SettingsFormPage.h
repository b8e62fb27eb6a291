#pragma once
// The form pages of the module devices: labelled edit boxes, number boxes,
// check boxes and lists, each bound to one value of the device by a getter
// and a setter. A change typed or clicked goes into the device at once and
// the window hears of it; refresh shows the device again without that.

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "gui/common/EditorPage.h"
#include "gui/moduledevices/ModuleHost.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QVBoxLayout;

namespace lir::gui {

class TNumberSpinBox;

class TSettingsFormPage : public TEditorPage {
  Q_OBJECT

 public:
  void refresh() override;

 protected:
  TSettingsFormPage(TNavigationPage id, TPageHost& host, TModuleHost& modules, const QString& caption,
                    QWidget* parent);

  TModuleDevices& devices() const { return modules_->moduleDevices(); }
  TModuleHost& moduleHost() const { return *modules_; }
  QVBoxLayout& pageLayout() const { return *layout_; }

  // A group box with a form inside, added to the page (or to parent).
  QFormLayout* addGroup(const QString& caption, QVBoxLayout* parent = nullptr);

  QLineEdit* addText(QFormLayout* form, const QString& label, const char* name, int maxLength,
                     std::function<std::string()> get, std::function<void(const std::string&)> set,
                     const QString& hint = {});
  TNumberSpinBox* addNumber(QFormLayout* form, const QString& label, const char* name, int minimum, int maximum,
                            std::function<int()> get, std::function<void(int)> set, const QString& suffix = {});
  QCheckBox* addCheck(QFormLayout* form, const QString& caption, const char* name, std::function<bool()> get,
                      std::function<void(bool)> set, const QString& hint = {});
  // A list of texts; the index chosen goes to set.
  QComboBox* addChoice(QFormLayout* form, const QString& label, const char* name, std::function<QStringList()> items,
                       std::function<int()> get, std::function<void(int)> set);
  // Runs after every refresh (enabled states, lists that follow others).
  void onShown(std::function<void()> update) { updates_.push_back(std::move(update)); }

  // A value went into the device: the window marks the project and the other
  // pages follow; this page brings its dependent controls up to date.
  void edited();
  bool showing() const { return showing_; }

 private:
  TModuleHost* modules_;
  QVBoxLayout* layout_;
  std::vector<std::function<void()>> loaders_;
  std::vector<std::function<void()>> updates_;
  bool showing_ = false;
};

}  // namespace lir::gui
