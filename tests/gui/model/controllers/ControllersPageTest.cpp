// The controllers page edits the project's name, numbers and option word in
// place, asks before options take content with them, and enables its boxes for
// the first controller's model.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeView>

#include <memory>

#include "core/model/controllers/LIRModels.h"
#include "gui/common/ScriptedMessagePresenter.h"
#include "gui/model/controllers/ControllersPage.h"
#include "tests/gui/support/Screenshots.h"

namespace lir::gui {
namespace {

// Every model made here has the same id and description, so the models differ only in their flag
// word.
std::unique_ptr<TLIRModel> makeModel(std::uint32_t flags) {
  TLIRModelData data;
  data.Flags = flags;
  data.InternalID = 3;
  data.Description = "Тестовая модель";
  return std::make_unique<TLIRModel>(data);
}

// Reports special phases as present until DeleteSpecialPhases runs, and counts those calls. This
// lets a test tell whether the page deleted the phases after its question.
class SpecialPhaseContent : public TNoOptionContent {
 public:
  bool SpecialPhasesExist() const override { return exist; }
  void DeleteSpecialPhases() override {
    exist = false;
    ++deleted;
  }
  bool exist = true;
  int deleted = 0;
};

class ControllersPageTest : public testing::Test {
 protected:
  // The counters are connected before any setProject, so every signal the page raises is seen.
  void SetUp() override {
    QObject::connect(&page, &TControllersPage::modified, [this] { ++modifiedCount; });
    QObject::connect(&page, &TControllersPage::pagesChanged, [this] { ++pagesCount; });
    QObject::connect(&page, &TControllersPage::titleChanged, [this] { ++titleCount; });
  }

