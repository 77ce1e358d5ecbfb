#pragma once

// TComponent: a named object that may own other components. An owner frees what it owns;
// a freed component leaves its owner, whose components are told of the removal while the
// removed one is still whole.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/Set.h"
#include "platform/classes/TypInfo.h"

namespace vessa {

enum class TComponentStateFlag {
  Loading,     // from the start of reading a stored component until Loaded
  Writing,     // while form storage writes the component and all that it owns
  Destroying,  // set on a component and everything it owns before any of them is destroyed
  Designing,   // the component is being edited in a designer; taken from the owner
};
using TComponentState = TSet<TComponentStateFlag>;

enum class TOperation { Insert, Remove };

class TComponent : public TPersistent {
  VESSA_PUBLISHED_CLASS(TComponent, TPersistent)

 public:
  // The owner adopts the new component; a designing owner makes it designing too.
  explicit TComponent(TComponent* owner);
  // Prefer Free(): a component deleted directly is taken out of its owner only once its
  // derived parts are gone.
  ~TComponent() override;

  // Constructs a T owned by `owner`, as the class registry does. When no class from T up to
  // TComponent declares Notification, the component's Notification only passes notices on to
  // what it owns; while it owns nothing, its owner then skips it, which no component can tell
  // apart, so that building an owner of N such components (loading a form) does not notify
  // N times N.
  template <class T>
  static T* Construct(TComponent* owner) {
    T* component = new T(owner);
    if constexpr (requires {
                    requires std::is_same_v<decltype(&T::Notification),
                                            decltype(&TComponent::Notification)>;
                  }) {
      static_cast<TComponent*>(component)->SetOnlyPassesNotificationsOn();
    }
    return component;
  }

  // Frees the component: BeforeDestruction runs while it is whole and still owned, and is
  // marked destroying only when its owner is being destroyed; then the component and all it
  // owns are marked destroying, it leaves its owner (every component of the owner is notified
  // of the removal while it is still whole), its own components are freed, the last created
  // first, and it is destroyed.
  void Free();

  const std::string& Name() const { return FName; }
  // Raises when the name is not an identifier, or when another component of the owner has
  // it (ASCII case ignored). An empty name is allowed.
  void SetName(std::string name);

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  // The owned component at `index`, in creation order; EListError outside the list.
  TComponent* Components(int index) const;
  // The owned component of that name (ASCII case ignored), or null.
  TComponent* FindComponent(std::string_view name) const;

  TComponentState ComponentState() const { return FComponentState; }
  bool IsLoading() const { return FComponentState.Contains(TComponentStateFlag::Loading); }
  bool IsWriting() const { return FComponentState.Contains(TComponentStateFlag::Writing); }
  bool IsDestroying() const { return FComponentState.Contains(TComponentStateFlag::Destroying); }
  bool IsDesigning() const { return FComponentState.Contains(TComponentStateFlag::Designing); }

  // Framework use: form storage sets loading and writing, a designer sets designing.
  void SetLoading(bool on) { SetState(TComponentStateFlag::Loading, on); }
  void SetWriting(bool on) { SetState(TComponentStateFlag::Writing, on); }
  // Sets designing on this component and, when `deep`, on everything it owns.
  void SetDesigning(bool on, bool deep = true);

  // Form storage nests a component's stored block inside its parent's: a control inside its
  // parent control, a menu item inside its menu. The parent is no owner: the form owns all.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent* /*parent*/) {}
  // Calls `proc` for each child that form storage writes nested inside this component, in
  // order; `root` is the component being written (the form).
  virtual void GetChildren(const std::function<void(TComponent*)>& /*proc*/,
                           TComponent* /*root*/) const {}

  // The first step of Free, while the component is whole and still owned. IsDestroying()
  // tells whether it goes together with its owner.
  virtual void BeforeDestruction() {}
  // Called by form storage once the whole form is read; ends the loading state.
  virtual void Loaded();
  // Called on the owner and, through it, on every component it owns when a component is
  // inserted into or removed from the owner.
  virtual void Notification(TComponent* component, TOperation operation);

  // Adopts `component`, which must have no owner, and notifies (Insert).
  void InsertComponent(TComponent* component);
  // Releases `component` without freeing it, after notifying (Remove).
  void RemoveComponent(TComponent* component);
  // Frees every owned component, the last created first.
  void DestroyComponents();
  // Marks this component and everything it owns, recursively, as destroying.
  void Destroying();

 private:
  // The owned components of one name, ASCII case folded: the first in creation order, and
  // how many have it (InsertComponent may bring in a component whose name is taken).
  struct TNamed {
    TComponent* First = nullptr;
    int Count = 0;
  };

  void SetState(TComponentStateFlag flag, bool on);
  void Detach(TComponent* component);
  void SetOnlyPassesNotificationsOn();
  // Whether the owner must tell this component: always, unless Construct found that it only
  // passes notices on and it owns nothing to pass them to. The owner's FNotified holds
  // exactly its components for which this is true.
  bool WantsNotifications() const { return !FOnlyPassesNotificationsOn || !FComponents.empty(); }
  void AddNotified(TComponent* component);
  void RemoveNotified(const TComponent* component);
  void IndexName(TComponent* component);
  void UnindexName(const TComponent* component);

  std::string FName;
  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // FComponents by name, so that naming and finding a component cost the same however many
  // the owner holds. Nameless components are not in it.
  std::unordered_map<std::string, TNamed> FNames;
  // The components that Notification tells, in the order of FComponents.
  std::vector<TComponent*> FNotified;
  bool FOnlyPassesNotificationsOn = false;
  TComponentState FComponentState;
};

// Frees a component through TComponent::Free, for std::unique_ptr.
struct TComponentDeleter {
  void operator()(TComponent* component) const {
    if (component != nullptr) component->Free();
  }
};
template <class T>
using TComponentPtr = std::unique_ptr<T, TComponentDeleter>;

// A component name that is no identifier, or that its owner already holds.
class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vessa
