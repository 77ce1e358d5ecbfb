/*
 * Applies a parsed form description to a root component the caller already built: it creates each
 * nested block's component, names and parents it, and assigns the stored properties in order.
 * Event bindings go to published methods of the root's class. Component references are queued as
 * fixups and assigned only after every component exists; then Loaded runs on the root and on each
 * created component. One TFormReader serves one read, and its lists of created components, bound
 * fields and fixups let Abandon undo the read when anything throws.
 */
#include "platform/formstore/FormReader.h"

#include <vector>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/Collection.h"
#include "platform/classes/StringList.h"
#include "platform/formstore/Parser.h"
#include "platform/runtime/Streams.h"
#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// One step from a component to the object that holds a stored property: a class-kind
// property, or the item at an index of a collection.
struct TPathStep {
  // The class-kind property to read next, or null when this step picks an item of the collection
  // that the previous step reached.
  const TPropInfo* Prop = nullptr;
  // Read only when Prop is null; AssignCollection pushes {prop, -1} followed by {null, i}.
  int ItemIndex = -1;
};

// Where a stored property lives: the component of the block, the steps from it to the
// holding object, and the path that messages give ("", "Font.", "Columns.Item0.").
struct THolder {
  TComponent* Component = nullptr;
  // Replayed by Resolve from Component to reach the holding object again.
  std::vector<TPathStep> Steps;
  // Ends with a dot whenever it is not empty, so a property name can be appended directly: "Font."
  // + "Name" gives "Font.Name".
  std::string Path;
};

// A component reference, assigned once every component of the form exists. The holder is
// found again from its component then, so that nothing read in between can leave it stale.
struct TFixup {
  // A copy, so the steps survive after ReadProperty's own holder is gone.
  THolder Holder;
  const TPropInfo* Prop = nullptr;
  TFormName Target;
};

// A property with no PropClass never matches.
bool ClassIs(const TPropInfo& prop, const TClass& cls) {
  return prop.PropClass != nullptr && prop.PropClass->InheritsFrom(cls);
}

class TFormReader {
 public:
  // Holds references to the root, the source name and the options, so it must not outlive the
  // call; ReadForm makes it as a temporary for a single Read.
  TFormReader(TComponent& root, const std::string& sourceName, const TFormReadOptions& options)
      : FRoot(root), FSourceName(sourceName), FOptions(options) {}

  void Read(const TFormObject& form) {
    // With RootStandsIn the stored class name is not compared; otherwise SameText compares it with
    // the root's class name.
    if (!FOptions.RootStandsIn && !SameText(form.ClassName.Text, FRoot.ClassName())) {
      Fail(form.ClassName.Position,
           "stored class " + form.ClassName.Text + " does not match " + FRoot.ClassName());
    }
    // Loading is set before any name or property is assigned, so the root's setters already see
    // the loading state.
    FRoot.SetLoading(true);
    try {
      // An unnamed stored root keeps the name it already has.
      if (!form.Name.Text.empty()) Name(FRoot, form.Name);
      ReadProperties(THolder{&FRoot, {}, {}}, FRoot, form.Properties);
      for (const TFormObject& child : form.Children) ReadComponent(child, FRoot);
      // Fixups run only after every child block is read, so a reference may name a component that
      // appears later in the text.
      for (const TFixup& fixup : FFixups) Resolve(fixup);
      FRoot.Loaded();
      // FCreated is in creation order, which is the order of the description, because
      // ReadComponent records each component before it recurses into its children.
      for (TComponent* component : FCreated) component->Loaded();
    } catch (...) {
      // Cleans up and then rethrows, so the caller receives the original error rather than
      // anything raised during cleanup.
      Abandon();
      throw;
    }
  }

 private:
  // Marked noreturn, so callers can go on after an unchecked failure branch, as ReadProperty does
  // when nested is null.
  [[noreturn]] void Fail(TFormPosition position, const std::string& message) const {
    throw EFormError(FSourceName, position, message);
  }

  // Gives text such as "property Caption of TButton".
  static std::string Describe(const TObject& object, const TPropInfo& prop) {
    return "property " + std::string(prop.Name) + " of " + object.ClassName();
  }

