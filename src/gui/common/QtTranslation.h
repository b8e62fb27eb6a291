#pragma once
// Qt's own texts — the standard buttons, the file and folder dialogs, the
// context menu of a text field — in Russian, from the translations Qt ships
// ("qtbase_ru.qm" in Qt's translations folder). Installed for the life of
// this object; without the file the program goes on with Qt's English texts.

#include <QTranslator>

namespace lir::gui {

class TQtTranslation {
 public:
  TQtTranslation();
  ~TQtTranslation();
  TQtTranslation(const TQtTranslation&) = delete;
  TQtTranslation& operator=(const TQtTranslation&) = delete;

  bool loaded() const { return installed_; }

 private:
  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace lir::gui
