#pragma once

// Events: a handler bound to an object. A handler bound from a stored form names a published
// method of that object (TMethodInfo, classes/TypInfo.h), so the form writer can store it by
// name; a handler bound from code may be any callable and is not stored.

#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace vessa {

class TObject;
struct TMethodInfo;

template <class Signature>
class TEvent;

template <class... Args>
class TEvent<void(Args...)> {
 public:
  TEvent() = default;

  // Binds `method` of `object`; `info` names it when it is a published method.
  template <class C>
  TEvent(C* object, void (C::*method)(Args...), const TMethodInfo* info = nullptr)
      : FData(object),
        FInfo(info),
        FCall([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); }) {}

  // Binds any callable; such a handler has no name and is never stored.
  template <class F>
  requires std::is_invocable_v<F&, Args...> &&
      (!std::is_same_v<std::decay_t<F>, TEvent>)explicit TEvent(F call)
      : FCall(std::move(call)) {}

  explicit operator bool() const { return static_cast<bool>(FCall); }
  void operator()(Args... args) const {
    if (FCall) FCall(std::forward<Args>(args)...);
  }

  // The object the handler belongs to, and the published method it names (or null).
  TObject* Data() const { return FData; }
  const TMethodInfo* Info() const { return FInfo; }

 private:
  TObject* FData = nullptr;
  const TMethodInfo* FInfo = nullptr;
  std::function<void(Args...)> FCall;
};

// The framework's plain event: the object that sent it.
using TNotifyEvent = TEvent<void(TObject* Sender)>;

}  // namespace vessa