  // Runs what touches the object's own code (a setter, a getter, a list's change), turning
  // any error into "Error reading <component>.<property>: <message>".
  template <class F>
  decltype(auto) Guard(const THolder& holder, std::string_view name, F&& action) const {
    // decltype(auto) hands back whatever the action returns, such as the pointer from
    // GetObjectProp, so Guard can wrap getters as well as setters.
    try {
      return action();
    } catch (const Exception& e) {
      // Exception is caught first so its Message() supplies the text; any other std::exception
      // falls through to what(). The property is named by the holder's path, such as
      // "Columns.Item0." + "Caption".
      throw EReadError(holder.Component->Name(), holder.Path + std::string(name), e.Message());
    } catch (const std::exception& e) {
      throw EReadError(holder.Component->Name(), holder.Path + std::string(name), e.what());
    }
  }

  // A failing SetName is reported as EFormError at the name's position, not as EReadError.
  void Name(TComponent& component, const TFormName& name) {
    try {
      component.SetName(name.Text);
    } catch (const Exception& e) {
      Fail(name.Position, e.Message());
    }
  }

  void ReadComponent(const TFormObject& block, TComponent& parent) {
    // The class and the name are both checked before anything is created, so these two failures
    // leave nothing for Abandon to free.
    const TComponentClassEntry* entry = FindComponentClass(block.ClassName.Text);
    if (entry == nullptr) Fail(block.ClassName.Position, "unknown class " + block.ClassName.Text);
    // Every created component is owned by the root, so this lookup catches duplicates at any depth
    // of nesting.
    if (FRoot.FindComponent(block.Name.Text) != nullptr) {
      Fail(block.Name.Position, "duplicate component name " + block.Name.Text);
    }
    // The owner is always the root, whatever the enclosing block; nesting comes only from
    // SetParentComponent.
    TComponent* component = entry->Create(&FRoot);
    // Recorded at once, so Abandon frees the component even if naming, binding or parenting fails.
    FCreated.push_back(component);
    component->SetLoading(true);
    if (!block.Name.Text.empty()) {
      Name(*component, block.Name);
      // Binding follows naming, because a failed SetName must fail before the root's field points
      // at the component.
      BindField(*component, block.Name);
    }
    try {
      // The parent is set before the properties are read, so setters run on a component that is
      // already nested.
      component->SetParentComponent(&parent);
    } catch (const Exception& e) {
      Fail(block.Position, e.Message());
    }
    ReadProperties(THolder{component, {}, {}}, *component, block.Properties);
    for (const TFormObject& child : block.Children) ReadComponent(child, *component);
  }

  void BindField(TComponent& component, const TFormName& name) {
    // A root with no published field of this name is not an error; the component simply stays
    // unbound.
    const TFieldInfo* field = FindField(FRoot.ClassType(), name.Text);
    if (field == nullptr) return;
    if (!component.InheritsFrom(*field->FieldClass)) {
      Fail(name.Position, "component " + name.Text + " is a " + component.ClassName() + "; field " +
                              std::string(field->Name) + " of " + FRoot.ClassName() + " needs a " +
                              std::string(field->FieldClass->ClassName()));
    }
    field->Set(FRoot, &component);
    // Recorded so that Abandon can clear the field before the component is freed.
    FBoundFields.push_back(field);
  }

  void ReadProperties(const THolder& holder, TObject& object,
                      const std::vector<TFormProperty>& properties) {
    for (const TFormProperty& property : properties) ReadProperty(holder, object, property);
  }

  // Follows the dotted path to the object that holds the last name, then assigns.
  void ReadProperty(THolder holder, TObject& object, const TFormProperty& property) {
    // The holder is taken by value, so the steps added for one dotted path do not carry over to
    // the next property. For "Font.Name = ..." the loop runs once: it fetches Font, sets Path to
    // "Font." and assigns Name on the font object.
    TObject* target = &object;
    for (std::size_t i = 0; i + 1 < property.Path.size(); ++i) {
      const TPropInfo& prop = Find(*target, property.Path[i]);
      // Component-valued properties are references, not owned objects, so a path such as
      // "Menu.Caption" is refused.
      if (prop.Kind != TTypeKind::Class || ClassIs(prop, TComponent::StaticClass())) {
        Fail(property.Path[i].Position, Describe(*target, prop) + " holds no nested properties");
      }
      // The getter is the object's own code, so it runs under Guard.
      TObject* nested = Guard(holder, prop.Name, [&] { return GetObjectProp(*target, prop); });
      if (nested == nullptr)
        Fail(property.Path[i].Position, Describe(*target, prop) + " holds no object");
      holder.Steps.push_back(TPathStep{&prop, -1});
      holder.Path += std::string(prop.Name) + ".";
      target = nested;
    }
    const TPropInfo& prop = Find(*target, property.Path.back());
    Assign(holder, *target, prop, property.Value);
  }

