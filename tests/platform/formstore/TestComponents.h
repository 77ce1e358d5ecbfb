#pragma once

// Small components that form storage tests build forms from: nodes that nest, a form with
// fields and handlers, a label with a font, a list and binary data, a list with a
// collection, and a probe that records the component states its code sees.

#include <string>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/graphics/Font.h"

namespace vessa::formstore_test {

// A component that nests inside another node, as a control sits in its parent.
class TFsNode : public TComponent {
  VESSA_PUBLISHED_CLASS(TFsNode, TComponent)

 public:
  using TComponent::TComponent;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }

  TComponent* GetParentComponent() const override { return FParent; }
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) const override;
  void Notification(TComponent* component, TOperation operation) override;

  // Every insertion into the owner that this node was told of, in order.
  std::vector<const TComponent*> InsertsHeard;

 private:
  std::string FCaption;
  TFsNode* FParent = nullptr;
  std::vector<TFsNode*> FChildren;
};

class TFsMenu : public TFsNode {
  VESSA_CLASS(TFsMenu, TFsNode)

 public:
  using TFsNode::TFsNode;
};

class TFsPanel : public TFsNode {
  VESSA_CLASS(TFsPanel, TFsNode)

 public:
  using TFsNode::TFsNode;
};

class TFsLabel : public TFsNode {
  VESSA_PUBLISHED_CLASS(TFsLabel, TFsNode)

 public:
  explicit TFsLabel(TComponent* owner) : TFsNode(owner) {}

  TFont* Font() const { return &FFont; }
  TStrings* Items() const { return &FItems; }
  void SetItems(TStrings* items) { FItems.Assign(*items); }
  const TBytes& Data() const { return FData; }
  void SetData(TBytes data) { FData = std::move(data); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible) { FVisible = visible; }
  int Count() const { return FItems.Count(); }

 private:
  mutable TFont FFont;
  mutable TStringList FItems;
  TBytes FData;
  bool FVisible = true;
};

class TFsColumn : public TCollectionItem {
  VESSA_PUBLISHED_CLASS(TFsColumn, TCollectionItem)

 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }
  int Width() const { return FWidth; }
  void SetWidth(int width) { FWidth = width; }
  TFsMenu* Menu() const { return FMenu; }
  void SetMenu(TFsMenu* menu) { FMenu = menu; }

 private:
  std::string FCaption;
  int FWidth = 0;
  TFsMenu* FMenu = nullptr;
};

class TFsList : public TFsNode {
  VESSA_PUBLISHED_CLASS(TFsList, TFsNode)

 public:
  explicit TFsList(TComponent* owner) : TFsNode(owner) {}

  TCollection* Columns() const { return &FColumns; }

 private:
  mutable TCollection FColumns{CollectionItemClass<TFsColumn>()};
};

// A nested object whose setter may fail.
class TFsInner : public TPersistent {
  VESSA_PUBLISHED_CLASS(TFsInner, TPersistent)

 public:
  const std::string& Value() const { return FValue; }
  void SetValue(std::string value);

 private:
  std::string FValue;
};

// Records what its setter, its stored test and Loaded see; the value "bad" makes the setter
// raise "Bad value", FailStoredTest the stored test "Cannot save".
class TFsProbe : public TFsNode {
  VESSA_PUBLISHED_CLASS(TFsProbe, TFsNode)

 public:
  explicit TFsProbe(TComponent* owner) : TFsNode(owner) {}

  const std::string& Value() const { return FValue; }
  void SetValue(std::string value);
  bool IsValueStored() const;
  TFsInner* Inner() const { return &FInner; }
  void Loaded() override;

  bool SetterSawLoading = false;
  bool SetterSawRootLoading = false;
  bool StoredSawWriting = false;
  bool StoredSawRootWriting = false;
  int LoadedCalls = 0;
  bool FailStoredTest = false;

 private:
  std::string FValue;
  mutable TFsInner FInner;
};

// The root of the test forms.
class TFsForm : public TFsNode {
  VESSA_PUBLISHED_CLASS(TFsForm, TFsNode)

 public:
  explicit TFsForm(TComponent* owner = nullptr) : TFsNode(owner) {}

  TFont* Font() const { return &FFont; }
  TColor Color() const { return FColor; }
  void SetColor(TColor color) { FColor = color; }
  int Tag() const { return FTag; }
  void SetTag(int tag) { FTag = tag; }
  std::string Version() const { return "1"; }
  TFsMenu* Menu() const { return FMenu; }
  void SetMenu(TFsMenu* menu) { FMenu = menu; }
  const TNotifyEvent& OnClose() const { return FOnClose; }
  void SetOnClose(TNotifyEvent event) { FOnClose = std::move(event); }
  void Notification(TComponent* component, TOperation operation) override;

  void FormClose(TObject* /*sender*/) { ++Closes; }
  void Unfitting(TObject* /*sender*/, int /*value*/) {}

  TFsLabel* Label1 = nullptr;
  TFsPanel* Panel1 = nullptr;
  int Closes = 0;

 private:
  mutable TFont FFont;
  TColor FColor = clBtnFace;
  int FTag = 0;
  TFsMenu* FMenu = nullptr;
  TNotifyEvent FOnClose;
};

// Registers the test classes with the class registry; harmless to call again.
void RegisterTestComponents();

}  // namespace vessa::formstore_test
