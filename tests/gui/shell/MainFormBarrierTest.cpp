// An operation of a page that fails through the window's own actions ends in
// the error box with the core's text; the project stays as it was and the
// window goes on working.
#include <QAction>
#include <QStackedWidget>

#include "core/model/Project.h"
#include "gui/common/EditorPage.h"
#include "gui/shell/MainActions.h"
#include "tests/gui/support/MainFormFixture.h"

namespace lir::gui::test {
namespace {

// A page whose add asks the core for something it refuses.
class TRefusingPage : public TEditorPage {
 public:
  explicit TRefusingPage(TPageHost& host) : TEditorPage(TNavigationPage::OutputBlocks, host) {}

  void refresh() override {}
  bool canAdd() const override { return true; }
  bool canDelete() const override { return true; }
  void addItem() override { project().Pra().SetChannelsPerBlock(0); }
  void deleteItem() override { ++deletions; }

  int deletions = 0;
};

using MainFormBarrier = MainFormFixture;

TEST_F(MainFormBarrier, AnActionWhoseCoreCallThrowsShowsTheErrorAndTheWindowGoesOn) {
  showForm();
  form->chooseModel(*models.FindModelByInternalID(18));
  auto* page = new TRefusingPage(*form);
  form->pages()->addWidget(page);
  form->pages()->setCurrentWidget(page);
  form->selectionChanged(page);  // the add and delete actions follow the page
  const int channels = form->project().Pra().ChannelsPerBlock();
  const TMainActions& actions = form->mainActions();
  ASSERT_TRUE(actions.actPlus->isEnabled());

  actions.actPlus->trigger();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].kind, TMessageKind::Error);
  EXPECT_EQ(boxes.shown()[0].text, QStringLiteral("output blocks need 1 to 32 channels."));
  EXPECT_EQ(form->project().Pra().ChannelsPerBlock(), channels);
  EXPECT_FALSE(form->isModified());

  actions.actMinus->trigger();
  EXPECT_EQ(page->deletions, 1);
  EXPECT_EQ(boxes.shown().size(), 1u);
}

}  // namespace
}  // namespace lir::gui::test
