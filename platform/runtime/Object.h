#pragma once

// The root of every class of the framework: a class name, a parent class, an is-a test
// and a checked cast. Published-property information hangs off TClass (classes/TypInfo.h).

#include <string>
#include <string_view>

#include "platform/runtime/Exceptions.h"

namespace vessa {

class TObject;
struct TClassPublished;

// One class of the framework: its name, its parent and what it publishes. There is exactly
// one TClass per class, reached through T::StaticClass() or an object's ClassType().
class TClass {
 public:
  using TPublishedFunc = const TClassPublished& (*)();

  constexpr TClass(std::string_view name, const TClass* parent, TPublishedFunc published = nullptr)
      : FName(name), FParent(parent), FPublished(published) {}
  TClass(const TClass&) = delete;
  TClass& operator=(const TClass&) = delete;

  std::string_view ClassName() const { return FName; }
  const TClass* ClassParent() const { return FParent; }
  // True when this class is `ancestor` or derives from it.
  bool InheritsFrom(const TClass& ancestor) const;
  // What this class itself publishes (not its ancestors); null when it publishes nothing.
  const TClassPublished* Published() const { return FPublished ? &FPublished() : nullptr; }

 private:
  std::string_view FName;
  const TClass* FParent;
  TPublishedFunc FPublished;
};

// Declares the class identity inside a class body: VESSA_CLASS for a class that publishes
// nothing of its own, VESSA_PUBLISHED_CLASS for one whose published table is defined beside
// the class in its .cpp (classes/TypInfo.h says how).
#define VESSA_CLASS_IDENTITY(Self, Parent, Published)                           \
 public:                                                                        \
  static const ::vessa::TClass& StaticClass() {                                 \
    static const ::vessa::TClass cls(#Self, &Parent::StaticClass(), Published); \
    return cls;                                                                 \
  }                                                                             \
  const ::vessa::TClass& ClassType() const override { return StaticClass(); }   \
                                                                                \
 private:

#define VESSA_CLASS(Self, Parent) VESSA_CLASS_IDENTITY(Self, Parent, nullptr)

#define VESSA_PUBLISHED_CLASS(Self, Parent)                \
 public:                                                   \
  static const ::vessa::TClassPublished& PublishedTable(); \
  VESSA_CLASS_IDENTITY(Self, Parent, &Self::PublishedTable)

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static const TClass& StaticClass();
  virtual const TClass& ClassType() const { return StaticClass(); }
  std::string ClassName() const { return std::string(ClassType().ClassName()); }
  bool InheritsFrom(const TClass& ancestor) const { return ClassType().InheritsFrom(ancestor); }
};

// The is-a test: an absent object is no instance of anything.
template <class T>
bool Is(const TObject* object) {
  return object != nullptr && object->InheritsFrom(T::StaticClass());
}

// The checked cast: an object of another class raises "Invalid class typecast".
// An absent object casts to an absent object.
template <class T>
T* As(TObject* object) {
  if (object == nullptr) return nullptr;
  if (!object->InheritsFrom(T::StaticClass())) throw EInvalidCast();
  return static_cast<T*>(object);
}

template <class T>
const T* As(const TObject* object) {
  return As<T>(const_cast<TObject*>(object));
}

}  // namespace vessa