  template <typename T>
  T* child(const char* name) {
    T* found = page.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QCheckBox* box(const char* name) { return child<QCheckBox>(name); }

  // Members are built in declaration order. The presenter and its scope therefore exist before the
  // page and outlive it. Any error the presenter reports, such as a question with no answer
  // queued, becomes a test failure.
  TScriptedMessagePresenter presenter{[](const QString& error) { ADD_FAILURE() << error.toStdString(); }};
  TMessagePresenterScope scope{presenter};
  // The 7 given here is the all-red time the first test expects in intAllRedTime.
  TProject project{7};
  TControllersPage page;
  int modifiedCount = 0;
  int pagesCount = 0;
  int titleCount = 0;
};

// One name for each of the eleven option boxes. The first test walks all of them.
const char* const kOptionBoxes[] = {"cbSmartSO",     "cbQuickStart",    "cbCalcTProm",  "cbSeasonTimeOff",
                                    "cbSpecPhases",  "cbLampsHeating",  "cbExpandYearPlan", "cbAdaptive",
                                    "cbLedLight",    "cbOffFilterASSUD", "cbSaveBittDU"};

TEST_F(ControllersPageTest, AFreshProjectShowsTheResetState) {
  project.Name = "Ленина — Мира";
  project.SystemNumber = 2;
  // Loading a project raises no modified signal. Of the option boxes, only cbSeasonTimeOff starts
  // checked.
  page.setProject(project);
  EXPECT_EQ(modifiedCount, 0);

  for (const char* name : kOptionBoxes) {
    SCOPED_TRACE(name);
    EXPECT_EQ(box(name)->isChecked(), QLatin1String(name) == QLatin1String("cbSeasonTimeOff"));
    EXPECT_TRUE(box(name)->isEnabled());  // no controller yet
  }
  EXPECT_EQ(box("cbSmartSO")->text(), QStringLiteral("\"Умные\" светофоры"));
  EXPECT_EQ(box("cbLampsHeating")->text(), QStringLiteral("Все светофоры — ламповые"));
  EXPECT_EQ(child<QGroupBox>("gbTrafficObject")->title(), QStringLiteral("Светофорный объект"));
  EXPECT_EQ(child<QGroupBox>("gbASUDD")->title(), QStringLiteral("АСУДД"));

  auto* systems = child<QComboBox>("cbbASUDDSystem");
  ASSERT_EQ(systems->count(), 2);
  EXPECT_EQ(systems->currentIndex(), 0);
  EXPECT_EQ(systems->itemText(0), QStringLiteral("Велмира АСУДД-ВМ"));
  EXPECT_EQ(systems->itemText(1), QStringLiteral("АСС-УД (Омск)"));
  EXPECT_EQ(child<QSpinBox>("intSystemID")->value(), 2);
  EXPECT_EQ(child<QSpinBox>("intAllRedTime")->value(), 7);
  EXPECT_EQ(child<QLineEdit>("edtProjectName")->text(), QStringLiteral("Ленина — Мира"));
  EXPECT_NE(child<QTreeView>("vtControllers"), nullptr);

  page.resize(760, 460);
  test::saveScreenshot(page, QStringLiteral("controllers-page"));
}

TEST_F(ControllersPageTest, EveryClickSetsItsMemberAndMarksTheProjectModified) {
  // Each row pairs a box with its option bit and says whether toggling it also raises
  // pagesChanged.
  struct Row {
    const char* name;
    TProjectOption option;
    bool changesPages;
  };
  const Row rows[] = {
      {"cbSmartSO", poSmartSO, true},           {"cbQuickStart", poQuickStart, false},
      {"cbSeasonTimeOff", poSeasonTimeOff, false}, {"cbOffFilterASSUD", poOffFilterASUDD, false},
      {"cbSaveBittDU", poSaveBitDU, false},     {"cbLampsHeating", poLampsHeating, false},
      {"cbLedLight", poLedLight, true},         {"cbAdaptive", poAdaptive, true},
      {"cbCalcTProm", poCalcTProm, false},      {"cbSpecPhases", poSpecPhases, true},
      {"cbExpandYearPlan", poExpandYearPlan, true},
  };
  page.setProject(project);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TProjectOptions before = project.Options;
    const int modifiedBefore = modifiedCount;
    const int pagesBefore = pagesCount;
    box(row.name)->click();
    // The first click flips exactly that one bit, and the second restores the word. Each click
    // counts as a modification.
    EXPECT_EQ(project.Options, before ^ row.option);
    EXPECT_EQ(box(row.name)->isChecked(), project.HasOption(row.option));
    box(row.name)->click();
    EXPECT_EQ(project.Options, before);
    EXPECT_EQ(modifiedCount, modifiedBefore + 2);
    EXPECT_EQ(pagesCount, pagesBefore + (row.changesPages ? 2 : 0));
  }
}

TEST_F(ControllersPageTest, NameNumbersAndSystemEditTheProject) {
  page.setProject(project);
  auto* name = child<QLineEdit>("edtProjectName");
  name->selectAll();
  // Inserting 300 characters leaves 256 in the project name. Likewise, 300 in the all-red spin
  // becomes 255 both in the project and in the signal.
  name->insert(QString(300, QChar(u'Ж')));
  EXPECT_EQ(QString::fromStdString(project.Name), QString(256, QChar(u'Ж')));
  EXPECT_GE(titleCount, 1);

  int allRed = 0;
  QObject::connect(&page, &TControllersPage::allRedTimeChanged, [&](int seconds) { allRed = seconds; });
  child<QSpinBox>("intAllRedTime")->setValue(300);
  EXPECT_EQ(project.AllRedTime(), 255);
  EXPECT_EQ(allRed, 255);
  child<QSpinBox>("intSystemID")->setValue(2);
  EXPECT_EQ(project.SystemNumber, 2);

  auto* systems = child<QComboBox>("cbbASUDDSystem");
  // setCurrentIndex alone does not emit activated, because Qt raises that only for user choices.
  // The test emits it by hand to reach the page's handler.
  systems->setCurrentIndex(1);
  emit systems->activated(1);
  EXPECT_TRUE(project.HasOption(poAssUdSystem));
  systems->setCurrentIndex(0);
  emit systems->activated(0);
  EXPECT_FALSE(project.HasOption(poAssUdSystem));
  EXPECT_GE(modifiedCount, 5);

  // Showing another project is no edit.
  TProject other;
  const int before = modifiedCount;
  // Showing another project reloads the fields, here the new project's default name, without
  // counting an edit.
  page.setProject(other);
  EXPECT_EQ(modifiedCount, before);
  EXPECT_EQ(name->text(), QStringLiteral("Новый перекресток"));
}

TEST_F(ControllersPageTest, BoxesFollowTheModelWhenItChanges) {
  // The bare model has no flags. The rich model has several, including the АСС-УД flag that hides
  // the other system.
  const auto bare = makeModel(0);
  const auto rich = makeModel(mfSeasonTimeSwitchOff | mfUniversalTransitions | mfSpecialPhases |
                              mfExtendedYearPlan | mfPwmLampHeating | mfAdaptiveControl | mfAssUdSystem);
  project.AddController(*bare);
  page.setProject(project);

  // The bare model: only the checked season-time box stays clickable, and no
  // management settings show.
  EXPECT_TRUE(box("cbSeasonTimeOff")->isEnabled());
  for (const char* name : {"cbCalcTProm", "cbSpecPhases", "cbExpandYearPlan", "cbLampsHeating", "cbAdaptive"})
    EXPECT_FALSE(box(name)->isEnabled()) << name;
  EXPECT_TRUE(box("cbSmartSO")->isEnabled());
  EXPECT_TRUE(child<QComboBox>("cbbASUDDSystem")->isHidden());
  EXPECT_TRUE(child<QSpinBox>("intSystemID")->isHidden());
  // Once unticked on the bare model, the season-time box becomes disabled, so it cannot be ticked
  // again.
  box("cbSeasonTimeOff")->click();
  EXPECT_FALSE(box("cbSeasonTimeOff")->isEnabled());

  page.setCurrentModel(rich.get());
  for (const char* name : {"cbSeasonTimeOff", "cbCalcTProm", "cbLampsHeating", "cbAdaptive"})
    EXPECT_TRUE(box(name)->isEnabled()) << name;
  // With the rich model, the special-phase and year-plan boxes stay disabled until cbCalcTProm is
  // ticked.
  EXPECT_FALSE(box("cbSpecPhases")->isEnabled());
  EXPECT_FALSE(box("cbExpandYearPlan")->isEnabled());
  // The model runs АСС-УД only: the box offers it alone and the word follows.
  auto* systems = child<QComboBox>("cbbASUDDSystem");
  EXPECT_FALSE(systems->isHidden());
  ASSERT_EQ(systems->count(), 1);
  EXPECT_EQ(systems->currentText(), QStringLiteral("АСС-УД (Омск)"));
  EXPECT_TRUE(project.HasOption(poAssUdSystem));

  box("cbCalcTProm")->click();
  EXPECT_TRUE(box("cbSpecPhases")->isEnabled());
  EXPECT_TRUE(box("cbExpandYearPlan")->isEnabled());
  box("cbSpecPhases")->click();
  EXPECT_TRUE(project.HasOption(poSpecPhases));

  // Back on the bare model, special phases that do not exist go with it.
  page.setCurrentModel(bare.get());
  EXPECT_FALSE(project.HasOption(poSpecPhases));
  EXPECT_FALSE(box("cbSpecPhases")->isChecked());
  EXPECT_TRUE(box("cbCalcTProm")->isEnabled());  // still checked
}

TEST_F(ControllersPageTest, SwitchingSpecialPhasesOffAsksBeforeDeletingThem) {
  SpecialPhaseContent content;
  // The content reports special phases as present, so unticking the box puts a Yes/No question
  // first.
  page.setOptionContent(&content);
  project.Options = poSeasonTimeOff | poCalcTProm | poSpecPhases;
  page.setProject(project);
  auto* special = box("cbSpecPhases");

  // Answers are queued before the click that asks. After No, the box, the option and the phases
  // all stay as they were.
  presenter.answer(TMessageAnswer::No);
  special->click();
  EXPECT_TRUE(special->isChecked());
  EXPECT_TRUE(project.HasOption(poSpecPhases));
  EXPECT_EQ(content.deleted, 0);

  presenter.answer(TMessageAnswer::Yes);
  special->click();
  EXPECT_FALSE(special->isChecked());
  EXPECT_FALSE(project.HasOption(poSpecPhases));
  EXPECT_EQ(content.deleted, 1);

  ASSERT_EQ(presenter.shown().size(), 2u);
  EXPECT_EQ(presenter.shown()[0].kind, TMessageKind::QuestionYesNo);
  EXPECT_EQ(presenter.shown()[0].text, QStringLiteral("В проекте имеются спецфазы. Удалить их?"));
  EXPECT_EQ(modifiedCount, 2);
}

}  // namespace
}  // namespace lir::gui
