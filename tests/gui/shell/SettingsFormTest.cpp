// The settings dialog shows the two folder choices, lets a fixed folder be typed
// or picked, and stores the choices only when saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <functional>

#include "gui/shell/SettingsForm.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui {
namespace {

// Looks up a named child widget of type T; when none is found it records a non-fatal failure
// carrying the name and returns null, so the report says which object name was missing.
template <typename T>
T* child(const QWidget& form, const char* name) {
  T* found = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(found, nullptr) << name;
  return found;
}

// The file folder is fixed and the scheme folder follows the last scheme, yet both hold a Cyrillic
// path, so a test can check that a stored path is shown only for a fixed choice and that non-Latin
// text comes through intact.
TAppSettings fixedFolders() {
  TAppSettings settings;
  settings.DefLastFileDir = false;
  settings.FileDir = "/home/user/Проекты";
  settings.DefLastSchemeDir = true;
  settings.SchemeDir = "/opt/lir/Шаблоны перекрестков";
  return settings;
}

TEST(SettingsForm, ShowsEachGroupsChoiceAndEnablesThePathOnlyForAFixedFolder) {
  TSettingsFrm form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Настройки"));
  EXPECT_EQ(child<QGroupBox>(form, "grpFileDir")->title(),
            QStringLiteral("Директория по умолчанию для сохранения проектов"));
  EXPECT_EQ(child<QGroupBox>(form, "grpSchemeDir")->title(),
            QStringLiteral("Директория по умолчанию со схемами перекрестков"));
  EXPECT_EQ(child<QRadioButton>(form, "rbSchemeDirLast")->text(),
            QStringLiteral("Брать из последней загруженной схемы"));
  // Until showSettings runs, the radio buttons and editors show the form's own initial state, not
  // these settings.
  form.showSettings(fixedFolders());

  EXPECT_TRUE(child<QRadioButton>(form, "rbFileDirFixed")->isChecked());
  EXPECT_EQ(child<QLineEdit>(form, "edtFileDir")->text(), QStringLiteral("/home/user/Проекты"));
  EXPECT_TRUE(child<QLineEdit>(form, "edtFileDir")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(form, "btnFileDir")->isEnabled());
  // Following the last scheme shows no path, even though one is stored.
  EXPECT_TRUE(child<QRadioButton>(form, "rbSchemeDirLast")->isChecked());
  // The stored scheme path is not copied into the editor while the last-scheme choice is checked,
  // so the field stays empty.
  EXPECT_TRUE(child<QLineEdit>(form, "edtSchemeDir")->text().isEmpty());
  EXPECT_FALSE(child<QLineEdit>(form, "edtSchemeDir")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(form, "btnSchemeDir")->isEnabled());

  // click() goes through the same signals as a user's click, which is what switches the path
  // editor and browse button on or off.
  child<QRadioButton>(form, "rbSchemeDirFixed")->click();
  EXPECT_TRUE(child<QLineEdit>(form, "edtSchemeDir")->isEnabled());
  EXPECT_TRUE(child<QPushButton>(form, "btnSchemeDir")->isEnabled());
  child<QRadioButton>(form, "rbFileDirLast")->click();
  EXPECT_FALSE(child<QLineEdit>(form, "edtFileDir")->isEnabled());
  EXPECT_FALSE(child<QPushButton>(form, "btnFileDir")->isEnabled());

  // Sizing to sizeHint makes the screenshot's size independent of the default widget size.
  form.resize(form.sizeHint());
  test::saveScreenshot(form, QStringLiteral("settings-form"));
}

TEST(SettingsForm, PickerStartsAtTheTypedFolderAndCancelKeepsTheText) {
  QStringList startedAt;
  QString nextPick = QStringLiteral("/srv/projects");
  // This picker replaces the folder dialog: it gets the dialog parent and the folder to start
  // from, and an empty result counts as a cancel. First click: it starts at "/home/user/Проекты"
  // and returns "/srv/projects". Second click: it starts at "/srv/projects" and returns "", so the
  // text stays.
  TSettingsFrm form(nullptr, [&](QWidget* parent, const QString& start) {
    EXPECT_EQ(parent, &form);
    startedAt.append(start);
    return nextPick;
  });
  form.showSettings(fixedFolders());
  auto* folder = child<QLineEdit>(form, "edtFileDir");

  child<QPushButton>(form, "btnFileDir")->click();
  EXPECT_EQ(folder->text(), QStringLiteral("/srv/projects"));
  nextPick.clear();  // cancelled
  child<QPushButton>(form, "btnFileDir")->click();
  EXPECT_EQ(folder->text(), QStringLiteral("/srv/projects"));
  EXPECT_EQ(startedAt, QStringList({QStringLiteral("/home/user/Проекты"), QStringLiteral("/srv/projects")}));
}

// Runs TSettingsFrm::edit and lets drive work the dialog from inside its loop.
bool editWith(TAppSettings& settings, const std::function<void(TSettingsFrm&)>& drive) {
  // edit() blocks in the dialog's modal loop; a zero-interval single-shot timer fires only once
  // that loop is processing events, when the form is the active modal widget.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (auto* form = qobject_cast<TSettingsFrm*>(QApplication::activeModalWidget())) {
      drive(*form);
    } else if (QWidget* modal = QApplication::activeModalWidget()) {
      modal->close();
    }
  });
  timer.start(0);
  // Every browse click made by drive gets "/picked" from this picker.
  return TSettingsFrm::edit(settings, nullptr, [](QWidget*, const QString&) {
    return QStringLiteral("/picked");
  });
}

