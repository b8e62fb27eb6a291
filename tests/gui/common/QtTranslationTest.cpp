// Qt's standard texts speak Russian once the translation is installed: a
// dialog button and the file dialog's labels.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>

#include "gui/common/QtTranslation.h"

namespace lir::gui {
namespace {

TEST(QtTranslation, StandardButtonsAndTheFileDialogSpeakRussian) {
  const TQtTranslation russian;
  ASSERT_TRUE(russian.loaded()) << "the Qt translations package is missing";
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
  EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Сохранить"));

  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
  ASSERT_NE(fileName, nullptr);
  EXPECT_EQ(fileName->text().remove(u'&'), QStringLiteral("Имя файла:"));
}

TEST(QtTranslation, GoingAwayPutsQtsOwnTextsBack) {
  { const TQtTranslation russian; }
  QDialogButtonBox buttons(QDialogButtonBox::Cancel);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace lir::gui
