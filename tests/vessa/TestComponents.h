#pragma once

// Small classes that the localiser tests build forms from, where the framework's controls
// have nothing to offer: a form whose handlers log translations, a grid with a collection
// and string lists, a component with a broken nested object, and a probe that logs the order
// in which its texts and its font change.

#include <string>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/StringList.h"
#include "platform/controls/Form.h"
#include "platform/graphics/Font.h"
#include "vessa/Vessa.h"

namespace vessa::vessa_test {

// What happened, in order: "Form1 before russian", "Probe1.Caption", ...
std::vector<std::string>& EventLog();

// A form whose published handlers log BeforeTrans and AfterTrans with the form's name.
class TTestForm : public TForm {
  VESSA_PUBLISHED_CLASS(TTestForm, TForm)

 public:
  using TForm::TForm;

  void VessaBeforeTrans(std::string NewLang);
  void VessaAfterTrans(std::string NewLang);
};

class TTestColumn : public TCollectionItem {
  VESSA_PUBLISHED_CLASS(TTestColumn, TCollectionItem)

 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }

 private:
  std::string FCaption;
};

// Columns (a collection), Lines and ITEMS (string lists under names that StrListNames holds,
// in another letter case for ITEMS) and Names (a string list under a name that it lacks).
class TTestGrid : public TComponent {
  VESSA_PUBLISHED_CLASS(TTestGrid, TComponent)

 public:
  using TComponent::TComponent;

  TCollection* Columns() const { return &FColumns; }
  TStrings* Lines() const { return &FLines; }
  TStrings* UpperItems() const { return &FUpperItems; }
  TStrings* Names() const { return &FNames; }

 private:
  mutable TCollection FColumns{CollectionItemClass<TTestColumn>()};
  mutable TStringList FLines;
  mutable TStringList FUpperItems;
  mutable TStringList FNames;
};

// A nested object whose Caption setter refuses texts that begin with "!".
class TTestInner : public TPersistent {
  VESSA_PUBLISHED_CLASS(TTestInner, TPersistent)

 public:
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint) { FHint = std::move(hint); }

 private:
  std::string FCaption;
  std::string FHint;
};

// In name order: Broken (a nested object whose getter raises), Caption, Inner (a nested
// object), Text.
class TTestBroken : public TComponent {
  VESSA_PUBLISHED_CLASS(TTestBroken, TComponent)

 public:
  using TComponent::TComponent;

  TTestInner* Broken() const;
  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption) { FCaption = std::move(caption); }
  TTestInner* Inner() const { return &FInner; }
  const std::string& Text() const { return FText; }
  void SetText(std::string text) { FText = std::move(text); }

 private:
  std::string FCaption;
  mutable TTestInner FInner;
  std::string FText;
};

// Logs "<Name>.Caption", "<Name>.Font" and "<Name>.Hint" as they change.
class TTestProbe : public TComponent {
  VESSA_PUBLISHED_CLASS(TTestProbe, TComponent)

 public:
  explicit TTestProbe(TComponent* owner);

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string caption);
  TFont* Font() const { return &FFont; }
  const std::string& Hint() const { return FHint; }
  void SetHint(std::string hint);

 private:
  std::string FCaption;
  mutable TFont FFont;
  std::string FHint;
};

// A localiser that counts how many of its kind were destroyed.
class TCountedVessa : public TVessa {
  VESSA_CLASS(TCountedVessa, TVessa)

 public:
  using TVessa::TVessa;
  ~TCountedVessa() override { ++Destroyed; }

  static inline int Destroyed = 0;
};

// Registers the test classes with the class registry; harmless to call again.
void RegisterTestComponents();

}  // namespace vessa::vessa_test
