#pragma once
// What the pages of an audible-signal device or sound informer ask of the
// window beyond what every editor page asks: the one device it holds, a
// device that takes the open one's place (the factory settings, a device
// read), and the window's dialogs and program folder.

#include <QString>
#include <memory>

namespace lir {
class TCheeperDevice;
}  // namespace lir

namespace lir::gui {

class TFileDialogs;

class TCheeperHost {
 public:
  virtual ~TCheeperHost() = default;

  // The device of the open project; asked only while one is open.
  virtual std::unique_ptr<TCheeperDevice>& cheeperSlot() = 0;
  TCheeperDevice& cheeperDevice() { return *cheeperSlot(); }
  // The slot holds another device now (the factory settings, a device read
  // back): the window shows it as a new project of its kind, with every page
  // made again (the old ones go once the event that replaced the device is
  // over). modified: the project is not what any file holds.
  virtual void cheeperDeviceReplaced(bool modified) = 0;
  // The unsaved-changes question: true when the project may be replaced.
  virtual bool confirmDiscard() = 0;
  // The folder of the program: the factory file and the transfer library.
  virtual QString programFolder() const = 0;
  virtual TFileDialogs& fileDialogs() = 0;
};

}  // namespace lir::gui
