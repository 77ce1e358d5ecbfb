#pragma once

// Published-property information. A class that publishes declares VESSA_PUBLISHED_CLASS in
// its body and lists its properties and handler methods once, beside the class, one line
// each; the kind of a property follows from the C++ type of its getter:
//
//   VESSA_PUBLISHED(TButton,
//     Property("Caption", &Self::Caption, &Self::SetCaption),
//     Property("Default", &Self::Default, &Self::SetDefault).DefaultValue(false),
//     Property("OnClick", &Self::OnClick, &Self::SetOnClick))
//
//   std::string -> long string      bool -> boolean      integers -> integer
//   enumerations (TEnumTraits) -> enumeration           TSet<E> -> set
//   pointer to a TObject class -> class                 TEvent<...> -> method
//   TBytes -> binary                a type with TIdentTraits (TColor) -> integer with names
//
// A form class also publishes its component fields, which form storage binds by name:
//
//   Field("Label1", &Self::Label1)
//
// Callers use the free functions below (GetPropList, GetPropInfo, GetStrProp, ...), never the
// classes that publish, so a walk over any object needs no knowledge of its type.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/classes/Event.h"
#include "platform/classes/Set.h"
#include "platform/runtime/Object.h"

namespace vessa {

enum class TTypeKind {
  ShortString,
  LString,
  Class,
  Integer,
  Bool,
  Enumeration,
  Set,
  Method,
  Binary
};

// The value of a binary property: bytes that form storage keeps as they are.
using TBytes = std::vector<std::uint8_t>;

// A set of type kinds, for listing properties of some kinds only.
class TTypeKinds {
 public:
  constexpr TTypeKinds(std::initializer_list<TTypeKind> kinds) {
    for (TTypeKind k : kinds) FBits |= Bit(k);
  }
  constexpr bool Contains(TTypeKind kind) const { return (FBits & Bit(kind)) != 0; }

 private:
  static constexpr unsigned Bit(TTypeKind kind) { return 1u << static_cast<unsigned>(kind); }
  unsigned FBits = 0;
};

// The names of an enumeration's values, in value order, as form storage writes them.
// Specialise for every enumeration that a class publishes:
//   template <> struct TEnumTraits<TBevelCut> {
//     static constexpr std::array<std::string_view, 3> Names{"bvNone", "bvLowered", "bvRaised"};
//   };
template <class E>
struct TEnumTraits;

// A named value of an integer type, such as clNavy of TColor.
struct TIdentMapEntry {
  std::int64_t Value;
  std::string_view Name;
};

// The named values of an integer type that form storage writes by name; a value without a
// name is written as a number. Specialise for such a type (an enumeration with a fixed
// underlying type and no listed values, such as TColor):
//   template <> struct TIdentTraits<TColor> {
//     static constexpr std::array<TIdentMapEntry, 2> Idents{{{0x000000, "clBlack"}, ...}};
//   };
template <class T>
struct TIdentTraits;

// A published handler method: its name, the event type it fits, and a binder that makes
// the event value for a given object of the publishing class.
struct TMethodInfo {
  std::string_view Name;
  const std::type_info* EventType = nullptr;
  std::function<std::any(TObject* data, const TMethodInfo& self)> Bind;
};

// What an event property holds, as form storage sees it.
struct TMethodRef {
  TObject* Data = nullptr;
  const TMethodInfo* Info = nullptr;  // null for a handler bound from code
  bool Assigned = false;
};

struct TPropInfo {
  std::string_view Name;
  TTypeKind Kind = TTypeKind::Integer;
  const TClass* PropClass = nullptr;        // class kind: the declared class
  std::span<const std::string_view> Names;  // enumeration, set and boolean kinds
  std::span<const TIdentMapEntry> Idents;   // integer kind: the values with names
  std::int64_t MinValue = 0;                // integer kind: the range of the C++ type
  std::int64_t MaxValue = 0;
  const std::type_info* EventType = nullptr;  // method kind
  std::optional<std::int64_t> Default;        // ordinal kinds: equal values are not stored

