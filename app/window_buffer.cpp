#include "app/window_buffer.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace qm {

std::thread PrepareWindowBuffer(QWidget& window) {
#ifdef MADV_POPULATE_WRITE
  // Only where the buffer is an image the store holds from its resize on (X11, and the test
  // platform); elsewhere (Wayland) the buffer exists only while a paint runs.
  const QString platform = QGuiApplication::platformName();
  if (platform != QLatin1String("xcb") && platform != QLatin1String("offscreen")) return {};
  QBackingStore* store = window.backingStore();
  if (store == nullptr) return {};
  // The toolkit resizes the buffer to the window at the first paint; done now, the paint finds
  // it the right size and keeps it.
  if (store->size() != window.size()) store->resize(window.size());
  QPaintDevice* device = store->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return {};
  auto* image = static_cast<QImage*>(device);
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = reinterpret_cast<std::uintptr_t>(image->constBits());
  const std::uintptr_t start = first & ~(page - 1);
  const std::uintptr_t end = first + static_cast<std::uintptr_t>(image->sizeInBytes());
  if (first == 0 || end <= start) return {};
  // Writable pages for the whole range, in one call: no fault per page. A kernel without the
  // call refuses it and the paint takes the faults as before.
  return std::thread([start, end] {
    madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
  });
#else
  (void)window;
  return {};
#endif
}

}  // namespace qm
