#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/classes/Component.h"

namespace vessa {
namespace {

// What the test components saw, in order; Watched holds the live components that must be
// marked destroying whenever one of them is destroyed.
struct TLog {
  std::vector<std::string> Lines;
  std::set<const TComponent*> Watched;
};

// Logs removal notices with the removed component's published Caption, and on destruction
// whether it and every watched component still alive were marked destroying.
class TLogged : public TComponent {
  VESSA_PUBLISHED_CLASS(TLogged, TComponent)

 public:
  TLogged(TComponent* owner, TLog& log, std::string name) : TComponent(owner), FLog(log) {
    SetName(std::move(name));
    SetCaption("caption of " + Name());
  }
  ~TLogged() override {
    FLog.Watched.erase(this);
    bool othersMarked = true;
    for (const TComponent* other : FLog.Watched) othersMarked &= other->IsDestroying();
    FLog.Lines.push_back("destroy " + Name() + (IsDestroying() ? " destroying" : "") +
                         (othersMarked ? "" : " (others unmarked)"));
  }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }

  void BeforeDestruction() override {
    FLog.Lines.push_back("free " + Name() + (IsDestroying() ? " with owner" : " alone"));
  }

  void Notification(TComponent* component, TOperation operation) override {
    if (operation == TOperation::Remove) {
      // Read through reflection: the removed component must still be whole.
      const TPropInfo* caption = GetPropInfo(*component, "Caption");
      FLog.Lines.push_back(Name() + " told " + GetStrProp(*component, *caption));
    }
    TComponent::Notification(component, operation);
  }

 private:
  TLog& FLog;
  std::string FCaption;
};

}  // namespace

// clang-format off
VESSA_PUBLISHED(TLogged, Property("Caption", &Self::Caption, &Self::SetCaption))
// clang-format on

namespace {

TEST(ComponentTest, FreedComponentLeavesItsOwnerAfterEveryComponentIsToldWhileItIsWhole) {
  TLog log;
  auto* owner = new TLogged(nullptr, log, "Owner");
  auto* a = new TLogged(owner, log, "A");
  new TLogged(owner, log, "B");
  new TLogged(a, log, "Inner");
  a->Free();
  EXPECT_EQ(log.Lines, (std::vector<std::string>{
                           // Freed directly, A is not marked when its own destruction begins.
                           "free A alone",
                           "Owner told caption of A",
                           "A told caption of A",
                           "Inner told caption of A",
                           "B told caption of A",
                           // What A owns goes first, while A is whole.
                           "free Inner with owner",
                           "destroy Inner destroying",
                           "destroy A destroying",
                       }));
  ASSERT_EQ(owner->ComponentCount(), 1);
  EXPECT_EQ(owner->Components(0)->Name(), "B");
  EXPECT_EQ(owner->FindComponent("a"), nullptr);
  owner->Free();
}

TEST(ComponentTest, OwnerMarksAllItOwnsDestroyingBeforeFreeingThemLastFirst) {
  TLog log;
  auto* owner = new TLogged(nullptr, log, "Owner");
  auto* a = new TLogged(owner, log, "A");
  auto* inner = new TLogged(a, log, "Inner");
  auto* b = new TLogged(owner, log, "B");
  log.Watched = {owner, a, inner, b};
  owner->Free();
  // Components that go with their owner are not told of each other's removal.
  EXPECT_EQ(log.Lines, (std::vector<std::string>{
                           "free Owner alone",
                           "free B with owner",
                           "destroy B destroying",
                           "free A with owner",
                           "free Inner with owner",
                           "destroy Inner destroying",
                           "destroy A destroying",
                           "destroy Owner destroying",
                       }));
  EXPECT_TRUE(log.Watched.empty());
}

TEST(ComponentTest, AComponentThatOnlyPassesNoticesOnPassesThemToWhatItComesToOwn) {
  TLog log;
  TComponentPtr<TLogged> owner(new TLogged(nullptr, log, "Owner"));
  TComponent* plain = TComponent::Construct<TComponent>(owner.get());
  new TLogged(owner.get(), log, "B");
  new TLogged(plain, log, "Inner");
  auto* c = new TLogged(owner.get(), log, "C");
  log.Lines.clear();
  c->Free();
  std::erase_if(log.Lines,
                [](const std::string& line) { return !line.ends_with(" told caption of C"); });
  EXPECT_EQ(log.Lines,
            (std::vector<std::string>{"Owner told caption of C", "Inner told caption of C",
                                      "B told caption of C", "C told caption of C"}));
}

TEST(ComponentTest, NamesAreIdentifiersUniqueWithinTheOwner) {
  TLog log;
  TComponentPtr<TLogged> owner(new TLogged(nullptr, log, "Owner"));
  auto* a = new TLogged(owner.get(), log, "Button1");
  auto* b = new TLogged(owner.get(), log, "");
  EXPECT_THROW(b->SetName("BUTTON1"), EComponentError);
  EXPECT_THROW(b->SetName("1Button"), EComponentError);
  EXPECT_THROW(b->SetName("Button 2"), EComponentError);
  b->SetName("Button2");
  a->SetName("button1");  // its own name in another case
  EXPECT_EQ(owner->FindComponent("BUTTON2"), b);
}

TEST(ComponentTest, NamesAreFoundThroughRenamesMovesAndRemovals) {
  TLog log;
  TComponentPtr<TLogged> owner(new TLogged(nullptr, log, "Owner"));
  TComponentPtr<TLogged> other(new TLogged(nullptr, log, "Other"));
  auto* a = new TLogged(owner.get(), log, "Edit1");
  auto* b = new TLogged(owner.get(), log, "Edit2");
  a->SetName("Memo1");
  EXPECT_EQ(owner->FindComponent("edit1"), nullptr);
  EXPECT_EQ(owner->FindComponent("MEMO1"), a);
  b->SetName("");
  EXPECT_EQ(owner->FindComponent("Edit2"), nullptr);
  b->SetName("Edit1");  // a name given up is free again
  EXPECT_EQ(owner->FindComponent("Edit1"), b);

  // A component that moves takes its name along.
  other->InsertComponent(a);
  EXPECT_EQ(owner->FindComponent("Memo1"), nullptr);
  EXPECT_EQ(other->FindComponent("memo1"), a);
  b->SetName("Memo1");

  // An adopted component may bring a name the owner holds already: the first in the
  // owner's order is found, and the other once the first goes.
  other->InsertComponent(b);
  EXPECT_EQ(other->FindComponent("Memo1"), a);
  owner->InsertComponent(b);
  owner->InsertComponent(a);
  EXPECT_EQ(owner->FindComponent("memo1"), b);
  EXPECT_THROW(a->SetName("MEMO1"), EComponentError);
  b->Free();
  EXPECT_EQ(owner->FindComponent("Memo1"), a);
  a->SetName("Edit1");
  EXPECT_EQ(owner->FindComponent("Memo1"), nullptr);
  EXPECT_EQ(owner->FindComponent("Edit1"), a);
}

}  // namespace
}  // namespace vessa