  std::function<std::string(const TObject&)> GetString;
  std::function<void(TObject&, std::string)> SetString;
  std::function<std::int64_t(const TObject&)> GetOrdinal;
  std::function<void(TObject&, std::int64_t)> SetOrdinal;
  std::function<TObject*(const TObject&)> GetObject;
  std::function<void(TObject&, TObject*)> SetObject;
  std::function<TBytes(const TObject&)> GetBytes;
  std::function<void(TObject&, TBytes)> SetBytes;
  std::function<TMethodRef(const TObject&)> GetMethod;
  std::function<void(TObject&, const std::any& event)> SetMethod;
  std::function<bool(const TObject&)> IsStored;  // absent: stored

  // The stored test that the form writer asks: `test` is a const member of the class.
  template <class C>
  TPropInfo&& Stored(bool (C::*test)() const) && {
    IsStored = [test](const TObject& o) { return (static_cast<const C&>(o).*test)(); };
    return std::move(*this);
  }
  // Never stored with the form.
  TPropInfo&& NotStored() && {
    IsStored = [](const TObject&) { return false; };
    return std::move(*this);
  }
  template <class V>
  TPropInfo&& DefaultValue(V value) && {
    Default = static_cast<std::int64_t>(value);
    return std::move(*this);
  }
  // Marks a string property as a short string (the kind keeps its value otherwise).
  TPropInfo&& ShortString() && {
    Kind = TTypeKind::ShortString;
    return std::move(*this);
  }
};

// A published component field of a form class, bound by form storage to the component of
// the same name.
struct TFieldInfo {
  std::string_view Name;
  const TClass* FieldClass = nullptr;  // the declared class of the field
  // Stores `value` in the field of `object`; a value of another class than the field's
  // raises EInvalidCast, null clears the field.
  std::function<void(TObject& object, TObject* value)> Set;
};

// What one class itself publishes; ancestors' tables are reached through TClass::ClassParent.
struct TClassPublished {
  std::vector<TPropInfo> Properties;
  std::vector<TMethodInfo> Methods;
  std::vector<TFieldInfo> Fields;
};

// ---- Look-up and access ----------------------------------------------------------------

// The published properties of the kinds given, the class's own and its ancestors', sorted
// by name ascending with ASCII case ignored; a name that begins another comes first. The
// list is built once per class.
const std::vector<const TPropInfo*>& GetPropList(const TClass& cls);
std::vector<const TPropInfo*> GetPropList(const TClass& cls, TTypeKinds kinds);
std::vector<const TPropInfo*> GetPropList(const TObject& object, TTypeKinds kinds);

// The published properties of every kind in declaration order: the most distant ancestor's
// first, each class's in the order of its table. A descendant's property of the same name
// takes the ancestor's place. This is the order form storage writes in. Built once per class.
const std::vector<const TPropInfo*>& GetDeclaredPropList(const TClass& cls);

// A property by name, ASCII case ignored: the class first, then its ancestors; null when
// there is none.
const TPropInfo* GetPropInfo(const TClass& cls, std::string_view name);
const TPropInfo* GetPropInfo(const TObject& object, std::string_view name);

// A published handler method by name, ASCII case ignored, the class then its ancestors.
const TMethodInfo* FindMethod(const TClass& cls, std::string_view name);

// A published component field by name, ASCII case ignored, the class then its ancestors.
const TFieldInfo* FindField(const TClass& cls, std::string_view name);

// Access by property information. A property of another kind than the call expects, or a
// read-only property written, raises EPropertyError.
std::string GetStrProp(const TObject& object, const TPropInfo& prop);
void SetStrProp(TObject& object, const TPropInfo& prop, std::string value);
std::int64_t GetOrdProp(const TObject& object, const TPropInfo& prop);
void SetOrdProp(TObject& object, const TPropInfo& prop, std::int64_t value);
TObject* GetObjectProp(const TObject& object, const TPropInfo& prop);
// Raises EInvalidCast when `value` is not of the property's class.
void SetObjectProp(TObject& object, const TPropInfo& prop, TObject* value);
TBytes GetBytesProp(const TObject& object, const TPropInfo& prop);
void SetBytesProp(TObject& object, const TPropInfo& prop, TBytes value);
TMethodRef GetMethodProp(const TObject& object, const TPropInfo& prop);
// Binds the published method `method` of `data` to the event property; a method whose
// signature does not fit the event raises EPropertyError.
void SetMethodProp(TObject& object, const TPropInfo& prop, TObject* data,
                   const TMethodInfo& method);
// The form writer's stored test: the property's own test, else whether an ordinal differs
// from its default; true otherwise.
bool IsStoredProp(const TObject& object, const TPropInfo& prop);

// Boolean, enumeration and set element values by name, and the named values of an integer
// property, for form storage; ASCII case ignored. A value without a name gives "".
std::string_view OrdinalName(const TPropInfo& prop, std::int64_t value);
std::optional<std::int64_t> OrdinalFromName(const TPropInfo& prop, std::string_view name);

// A property used against its kind.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
};

