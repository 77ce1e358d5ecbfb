/*
 * Tests parent links between controls on a form that holds a panel, which holds a label, with no
 * framework started. The tests cover font and colour inheritance down the parent chain, the rules
 * on parent cycles and on freeing a parent, and the change messages an attached headless backend
 * receives. The fixture's TComponentPtr owns the form, and the form owns the panel and label,
 * while the constructor sets up parenting separately from ownership.
 */
#include <gtest/gtest.h>

#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/controls/Button.h"
#include "platform/controls/Control.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"

namespace vessa {
namespace {

class ControlTest : public ::testing::Test {
 protected:
  ControlTest() {
    Panel->SetParent(Form.get());
    Label->SetParent(Panel);
  }

  TComponentPtr<TForm> Form{new TForm(nullptr)};
  TPanel* Panel = new TPanel(Form.get());
  TLabel* Label = new TLabel(Form.get());
};

TEST_F(ControlTest, ParentFontFollowsUntilTheControlChangesItsOwn) {
  Form->Font()->SetName("Tahoma");
  EXPECT_EQ(Label->Font()->Name(), "Tahoma");  // through the panel
  EXPECT_TRUE(Label->ParentFont());

  // Changing any attribute of the label's own font turns ParentFont off, so later changes to the
  // form's font stop at the panel.
  Label->Font()->SetSize(12);
  EXPECT_FALSE(Label->ParentFont());
  Form->Font()->SetName("Arial");
  EXPECT_EQ(Panel->Font()->Name(), "Arial");
  EXPECT_EQ(Label->Font()->Name(), "Tahoma");

  Label->SetParentFont(true);
  EXPECT_EQ(Label->Font()->Name(), "Arial");
  // Following the parent again replaces the label's size 12 with the size inherited from the
  // panel.
  EXPECT_EQ(Label->Font()->Size(), 8);
}

TEST_F(ControlTest, ParentColorFollowsTheParent) {
  Panel->SetParentColor(true);
  Form->SetColor(clAppWorkSpace);
  EXPECT_EQ(Panel->Color(), clAppWorkSpace);
  // The label follows its parent's colour even though SetParentColor was never called on it.
  EXPECT_EQ(Label->Color(), clAppWorkSpace);  // labels take their parent's colour
  Panel->SetColor(clNavy);
  EXPECT_FALSE(Panel->ParentColor());
  EXPECT_EQ(Label->Color(), clNavy);
}

TEST_F(ControlTest, ParentsHoldButDoNotOwnTheirChildren) {
  EXPECT_THROW(Panel->SetParent(Panel), EInvalidOperation);
  auto* inner = new TPanel(Form.get());
  inner->SetParent(Panel);
  EXPECT_THROW(Panel->SetParent(inner), EInvalidOperation);
  EXPECT_THROW(Label->SetParentComponent(Label), EInvalidOperation);

  // Freeing the panel detaches its children without freeing them. The form still owns the label
  // and the inner panel, so it keeps 2 components but no parented controls.
  Panel->Free();
  EXPECT_EQ(Label->Parent(), nullptr);
  EXPECT_EQ(inner->Parent(), nullptr);
  EXPECT_EQ(Form->ControlCount(), 0);
  EXPECT_EQ(Form->ComponentCount(), 2);
}

TEST_F(ControlTest, EveryChangeReachesTheBackend) {
  THeadlessBackend backend;
  AttachBackend(&backend);
  const auto last = [&] { return backend.Changes().back().Change; };
  Label->SetCaption("Language");
  EXPECT_EQ(last(), TChange::Caption);
  Label->SetBounds(1, 2, 3, 4);
  EXPECT_EQ(last(), TChange::Bounds);
  Form->Font()->SetSize(10);
  EXPECT_EQ(last(), TChange::Font);
  // The form's font change reaches the label through the panel, so the last message concerns the
  // label, which has no name.
  EXPECT_EQ(backend.Changes().back().Name, "");  // the label, following through the panel
  EXPECT_EQ(backend.Changes().back().Component, Label);
  backend.ClearChanges();
  Label->SetCaption("Language");
  EXPECT_TRUE(backend.Changes().empty());  // no change, no message
  // Detaches the backend before this local object is destroyed at the end of the test.
  AttachBackend(nullptr);
}

}  // namespace
}  // namespace vessa