TEST(SettingsForm, SaveStoresTheChoicesAndAPathOnlyForAFixedFolder) {
  TAppSettings settings = fixedFolders();
  const bool saved = editWith(settings, [](TSettingsFrm& form) {
    child<QRadioButton>(form, "rbFileDirLast")->click();
    child<QRadioButton>(form, "rbSchemeDirFixed")->click();
    // With the picker from editWith, this click sets the scheme path to "/picked", which the saved
    // settings must then hold.
    child<QPushButton>(form, "btnSchemeDir")->click();
    child<QSpinBox>(form, "seUndoLimit")->setValue(25);
    child<QPushButton>(form, "btnSave")->click();
  });
  EXPECT_TRUE(saved);
  EXPECT_EQ(settings.UndoLimit, 25);
  EXPECT_TRUE(settings.DefLastFileDir);
  // The folder now follows the last file; the stored one is left as it was.
  EXPECT_EQ(settings.FileDir, "/home/user/Проекты");
  EXPECT_FALSE(settings.DefLastSchemeDir);
  EXPECT_EQ(settings.SchemeDir, "/picked");
}

TEST(SettingsForm, CancelChangesNothing) {
  TAppSettings settings = fixedFolders();
  const bool saved = editWith(settings, [](TSettingsFrm& form) {
    child<QRadioButton>(form, "rbSchemeDirFixed")->click();
    child<QLineEdit>(form, "edtFileDir")->setText(QStringLiteral("/elsewhere"));
    // Both the radio change and the typed path exist only in the form; Cancel must leave the
    // referenced settings untouched.
    child<QPushButton>(form, "btnCancel")->click();
  });
  EXPECT_FALSE(saved);
  // A fresh copy gives the expected values, because settings was passed by reference and could
  // have been changed.
  const TAppSettings before = fixedFolders();
  EXPECT_EQ(settings.DefLastFileDir, before.DefLastFileDir);
  EXPECT_EQ(settings.FileDir, before.FileDir);
  EXPECT_EQ(settings.DefLastSchemeDir, before.DefLastSchemeDir);
  EXPECT_EQ(settings.SchemeDir, before.SchemeDir);
}

TEST(SettingsForm, FolderPickerIsTitledAndPicksFoldersOnly) {
  // The dialog is reached through ->, so the caller holds the returned pointer; the checks only
  // read the dialog's configuration.
  const auto dialog = TSettingsFrm::makeFolderDialog(nullptr, QDir::tempPath());
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Выбор директории"));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
  EXPECT_TRUE(dialog->testOption(QFileDialog::ShowDirsOnly));
  EXPECT_EQ(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Выберите нужную папку:"));
  // Canonical paths are compared so that a symbolic link in the temp path does not make the same
  // folder look different.
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
}

}  // namespace
}  // namespace lir::gui