// ---- Declaration helpers -----------------------------------------------------------------

namespace typinfo_detail {

template <class T>
struct IsEvent : std::false_type {};
template <class S>
struct IsEvent<TEvent<S>> : std::true_type {};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TSet<E>> : std::true_type {
  using Enum = E;
};

inline constexpr std::array<std::string_view, 2> kBoolNames{"False", "True"};

template <class T>
concept HasIdents = requires {
  TIdentTraits<T>::Idents;
};

// The range of an integer type, clamped to what an ordinal holds.
template <class T>
constexpr std::int64_t MinOf() {
  using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                        std::type_identity<T>>::type;
  return static_cast<std::int64_t>(std::numeric_limits<U>::min());
}
template <class T>
constexpr std::int64_t MaxOf() {
  using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                        std::type_identity<T>>::type;
  if constexpr (std::numeric_limits<U>::max() > std::numeric_limits<std::int64_t>::max()) {
    return std::numeric_limits<std::int64_t>::max();
  } else {
    return static_cast<std::int64_t>(std::numeric_limits<U>::max());
  }
}

template <class T>
constexpr TTypeKind KindOf() {
  if constexpr (std::is_same_v<T, std::string>) {
    return TTypeKind::LString;
  } else if constexpr (std::is_same_v<T, TBytes>) {
    return TTypeKind::Binary;
  } else if constexpr (HasIdents<T>) {
    return TTypeKind::Integer;
  } else if constexpr (std::is_same_v<T, bool>) {
    return TTypeKind::Bool;
  } else if constexpr (std::is_enum_v<T>) {
    return TTypeKind::Enumeration;
  } else if constexpr (std::is_integral_v<T>) {
    return TTypeKind::Integer;
  } else if constexpr (IsSet<T>::value) {
    return TTypeKind::Set;
  } else if constexpr (IsEvent<T>::value) {
    return TTypeKind::Method;
  } else if constexpr (std::is_pointer_v<T> &&
                       std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return TTypeKind::Class;
  } else {
    static_assert(sizeof(T) == 0, "this C++ type cannot be published");
  }
}

}  // namespace typinfo_detail

