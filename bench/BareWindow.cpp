// The yardstick for the start-up of lir: the least a Qt Widgets program does to
// put a main window on the screen. It quits exactly the way
// `lir --quit-after-show` does, so that the two start-ups differ only in what
// lir itself adds.
//
// Two arguments add one piece that every lir window needs, so the benchmark
// can show what each piece costs on its own:
//   --with-text    one line of Cyrillic text (the first text shown loads a font)
//   --with-models  the sample model plug-ins of the program folder, loaded
//                  the way the main window loads them when first shown

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>

#include "core/common/ProgramFolder.h"
#include "core/model/controllers/LIRModelList.h"
#include "gui/shell/CommandLine.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QStringList arguments = QApplication::arguments();
  QMainWindow window;
  if (arguments.contains(QStringLiteral("--with-text")))
    window.setCentralWidget(new QLabel(QStringLiteral("Название проекта: Новый перекресток")));
  lir::TLIRModelList models;
  if (arguments.contains(QStringLiteral("--with-models"))) models.LoadModels(lir::programFolder());
  lir::gui::quitAfterFirstShowing(window);
  window.show();
  return QApplication::exec();
}
