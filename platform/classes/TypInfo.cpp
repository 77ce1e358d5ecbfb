/*
 * Answers questions about published properties, handler methods and component fields by walking a
 * class's own published table, then each ancestor's through ClassParent. Two property lists are
 * built once per class and kept in function-local maps: one sorted by name, one in declaration
 * order. The typed Get and Set functions check the property's kind, and for writes that a setter
 * exists, before calling the accessor stored in TPropInfo. The name helpers translate ordinal
 * values to and from the names form storage writes.
 */
#include "platform/classes/TypInfo.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/runtime/Text.h"

namespace vessa {

namespace {

// Sorted by name with ASCII case ignored; CompareText puts a name that begins another first.
bool NameOrder(const TPropInfo* a, const TPropInfo* b) { return CompareText(a->Name, b->Name) < 0; }

// Builds the whole published list of a class: its own properties and every ancestor's, a
// name declared again by a descendant hiding the ancestor's.
std::vector<const TPropInfo*> BuildPropList(const TClass& cls) {
  std::vector<const TPropInfo*> list;
  // The class itself is visited before its ancestors, so a descendant's name is already listed
  // when an ancestor's entry of that name comes, and the ancestor's is skipped; a name repeated
  // within one table keeps its first entry.
  for (const TClass* c = &cls; c != nullptr; c = c->ClassParent()) {
    const TClassPublished* table = c->Published();
    if (table == nullptr) continue;
    for (const TPropInfo& prop : table->Properties) {
      const bool hidden = std::any_of(list.begin(), list.end(), [&](const TPropInfo* p) {
        return SameText(p->Name, prop.Name);
      });
      if (!hidden) list.push_back(&prop);
    }
  }
  std::stable_sort(list.begin(), list.end(), NameOrder);
  return list;
}

// Lists every published property in declaration order, ancestors first; a descendant's
// property of a name already listed takes that entry's place.
std::vector<const TPropInfo*> BuildDeclaredPropList(const TClass& cls) {
  std::vector<const TClass*> chain;
  // The chain runs from the class to the root, and walking it backwards puts the most distant
  // ancestor's table first. For example, an ancestor listing Left, Caption and a descendant
  // listing Caption, Default give Left, Caption (the descendant's), Default.
  for (const TClass* c = &cls; c != nullptr; c = c->ClassParent()) chain.push_back(c);
  std::vector<const TPropInfo*> list;
  for (auto c = chain.rbegin(); c != chain.rend(); ++c) {
    const TClassPublished* table = (*c)->Published();
    if (table == nullptr) continue;
    for (const TPropInfo& prop : table->Properties) {
      auto same = std::find_if(list.begin(), list.end(),
                               [&](const TPropInfo* p) { return SameText(p->Name, prop.Name); });
      // Replacing in place keeps the ancestor's position, so a redeclared property is written
      // where the ancestor's would have been.
      if (same != list.end()) {
        *same = &prop;
      } else {
        list.push_back(&prop);
      }
    }
  }
  return list;
}

[[noreturn]] void KindError(const TPropInfo& prop, const char* expected) {
  throw EPropertyError("Property " + std::string(prop.Name) + " is not " + expected);
}

[[noreturn]] void ReadOnlyError(const TPropInfo& prop) {
  throw EPropertyError("Property " + std::string(prop.Name) + " is read-only");
}

bool IsStringKind(TTypeKind kind) {
  return kind == TTypeKind::ShortString || kind == TTypeKind::LString;
}

// A set counts as ordinal because its value travels as the bit mask that Property reads through
// Bits().
bool IsOrdinalKind(TTypeKind kind) {
  return kind == TTypeKind::Integer || kind == TTypeKind::Bool || kind == TTypeKind::Enumeration ||
         kind == TTypeKind::Set;
}

}  // namespace

// std::map nodes never move, so the returned reference stays valid while later classes are added
// to the cache.
const std::vector<const TPropInfo*>& GetPropList(const TClass& cls) {
  // One thread: the cache needs no lock. Classes live for the whole process.
  static std::map<const TClass*, std::vector<const TPropInfo*>> cache;
  auto it = cache.find(&cls);
  if (it == cache.end()) it = cache.emplace(&cls, BuildPropList(cls)).first;
  return it->second;
}

// Filters the cached name-sorted list, so the result keeps name order.
std::vector<const TPropInfo*> GetPropList(const TClass& cls, TTypeKinds kinds) {
  std::vector<const TPropInfo*> list;
  for (const TPropInfo* prop : GetPropList(cls)) {
    if (kinds.Contains(prop->Kind)) list.push_back(prop);
  }
  return list;
}

std::vector<const TPropInfo*> GetPropList(const TObject& object, TTypeKinds kinds) {
  return GetPropList(object.ClassType(), kinds);
}

// Cached like GetPropList, in a separate map keyed by class address.
const std::vector<const TPropInfo*>& GetDeclaredPropList(const TClass& cls) {
  static std::map<const TClass*, std::vector<const TPropInfo*>> cache;
  auto it = cache.find(&cls);
  if (it == cache.end()) it = cache.emplace(&cls, BuildDeclaredPropList(cls)).first;
  return it->second;
}

// Not cached: a linear walk that returns the first match, so a descendant's property hides an
// ancestor's property of the same name.
const TPropInfo* GetPropInfo(const TClass& cls, std::string_view name) {
  for (const TClass* c = &cls; c != nullptr; c = c->ClassParent()) {
    const TClassPublished* table = c->Published();
    if (table == nullptr) continue;
    for (const TPropInfo& prop : table->Properties) {
      if (SameText(prop.Name, name)) return &prop;
    }
  }
  return nullptr;
}

const TPropInfo* GetPropInfo(const TObject& object, std::string_view name) {
  return GetPropInfo(object.ClassType(), name);
}

const TMethodInfo* FindMethod(const TClass& cls, std::string_view name) {
  for (const TClass* c = &cls; c != nullptr; c = c->ClassParent()) {
    const TClassPublished* table = c->Published();
    if (table == nullptr) continue;
    for (const TMethodInfo& method : table->Methods) {
      if (SameText(method.Name, name)) return &method;
    }
  }
  return nullptr;
}

const TFieldInfo* FindField(const TClass& cls, std::string_view name) {
  for (const TClass* c = &cls; c != nullptr; c = c->ClassParent()) {
    const TClassPublished* table = c->Published();
    if (table == nullptr) continue;
    for (const TFieldInfo& field : table->Fields) {
      if (SameText(field.Name, name)) return &field;
    }
  }
  return nullptr;
}

std::string GetStrProp(const TObject& object, const TPropInfo& prop) {
  if (!IsStringKind(prop.Kind)) KindError(prop, "a string");
  return prop.GetString(object);
}

void SetStrProp(TObject& object, const TPropInfo& prop, std::string value) {
  if (!IsStringKind(prop.Kind)) KindError(prop, "a string");
  // An empty setter is how Property records a property declared without one.
  if (!prop.SetString) ReadOnlyError(prop);
  prop.SetString(object, std::move(value));
}

std::int64_t GetOrdProp(const TObject& object, const TPropInfo& prop) {
  if (!IsOrdinalKind(prop.Kind)) KindError(prop, "an ordinal");
  return prop.GetOrdinal(object);
}

void SetOrdProp(TObject& object, const TPropInfo& prop, std::int64_t value) {
  if (!IsOrdinalKind(prop.Kind)) KindError(prop, "an ordinal");
  if (!prop.SetOrdinal) ReadOnlyError(prop);
  prop.SetOrdinal(object, value);
}

TObject* GetObjectProp(const TObject& object, const TPropInfo& prop) {
  if (prop.Kind != TTypeKind::Class) KindError(prop, "an object");
  return prop.GetObject(object);
}

void SetObjectProp(TObject& object, const TPropInfo& prop, TObject* value) {
  if (prop.Kind != TTypeKind::Class) KindError(prop, "an object");
  if (!prop.SetObject) ReadOnlyError(prop);
  prop.SetObject(object, value);
}

TBytes GetBytesProp(const TObject& object, const TPropInfo& prop) {
  if (prop.Kind != TTypeKind::Binary) KindError(prop, "binary");
  return prop.GetBytes(object);
}

void SetBytesProp(TObject& object, const TPropInfo& prop, TBytes value) {
  if (prop.Kind != TTypeKind::Binary) KindError(prop, "binary");
  if (!prop.SetBytes) ReadOnlyError(prop);
  prop.SetBytes(object, std::move(value));
}

TMethodRef GetMethodProp(const TObject& object, const TPropInfo& prop) {
  if (prop.Kind != TTypeKind::Method) KindError(prop, "an event");
  return prop.GetMethod(object);
}

void SetMethodProp(TObject& object, const TPropInfo& prop, TObject* data,
                   const TMethodInfo& method) {
  if (prop.Kind != TTypeKind::Method) KindError(prop, "an event");
  if (!prop.SetMethod) ReadOnlyError(prop);
  // Fit means exact type identity. Method records typeid of TEvent<void(Args...)> built from the
  // handler's parameters, and Property records typeid of the event property's type, so both must
  // name the same TEvent.
  if (*prop.EventType != *method.EventType) {
    throw EPropertyError("Method " + std::string(method.Name) + " does not fit event " +
                         std::string(prop.Name));
  }
  // Bind wraps the handler in a std::any holding that TEvent, and passing `method` as self hands
  // the event a pointer to this TMethodInfo; SetMethod any_casts the result back to the property's
  // event type.
  prop.SetMethod(object, method.Bind(data, method));
}

bool IsStoredProp(const TObject& object, const TPropInfo& prop) {
  // For example, a bool property declared with DefaultValue(false) has Default 0; while its getter
  // returns false, GetOrdinal gives 0 and the property is not stored.
  if (prop.IsStored) return prop.IsStored(object);
  if (prop.Default && IsOrdinalKind(prop.Kind)) return prop.GetOrdinal(object) != *prop.Default;
  return true;
}

std::string_view OrdinalName(const TPropInfo& prop, std::int64_t value) {
  // Integer kind searches the ident table by value, and the first match wins. Other kinds index
  // Names by value, so a bool gives "True" for 1 from kBoolNames.
  if (prop.Kind == TTypeKind::Integer) {
    for (const TIdentMapEntry& ident : prop.Idents) {
      if (ident.Value == value) return ident.Name;
    }
    return {};
  }
  if (value < 0 || static_cast<std::size_t>(value) >= prop.Names.size()) return {};
  return prop.Names[static_cast<std::size_t>(value)];
}

std::optional<std::int64_t> OrdinalFromName(const TPropInfo& prop, std::string_view name) {
  // This is the inverse lookup. An enumeration, set element or bool name gives its position in
  // Names, so "true" gives 1 for a bool, and no match gives nullopt.
  if (prop.Kind == TTypeKind::Integer) {
    for (const TIdentMapEntry& ident : prop.Idents) {
      if (SameText(ident.Name, name)) return ident.Value;
    }
    return std::nullopt;
  }
  for (std::size_t i = 0; i < prop.Names.size(); ++i) {
    if (SameText(prop.Names[i], name)) return static_cast<std::int64_t>(i);
  }
  return std::nullopt;
}

}  // namespace vessa
