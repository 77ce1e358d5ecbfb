/*
 * Loads a stored form into a live form for editing, edits it through reflection, and writes it
 * back. Load parses the text and builds the root, using a plain TForm when the stored class is not
 * a registered form. It marks the root designing and reads it, gathering handler names that have
 * no code into FKeptHandlers, keyed by component and property path. Write passes these names back
 * to the writer, along with the stored class name when the root stands in. DeleteComponent and
 * Close keep the kept handlers in step with the components that remain.
 */
#include "platform/designer/FormDesigner.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Strings.h"
#include "platform/classes/TypInfo.h"
#include "platform/formstore/FormReader.h"
#include "platform/formstore/FormWriter.h"
#include "platform/formstore/Parser.h"
#include "platform/runtime/Streams.h"

namespace vessa {

namespace {

std::string ReadTextFile(const std::string& fileName) {
  const std::vector<std::uint8_t> bytes = TFileStream(fileName, TFileMode::OpenRead).ReadToEnd();
  return std::string(bytes.begin(), bytes.end());
}

// The root for a stored form: the registered form class it names, or a plain form standing
// in for a class that this program does not have.
TComponentPtr<TForm> NewRoot(const std::string& storedClassName, bool& standsIn) {
  const TComponentClassEntry* entry = FindComponentClass(storedClassName);
  standsIn = entry == nullptr || !entry->Class->InheritsFrom(TForm::StaticClass());
  if (standsIn) return TComponentPtr<TForm>(new TForm(nullptr));
  return TComponentPtr<TForm>(static_cast<TForm*>(entry->Create(nullptr)));
}

std::string Describe(const TObject& object, std::string_view name) {
  return "property " + std::string(name) + " of " + object.ClassName();
}

const TPropInfo& FindProperty(const TObject& object, std::string_view name) {
  const TPropInfo* prop = GetPropInfo(object, name);
  if (prop == nullptr) throw EPropertyError("Unknown " + Describe(object, name));
  return *prop;
}

std::int64_t OrdinalValue(const TObject& object, const TPropInfo& prop, std::string_view text) {
  // A name that OrdinalFromName knows wins. Otherwise the whole text must be a decimal number,
  // taken only for Integer properties within MinValue to MaxValue: "12px" fails since parsing
  // stops early, and any number for an enumeration fails.
  if (const std::optional<std::int64_t> named = OrdinalFromName(prop, text)) return *named;
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool isNumber = error == std::errc() && end == text.data() + text.size();
  if (prop.Kind != TTypeKind::Integer || !isNumber || number < prop.MinValue ||
      number > prop.MaxValue) {
    throw EPropertyError("Invalid value " + std::string(text) + " for " +
                         Describe(object, prop.Name));
  }
  return number;
}

// `component` and everything it owns, recursively.
void CollectOwned(const TComponent& component, std::vector<const TComponent*>& components) {
  // Depth first, each component listed before the ones it owns.
  components.push_back(&component);
  for (int i = 0; i < component.ComponentCount(); ++i) {
    CollectOwned(*component.Components(i), components);
  }
}

}  // namespace

TFormDesigner::TFormDesigner(const std::string& fileName) : FFileName(fileName) {
  Load(ReadTextFile(fileName));
}

TFormDesigner::TFormDesigner(std::string_view text, std::string fileName)
    : FFileName(std::move(fileName)) {
  Load(text);
}

TFormDesigner::~TFormDesigner() { Close(); }

void TFormDesigner::Load(std::string_view text) {
  const TFormObject stored = ParseForm(text, FFileName);
  FStoredClassName = stored.ClassName.Text;
  // NewRoot sets FStandsIn, which the read options and Write both use.
  TComponentPtr<TForm> form = NewRoot(FStoredClassName, FStandsIn);
  // Designing before the read: every component created with the form as its owner takes the
  // state over in its constructor, so it is designing in everything it does while loading.
  form->SetDesigning(true);
  TFormReadOptions options;
  options.RootStandsIn = FStandsIn;
  options.KeepHandler = [this](TComponent& component, const std::string& path,
                               const std::string& handler) {
    KeepHandler(component, path, handler);
  };
  ReadForm(*form, stored, FFileName, options);
  // FForm is assigned only after ReadForm returns, so a failed read leaves FForm as it was.
  FForm = std::move(form);
}

TForm& TFormDesigner::Form() const {
  if (FForm == nullptr) throw EInvalidOperation("The form " + FFileName + " is closed");
  return *FForm;
}

void TFormDesigner::SetProperty(TComponent& component, std::string_view name,
                                std::string_view value) {
  TObject* target = &component;
  // Example "Font.Name": Font must hold a non-component object; the target becomes that object and
  // the name becomes "Name". A component-valued step is refused, so a path cannot reach into
  // another component.
  for (std::size_t dot = name.find('.'); dot != std::string_view::npos; dot = name.find('.')) {
    const TPropInfo& prop = FindProperty(*target, name.substr(0, dot));
    TObject* nested = prop.Kind == TTypeKind::Class ? GetObjectProp(*target, prop) : nullptr;
    if (nested == nullptr || Is<TComponent>(nested)) {
      throw EPropertyError(Describe(*target, prop.Name) + " holds no nested properties");
    }
    target = nested;
    name = name.substr(dot + 1);
  }
  const TPropInfo& prop = FindProperty(*target, name);
  switch (prop.Kind) {
    case TTypeKind::ShortString:
    case TTypeKind::LString:
      SetStrProp(*target, prop, std::string(value));
      return;
    case TTypeKind::Integer:
    case TTypeKind::Bool:
    case TTypeKind::Enumeration:
      SetOrdProp(*target, prop, OrdinalValue(*target, prop, value));
      return;
    case TTypeKind::Class:
      // A class property can be set from text only when it holds a TStrings; any other object
      // falls to the error below.
      if (TObject* held = GetObjectProp(*target, prop); Is<TStrings>(held)) {
        static_cast<TStrings*>(held)->SetText(value);
        return;
      }
      break;
    default:
      break;
  }
  throw EPropertyError(Describe(*target, prop.Name) + " cannot be set from text");
}

void TFormDesigner::DeleteComponent(TComponent& component) {
  // Only components the form owns directly are accepted; one owned by another component raises.
  if (component.Owner() != &Form()) {
    throw EInvalidOperation(component.Name() + " is not a component of " + Form().Name());
  }
  // The handlers kept for what goes are taken out first and given back when freeing fails.
  std::vector<const TComponent*> going;
  // Free takes everything the component owns as well, so handlers kept for all of them must go
  // with it.
  CollectOwned(component, going);
  TKeptHandlers taken = TakeHandlers(going);
  try {
    component.Free();
  } catch (...) {
    // merge moves the taken entries back before the exception travels on.
    FKeptHandlers.merge(taken);
    throw;
  }
}

std::string TFormDesigner::Write() {
  TFormWriteOptions options;
  if (FStandsIn) options.RootClassName = FStoredClassName;
  options.KeptHandler = [this](const TComponent& component, const std::string& path) {
    return KeptHandler(component, path);
  };
  return WriteForm(Form(), options);
}

void TFormDesigner::Save() {
  const std::string text = Write();
  TAtomicFileStream stream(FFileName);
  stream.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  stream.Commit();
}

void TFormDesigner::Close() {
  if (FForm == nullptr) return;
  // The form's components go together with it: marked first, they can tell that they are
  // not being deleted from a form that stays.
  FForm->Destroying();
  // The keys point at components that are freed with the form, so they are dropped before it goes.
  FKeptHandlers.clear();
  FForm.reset();
}

void TFormDesigner::KeepHandler(const TComponent& component, const std::string& path,
                                std::string handler) {
  // One name per component and path; keeping a second name replaces the first.
  FKeptHandlers[{&component, path}] = std::move(handler);
}

std::string TFormDesigner::KeptHandler(const TComponent& component, const std::string& path) const {
  const auto found = FKeptHandlers.find({&component, path});
  // No kept name gives an empty string.
  return found != FKeptHandlers.end() ? found->second : std::string();
}

TFormDesigner::TKeptHandlers TFormDesigner::TakeHandlers(
    const std::vector<const TComponent*>& components) {
  TKeptHandlers taken;
  for (auto it = FKeptHandlers.begin(); it != FKeptHandlers.end();) {
    // The next position is taken first, because extract invalidates `it`.
    const auto next = std::next(it);
    if (std::find(components.begin(), components.end(), it->first.first) != components.end()) {
      taken.insert(FKeptHandlers.extract(it));
    }
    it = next;
  }
  return taken;
}

}  // namespace vessa
