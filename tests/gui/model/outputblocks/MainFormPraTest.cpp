// The output-block page inside the window: a family-9 project reaches it through
// its button, and the window's add and delete actions act on its blocks.
#include <QAction>
#include <QTableView>

#include <cstdlib>
#include <optional>
#include <string>

#include "core/model/controllers/LIRModels.h"
#include "gui/model/outputblocks/PraFrame.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

class MainFormPra : public MainFormFixture {
 protected:
  // The page reads the user's cities from this program's settings file: keep
  // it inside the test's folder.
  void SetUp() override {
    MainFormFixture::SetUp();
    if (HasFatalFailure()) return;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) savedConfigHome = old;
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  }
  void TearDown() override {
    MainFormFixture::TearDown();
    if (savedConfigHome) {
      qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*savedConfigHome));
    } else {
      qunsetenv("XDG_CONFIG_HOME");
    }
  }

  std::optional<std::string> savedConfigHome;
};

TEST_F(MainFormPra, TheWindowsAddAndDeleteActOnTheBlocksOfTheOutputBlockPage) {
  showForm();
  TLIRModel* model = models.FindModelByInternalID(16);
  ASSERT_NE(model, nullptr);
  form->chooseModel(*model);
  form->showPage(TNavigationPage::OutputBlocks);
  auto* page = dynamic_cast<TPRAFrame*>(form->currentEditorPage());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->blocksView()->model()->columnCount(), kLOVChannelsPerBlock);
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled()) << "the only block stays";

  ASSERT_TRUE(form->mainActions().actPlus->isEnabled());
  form->mainActions().actPlus->trigger();
  EXPECT_EQ(form->project().Pra().BlockCount(), 2);
  EXPECT_EQ(page->blocksView()->model()->rowCount(), 2);
  EXPECT_TRUE(form->isModified());

  ASSERT_TRUE(form->mainActions().actMinus->isEnabled());
  form->mainActions().actMinus->trigger();
  EXPECT_EQ(form->project().Pra().BlockCount(), 1);
  EXPECT_FALSE(form->mainActions().actMinus->isEnabled());
  form->setModified(false);
}

}  // namespace
}  // namespace lir::gui::test
