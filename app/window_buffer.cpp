#include "app/window_buffer.h"

#include <QBackingStore>
#include <QWidget>

namespace qm {

void ReleaseWindowBuffer(QWidget& window) {
  if (window.isVisible() || !window.isWindow()) return;
  QBackingStore* store = window.backingStore();
  // One pixel rather than none: every platform's buffer takes that size.
  if (store != nullptr && store->size() != QSize(1, 1)) store->resize(QSize(1, 1));
}

}  // namespace qm