  const TPropInfo& Find(const TObject& object, const TFormName& name) const {
    const TPropInfo* prop = GetPropInfo(object, name.Text);
    if (prop == nullptr) {
      Fail(name.Position, "unknown property " + name.Text + " of " + object.ClassName());
    }
    return *prop;
  }

  void Expect(const TObject& object, const TPropInfo& prop, const TFormValue& value,
              TFormValue::TKind kind, std::string_view what) const {
    if (value.Kind != kind)
      Fail(value.Position, Describe(object, prop) + " expects " + std::string(what));
  }

  void ExpectWritable(const TObject& object, const TPropInfo& prop, bool writable,
                      const TFormValue& value) const {
    if (!writable) Fail(value.Position, Describe(object, prop) + " is read-only");
  }

  void Assign(const THolder& holder, TObject& object, const TPropInfo& prop,
              const TFormValue& value) {
    switch (prop.Kind) {
      case TTypeKind::ShortString:
      case TTypeKind::LString:
        Expect(object, prop, value, TFormValue::TKind::String, "a string");
        // The kind of the value is checked before writability, so a value of the wrong kind is
        // reported as such even on a read-only property.
        ExpectWritable(object, prop, static_cast<bool>(prop.SetString), value);
        Guard(holder, prop.Name, [&] { SetStrProp(object, prop, value.Text); });
        break;
      case TTypeKind::Integer:
      case TTypeKind::Bool:
      case TTypeKind::Enumeration:
      case TTypeKind::Set: {
        // The value is converted and checked before writability, so an unknown name or an
        // out-of-range number is reported first.
        const std::int64_t ordinal = Ordinal(object, prop, value);
        ExpectWritable(object, prop, static_cast<bool>(prop.SetOrdinal), value);
        Guard(holder, prop.Name, [&] { SetOrdProp(object, prop, ordinal); });
        break;
      }
      case TTypeKind::Binary:
        Expect(object, prop, value, TFormValue::TKind::Binary, "binary data");
        ExpectWritable(object, prop, static_cast<bool>(prop.SetBytes), value);
        Guard(holder, prop.Name, [&] { SetBytesProp(object, prop, value.Bytes); });
        break;
      case TTypeKind::Method:
        AssignMethod(holder, object, prop, value);
        break;
      case TTypeKind::Class:
        AssignObject(holder, object, prop, value);
        break;
    }
  }

  std::int64_t Ordinal(const TObject& object, const TPropInfo& prop,
                       const TFormValue& value) const {
    if (prop.Kind == TTypeKind::Set) {
      // Each element name's ordinal becomes one bit: if a has ordinal 0 and c has ordinal 2, "[a,
      // c]" gives 1 | 4 = 5. A repeated element sets the same bit again.
      Expect(object, prop, value, TFormValue::TKind::Set, "a set such as [a, b]");
      std::int64_t bits = 0;
      for (const TFormName& element : value.Elements)
        bits |= std::int64_t{1} << Named(object, prop, element);
      return bits;
    }
    if (prop.Kind == TTypeKind::Integer && value.Kind == TFormValue::TKind::Number) {
      // Both bounds are inclusive.
      if (value.Number < prop.MinValue || value.Number > prop.MaxValue) {
        Fail(value.Position, "value " + std::to_string(value.Number) + " out of range for " +
                                 Describe(object, prop));
      }
      return value.Number;
    }
    // An Integer property that is given an identifier also goes to Named, so it may take a named
    // value; the message for that case still asks for a number.
    const char* what = prop.Kind == TTypeKind::Integer ? "a number"
                       : prop.Kind == TTypeKind::Bool  ? "True or False"
                                                       : "a value name";
    Expect(object, prop, value, TFormValue::TKind::Identifier, what);
    return Named(object, prop, TFormName{value.Text, value.Position});
  }

