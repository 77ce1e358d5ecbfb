/*
 * Gives the localiser tests their published handlers and properties, a shared event log and class
 * registration. The VESSA_PUBLISHED tables list what the localiser may bind or translate by name:
 * the form's two handler methods, and each component's texts and nested objects. The handlers, the
 * probe's setters and its font's change callback all append "<Name> ..." entries to one log, so a
 * test can read the order of events. RegisterTestComponents makes the classes available by name
 * before a form text that names them is read.
 */
#include "tests/vessa/TestComponents.h"

#include "platform/classes/ClassRegistry.h"

namespace vessa::vessa_test {

// One log shared by every test, built on first use; tests clear it themselves when they need a
// fresh start.
std::vector<std::string>& EventLog() {
  static std::vector<std::string> log;
  return log;
}

// clang-format off
VESSA_PUBLISHED(TTestForm,
  Method("VessaBeforeTrans", &Self::VessaBeforeTrans),
  Method("VessaAfterTrans", &Self::VessaAfterTrans))

VESSA_PUBLISHED(TTestColumn,
  Property("Caption", &Self::Caption, &Self::SetCaption))

VESSA_PUBLISHED(TTestGrid,
  Property("Columns", &Self::Columns),
  Property("Lines", &Self::Lines),
  Property("ITEMS", &Self::UpperItems),
  Property("Names", &Self::Names))

VESSA_PUBLISHED(TTestInner,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Hint", &Self::Hint, &Self::SetHint))

VESSA_PUBLISHED(TTestBroken,
  Property("Broken", &Self::Broken),
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Inner", &Self::Inner),
  Property("Text", &Self::Text, &Self::SetText))

VESSA_PUBLISHED(TTestProbe,
  Property("Caption", &Self::Caption, &Self::SetCaption),
  Property("Font", &Self::Font),
  Property("Hint", &Self::Hint, &Self::SetHint))
// clang-format on

void TTestForm::VessaBeforeTrans(std::string NewLang) {
  EventLog().push_back(Name() + " before " + NewLang);
}

void TTestForm::VessaAfterTrans(std::string NewLang) {
  EventLog().push_back(Name() + " after " + NewLang);
}

void TTestInner::SetCaption(std::string caption) {
  // The check comes before the assignment, so a refused caption leaves the old one in place.
  if (caption.starts_with("!")) throw Exception("Refused caption");
  FCaption = std::move(caption);
}

// Raises on every call, so any walk that reads Broken fails at this property.
TTestInner* TTestBroken::Broken() const { throw Exception("Broken getter"); }

TTestProbe::TTestProbe(TComponent* owner) : TComponent(owner) {
  // The lambda holds this, so it must not outlive the probe; the font is a member, so it does not.
  FFont.SetOnChange([this] { EventLog().push_back(Name() + ".Font"); });
}

void TTestProbe::SetCaption(std::string caption) {
  FCaption = std::move(caption);
  EventLog().push_back(Name() + ".Caption");
}

void TTestProbe::SetHint(std::string hint) {
  FHint = std::move(hint);
  EventLog().push_back(Name() + ".Hint");
}

void RegisterTestComponents() {
  RegisterComponentClasses<TTestForm, TTestGrid, TTestBroken, TTestProbe, TCountedVessa>();
}

}  // namespace vessa::vessa_test
