#pragma once

// Qt's event loop serves the watched handles (platform/runtime/WatchedHandle.h): each
// registered handle gets a socket notifier, whose activation runs the handle's call on the
// main thread. The Qt backend turns this on as it starts, and so does every Qt Widgets
// localiser, so any program with a QApplication serves the handles while its loop runs.

#include <QObject>
#include <QPointer>
#include <unordered_map>

#include "platform/runtime/WatchedHandle.h"

class QSocketNotifier;

namespace vessa {

class TQtHandleLoop : public QObject, public THandleLoop {
 public:
  // Attaches itself; `parent` owns it.
  explicit TQtHandleLoop(QObject& parent);
  // Detaches itself when it is still the attached loop.
  ~TQtHandleLoop() override;

  void HandleAdded(const TWatchedHandle& handle) override;
  void HandleRemoved(const TWatchedHandle& handle) noexcept override;

 private:
  // Each handle's notifier, a child of this object.
  std::unordered_map<const TWatchedHandle*, QPointer<QSocketNotifier>> FNotifiers;
};

// Makes Qt's event loop serve the watched handles: attaches a TQtHandleLoop owned by the
// running QCoreApplication, unless a loop is attached already. Does nothing without one.
void ServeWatchedHandlesInQt();

}  // namespace vessa