// A published property from a const getter and, unless it is read-only, a setter.
template <class C, class R, class S = std::nullptr_t>
TPropInfo Property(std::string_view name, R (C::*getter)() const, S setter = nullptr) {
  using T = std::remove_cvref_t<R>;
  constexpr TTypeKind kind = typinfo_detail::KindOf<T>();
  TPropInfo info;
  info.Name = name;
  info.Kind = kind;
  auto get = [getter](const TObject& o) -> decltype(auto) {
    return (static_cast<const C&>(o).*getter)();
  };
  [[maybe_unused]] auto set = [setter](TObject& o, auto&& value) {
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      (static_cast<C&>(o).*setter)(std::forward<decltype(value)>(value));
    } else {
      (void)setter;
      (void)o;
      (void)value;
    }
  };
  constexpr bool writable = !std::is_same_v<S, std::nullptr_t>;

  if constexpr (kind == TTypeKind::LString) {
    info.GetString = [get](const TObject& o) { return std::string(get(o)); };
    if constexpr (writable) {
      info.SetString = [set](TObject& o, std::string v) { set(o, std::move(v)); };
    }
  } else if constexpr (kind == TTypeKind::Class) {
    using ObjectClass = std::remove_cv_t<std::remove_pointer_t<T>>;
    info.PropClass = &ObjectClass::StaticClass();
    info.GetObject = [get](const TObject& o) -> TObject* {
      return const_cast<TObject*>(static_cast<const TObject*>(get(o)));
    };
    if constexpr (writable) {
      info.SetObject = [set](TObject& o, TObject* v) { set(o, As<ObjectClass>(v)); };
    }
  } else if constexpr (kind == TTypeKind::Binary) {
    info.GetBytes = [get](const TObject& o) { return TBytes(get(o)); };
    if constexpr (writable) info.SetBytes = [set](TObject& o, TBytes v) { set(o, std::move(v)); };
  } else if constexpr (kind == TTypeKind::Method) {
    info.EventType = &typeid(T);
    info.GetMethod = [get](const TObject& o) {
      const T& event = get(o);
      return TMethodRef{event.Data(), event.Info(), static_cast<bool>(event)};
    };
    if constexpr (writable) {
      info.SetMethod = [set](TObject& o, const std::any& event) {
        set(o, std::any_cast<T>(event));
      };
    }
  } else if constexpr (kind == TTypeKind::Set) {
    using E = typename typinfo_detail::IsSet<T>::Enum;
    info.Names = TEnumTraits<E>::Names;
    info.GetOrdinal = [get](const TObject& o) { return static_cast<std::int64_t>(get(o).Bits()); };
    if constexpr (writable) {
      info.SetOrdinal = [set](TObject& o, std::int64_t v) {
        set(o, T::FromBits(static_cast<std::uint32_t>(v)));
      };
    }
  } else {
    if constexpr (kind == TTypeKind::Enumeration) info.Names = TEnumTraits<T>::Names;
    if constexpr (kind == TTypeKind::Bool) info.Names = typinfo_detail::kBoolNames;
    if constexpr (kind == TTypeKind::Integer) {
      info.MinValue = typinfo_detail::MinOf<T>();
      info.MaxValue = typinfo_detail::MaxOf<T>();
      if constexpr (typinfo_detail::HasIdents<T>) info.Idents = TIdentTraits<T>::Idents;
    }
    info.GetOrdinal = [get](const TObject& o) { return static_cast<std::int64_t>(get(o)); };
    if constexpr (writable) {
      info.SetOrdinal = [set](TObject& o, std::int64_t v) { set(o, static_cast<T>(v)); };
    }
  }
  return info;
}

// A published handler method of class C, bindable to events of the fitting signature.
template <class C, class... Args>
TMethodInfo Method(std::string_view name, void (C::*method)(Args...)) {
  using E = TEvent<void(Args...)>;
  return TMethodInfo{name, &typeid(E), [method](TObject* data, const TMethodInfo& self) {
                       return std::any(E(As<C>(data), method, &self));
                     }};
}

// A published component field of class C: a member pointer to a component of class T.
template <class C, class T>
TFieldInfo Field(std::string_view name, T* C::*member) {
  return TFieldInfo{name, &T::StaticClass(), [member](TObject& object, TObject* value) {
                      static_cast<C&>(object).*member = As<T>(value);
                    }};
}

namespace typinfo_detail {

inline void AddEntry(TClassPublished& table, TFieldInfo&& field) {
  table.Fields.push_back(std::move(field));
}
inline void AddEntry(TClassPublished& table, TPropInfo&& prop) {
  table.Properties.push_back(std::move(prop));
}
inline void AddEntry(TClassPublished& table, TMethodInfo&& method) {
  table.Methods.push_back(std::move(method));
}

template <class... Entries>
TClassPublished Publish(Entries&&... entries) {
  TClassPublished table;
  (AddEntry(table, std::forward<Entries>(entries)), ...);
  return table;
}

}  // namespace typinfo_detail

// Defines Class::PublishedTable() from a list of Property(...), Method(...) and Field(...)
// entries; `Self` names the class inside the list.
#define VESSA_PUBLISHED(Class, ...)                                                              \
  const ::vessa::TClassPublished& Class::PublishedTable() {                                      \
    using Self = Class;                                                                          \
    using ::vessa::Property;                                                                     \
    using ::vessa::Method;                                                                       \
    using ::vessa::Field;                                                                        \
    static const ::vessa::TClassPublished table = ::vessa::typinfo_detail::Publish(__VA_ARGS__); \
    return table;                                                                                \
  }

}  // namespace vessa