  std::int64_t Named(const TObject& object, const TPropInfo& prop, const TFormName& name) const {
    const std::optional<std::int64_t> ordinal = OrdinalFromName(prop, name.Text);
    if (!ordinal)
      Fail(name.Position, "unknown value " + name.Text + " for " + Describe(object, prop));
    return *ordinal;
  }

  void AssignMethod(const THolder& holder, TObject& object, const TPropInfo& prop,
                    const TFormValue& value) {
    Expect(object, prop, value, TFormValue::TKind::Identifier, "a handler name");
    // Handlers are looked up in the root's class, not the class of the component whose event is
    // being set, and they are bound with the root as data.
    const TMethodInfo* method = FindMethod(FRoot.ClassType(), value.Text);
    // A kept handler must still be writable, and it is reported with its full path, such as
    // "Font.OnChange". The event itself stays unassigned.
    if (method == nullptr && FOptions.KeepHandler) {
      ExpectWritable(object, prop, static_cast<bool>(prop.SetMethod), value);
      FOptions.KeepHandler(*holder.Component, holder.Path + std::string(prop.Name), value.Text);
      return;
    }
    if (method == nullptr)
      Fail(value.Position, "unknown method " + value.Text + " of " + FRoot.ClassName());
    // The signatures must match exactly; EventType values are compared, not their addresses.
    if (*method->EventType != *prop.EventType) {
      Fail(value.Position, "method " + value.Text + " does not fit " + Describe(object, prop));
    }
    ExpectWritable(object, prop, static_cast<bool>(prop.SetMethod), value);
    Guard(holder, prop.Name, [&] { SetMethodProp(object, prop, &FRoot, *method); });
  }

  void AssignObject(const THolder& holder, TObject& object, const TPropInfo& prop,
                    const TFormValue& value) {
    // String lists and collections are tested before components, so only a property whose class is
    // neither of them becomes a deferred reference.
    if (ClassIs(prop, TStrings::StaticClass())) {
      AssignStrings(holder, object, prop, value);
    } else if (ClassIs(prop, TCollection::StaticClass())) {
      AssignCollection(holder, object, prop, value);
    } else if (ClassIs(prop, TComponent::StaticClass())) {
      Expect(object, prop, value, TFormValue::TKind::Identifier, "a component name");
      ExpectWritable(object, prop, static_cast<bool>(prop.SetObject), value);
      // Only the reference is queued; its target is looked up and checked later, in Resolve.
      FFixups.push_back(TFixup{holder, &prop, TFormName{value.Text, value.Position}});
    } else {
      Fail(value.Position, Describe(object, prop) + " takes no value; give its properties as " +
                               std::string(prop.Name) + ".Name = ...");
    }
  }

  // A writable list property takes a new list through its setter, which keeps the
  // component's own rules; a read-only one is filled in place.
  void AssignStrings(const THolder& holder, TObject& object, const TPropInfo& prop,
                     const TFormValue& value) {
    Expect(object, prop, value, TFormValue::TKind::StringList,
           "a string list such as (\"a\" \"b\")");
    TStringList list;
    for (const std::string& s : value.Strings) list.Add(s);
    // The setter is used only when a TStringList is acceptable for the property's class; any other
    // list property is filled through its getter.
    if (prop.SetObject && TStringList::StaticClass().InheritsFrom(*prop.PropClass)) {
      Guard(holder, prop.Name, [&] { SetObjectProp(object, prop, &list); });
      return;
    }
    Guard(holder, prop.Name, [&] {
      TStrings* strings = As<TStrings>(GetObjectProp(object, prop));
      if (strings == nullptr) throw EPropertyError("No string list to read into");
      // Assign replaces the existing contents with the stored strings.
      strings->Assign(list);
    });
  }

  void AssignCollection(const THolder& holder, TObject& object, const TPropInfo& prop,
                        const TFormValue& value) {
    Expect(object, prop, value, TFormValue::TKind::Collection, "items such as < item ... end >");
    TCollection* collection = Guard(holder, prop.Name, [&] {
      TCollection* found = As<TCollection>(GetObjectProp(object, prop));
      if (found == nullptr) throw EPropertyError("No collection to read into");
      // Existing items are cleared first, so the stored items replace the collection's contents
      // instead of adding to them.
      found->Clear();
      return found;
    });
    for (std::size_t i = 0; i < value.Items.size(); ++i) {
      THolder itemHolder = holder;
      itemHolder.Steps.push_back(TPathStep{&prop, -1});
      // The two steps record the collection property and the item's index, so a reference inside
      // an item is replayed through Items(i).
      itemHolder.Steps.push_back(TPathStep{nullptr, static_cast<int>(i)});
      itemHolder.Path += std::string(prop.Name) + ".Item" + std::to_string(i) + ".";
      // The error names the collection property itself (holder, not itemHolder), since the failure
      // belongs to adding the item.
      TCollectionItem* item = Guard(holder, prop.Name, [&] { return collection->Add(); });
      ReadProperties(itemHolder, *item, value.Items[i].Properties);
    }
  }

