#include "platform/backends/qt/QtHandleLoop.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace vessa {

TQtHandleLoop::TQtHandleLoop(QObject& parent) : QObject(&parent) { AttachHandleLoop(this); }

TQtHandleLoop::~TQtHandleLoop() {
  if (CurrentHandleLoop() == this) AttachHandleLoop(nullptr);
}

void TQtHandleLoop::HandleAdded(const TWatchedHandle& handle) {
  auto* notifier = new QSocketNotifier(handle.Handle(), QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [&handle] { handle.Ready(); });
  FNotifiers[&handle] = notifier;
}

void TQtHandleLoop::HandleRemoved(const TWatchedHandle& handle) noexcept {
  auto it = FNotifiers.find(&handle);
  if (it == FNotifiers.end()) return;
  // The notifier may be the one whose signal is being delivered: it goes once control is
  // back in the event loop, and calls nothing meanwhile.
  if (QSocketNotifier* notifier = it->second) {
    notifier->setEnabled(false);
    notifier->disconnect();
    notifier->deleteLater();
  }
  FNotifiers.erase(it);
}

void ServeWatchedHandlesInQt() {
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr || CurrentHandleLoop() != nullptr) return;
  new TQtHandleLoop(*application);
}

}  // namespace vessa