  void Resolve(const TFixup& fixup) {
    // Owned components are searched first, so an owned component that shares the root's name takes
    // precedence over the root.
    TComponent* target = FRoot.FindComponent(fixup.Target.Text);
    if (target == nullptr && SameText(fixup.Target.Text, FRoot.Name())) target = &FRoot;
    if (target == nullptr) Fail(fixup.Target.Position, "unknown component " + fixup.Target.Text);
    // The type is checked here rather than when the reference is read, because the target may not
    // exist until every block has been read.
    if (!target->InheritsFrom(*fixup.Prop->PropClass)) {
      Fail(fixup.Target.Position, "component " + fixup.Target.Text + " is a " +
                                      target->ClassName() + "; property " +
                                      std::string(fixup.Prop->Name) + " needs a " +
                                      std::string(fixup.Prop->PropClass->ClassName()));
    }
    Guard(fixup.Holder, fixup.Prop->Name, [&] {
      TObject* holder = fixup.Holder.Component;
      for (const TPathStep& step : fixup.Holder.Steps) {
        // For steps [Columns, item 2], this fetches Columns from the component and then Items(2)
        // of that collection.
        holder = step.Prop != nullptr ? GetObjectProp(*holder, *step.Prop)
                                      : As<TCollection>(holder)->Items(step.ItemIndex);
        if (holder == nullptr) throw EPropertyError("No object to assign to");
      }
      SetObjectProp(*holder, *fixup.Prop, target);
    });
  }

  // Undoes a failed read: the root forgets the components it was given and they go, marked
  // as destroyed together. Errors while cleaning up cannot replace the one being reported.
  void Abandon() noexcept {
    // The fields are cleared first, so the root holds no pointers to components that are about to
    // be freed.
    for (const TFieldInfo* field : FBoundFields) {
      try {
        field->Set(FRoot, nullptr);
      } catch (...) {
      }
    }
    // Destroying is called on every created component before any is freed, so each one sees the
    // others as going too.
    for (TComponent* component : FCreated) component->Destroying();
    // Components are freed in reverse creation order, so children created after their parents go
    // first.
    for (auto it = FCreated.rbegin(); it != FCreated.rend(); ++it) {
      try {
        (*it)->Free();
      } catch (...) {
      }
    }
    // Only the root's loading flag is reset; the created components are gone by now.
    FRoot.SetLoading(false);
  }

  TComponent& FRoot;
  // FSourceName and FOptions are references to the caller's arguments, valid only during ReadForm.
  const std::string& FSourceName;
  const TFormReadOptions& FOptions;
  std::vector<TComponent*> FCreated;
  std::vector<const TFieldInfo*> FBoundFields;
  // Kept in stored order, which is the order in which Read resolves them.
  std::vector<TFixup> FFixups;
};

std::string ReadWholeFile(const std::string& path) {
  const std::vector<std::uint8_t> bytes = TFileStream(path, TFileMode::OpenRead).ReadToEnd();
  // The bytes are copied unchanged; nothing here decodes or validates the text.
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

void ReadForm(TComponent& root, std::string_view text, const std::string& sourceName,
              const TFormReadOptions& options) {
  // Parsing finishes before the reader is built, so a syntax error leaves the root untouched.
  ReadForm(root, ParseForm(text, sourceName), sourceName, options);
}

void ReadForm(TComponent& root, const TFormObject& form, const std::string& sourceName,
              const TFormReadOptions& options) {
  TFormReader(root, sourceName, options).Read(form);
}

void ReadFormFile(TComponent& root, const std::string& path) {
  // The path doubles as the source name in messages, and the options are the defaults.
  ReadForm(root, ReadWholeFile(path), path);
}

}  // namespace vessa
