/*
 * Turns udev hidraw events into DeviceNotice values and delivers them on the UI thread.
 * UdevNoticeMonitor owns a libudev monitor filtered to the hidraw subsystem. Its DrainPending
 * empties the socket and converts each event with NoticeFromUdevEvent, which builds an interface
 * name from the nearest HID device in the devpath. UdevDeviceNoticeSource runs a thread that polls
 * the feed and a stop eventfd. Notices are posted with a shared alive flag, so tasks still queued
 * after Stop drop their notice instead of calling the handler.
 */
#include "platform/linux/udev_device_notices.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>

#include "base/trace.h"

namespace qm {
namespace {

bool IsHexRun(std::string_view text, size_t count) {
  if (text.size() != count) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A HID device's kernel name: "BBBB:VVVV:PPPP.NNNN" (bus, vendor, product, instance, hex).
bool IsHidDeviceName(std::string_view name) {
  // Four hex digits, a colon, four, a colon and four make 14 characters, so the first dot must sit
  // at 14 and at least one instance digit must follow, as in "0003:1234:ABCD.000F".
  const size_t dot = name.find('.');
  if (dot != 14 || name.size() < 16) return false;
  return IsHexRun(name.substr(0, 4), 4) && name[4] == ':' && IsHexRun(name.substr(5, 4), 4) &&
         name[9] == ':' && IsHexRun(name.substr(10, 4), 4) &&
         IsHexRun(name.substr(15), name.size() - 15);
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<DeviceNotice> NoticeFromUdevEvent(std::string_view action,
                                                std::string_view devpath) {
  DeviceNotice notice;
  // Any other action, such as bind or unbind, gives nullopt and the event is dropped.
  if (action == "add") {
    notice.event = kDeviceArrival;
  } else if (action == "remove") {
    notice.event = kDeviceRemoveComplete;
  } else if (action == "change") {
    notice.event = kDeviceAccessChanged;
  } else {
    return std::nullopt;
  }
  notice.device_type = kDeviceTypeInterface;
  const size_t slash = devpath.rfind('/');
  // The node is the last devpath component, e.g. "hidraw3".
  const std::string_view node = slash == std::string_view::npos ? devpath : devpath.substr(slash + 1);
  // The nearest HID device above the node names its IDs.
  std::string_view hid;
  size_t end = devpath.size();
  // Components are walked from the end toward the start, so the innermost HID device wins. For
  // ".../0003:1234:ABCD.000F/hidraw/hidraw3" the walk tests "hidraw3", then "hidraw", then matches
  // the HID name.
  while (end > 0) {
    const size_t start = devpath.rfind('/', end - 1);
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view part = devpath.substr(from, end - from);
    if (IsHidDeviceName(part)) {
      hid = part;
      break;
    }
    if (start == std::string_view::npos) break;
    end = start;
  }
  if (hid.empty()) {
    // Without a HID device the whole devpath stands in for the IDs.
    notice.interface_name = "HID#" + std::string(devpath);
    return notice;
  }
  // Hex is uppercased; characters 5..8 are the vendor and 10..13 the product. The example gives
  // "HID#VID_1234&PID_ABCD#0003:1234:ABCD.000F#hidraw3".
  const std::string ids = Upper(hid);
  notice.interface_name = "HID#VID_" + ids.substr(5, 4) + "&PID_" + ids.substr(10, 4) + "#" +
                          ids + "#" + std::string(node);
  return notice;
}

std::unique_ptr<UdevNoticeMonitor> UdevNoticeMonitor::Create() {
  struct udev* udev = udev_new();
  if (udev == nullptr) return nullptr;
  // The "udev" source sends events after udev has processed them, not the raw kernel events.
  udev_monitor* monitor = udev_monitor_new_from_netlink(udev, "udev");
  if (monitor == nullptr ||
      udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    // On any failed step both references are released and no monitor is returned.
    if (monitor != nullptr) udev_monitor_unref(monitor);
    udev_unref(udev);
    return nullptr;
  }
  return std::unique_ptr<UdevNoticeMonitor>(new UdevNoticeMonitor(udev, monitor));
}

UdevNoticeMonitor::~UdevNoticeMonitor() {
  udev_monitor_unref(monitor_);
  udev_unref(udev_);
}

int UdevNoticeMonitor::Fd() const { return udev_monitor_get_fd(monitor_); }

std::vector<DeviceNotice> UdevNoticeMonitor::DrainPending() {
  std::vector<DeviceNotice> notices;
  // The monitor's socket is non-blocking: receive returns nullptr once nothing is left. A
  // message that fails the filter also gives nullptr, so stop only when the socket is empty.
  for (int i = 0; i < 1024; ++i) {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (device == nullptr) {
      pollfd pfd{Fd(), POLLIN, 0};
      // A zero-timeout poll tells an empty socket from a filtered-out message; while the socket is
      // still readable the loop tries again, up to the 1024-message cap.
      if (::poll(&pfd, 1, 0) <= 0 || !(pfd.revents & POLLIN)) break;
      continue;
    }
    const char* action = udev_device_get_action(device);
    const char* devpath = udev_device_get_devpath(device);
    // An event without an action or devpath is skipped, but its reference is dropped either way.
    if (action != nullptr && devpath != nullptr) {
      if (auto notice = NoticeFromUdevEvent(action, devpath)) notices.push_back(*notice);
    }
    udev_device_unref(device);
  }
  return notices;
}

// Each posted task holds a shared_ptr copy, so a task that runs after the source is stopped or
// destroyed still finds the flag and the handler.
struct UdevDeviceNoticeSource::Shared {
  std::atomic<bool> alive{true};
  Handler handler;
};

UdevDeviceNoticeSource::UdevDeviceNoticeSource(FeedFactory factory)
    : factory_(std::move(factory)) {
  // With no factory given, the real udev monitor is used; a factory lets a fake feed stand in.
  if (!factory_) factory_ = [] { return std::unique_ptr<NoticeFeed>(UdevNoticeMonitor::Create()); };
}

UdevDeviceNoticeSource::~UdevDeviceNoticeSource() { Stop(); }

bool UdevDeviceNoticeSource::Start(UiPoster& ui, Handler handler) {
  // Stopping first means a second Start replaces the earlier thread, feed and eventfd instead of
  // leaking them.
  Stop();
  feed_ = factory_();
  if (feed_ == nullptr) {
    Trace("udev: cannot watch HID devices");
    return false;
  }
  // Non-blocking, so Stop's write cannot block.
  stop_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stop_fd_ < 0) {
    feed_.reset();
    return false;
  }
  ui_ = &ui;
  // A fresh Shared for each Start: tasks left over from an earlier run keep the old flag, which
  // Stop has already cleared.
  shared_ = std::make_shared<Shared>();
  shared_->handler = std::move(handler);
  // The thread gets a raw feed pointer and a copy of the fd; this object keeps ownership and
  // releases both only after the join in Stop.
  thread_ = std::thread([this, feed = feed_.get(), fd = stop_fd_] { Run(*feed, fd); });
  return true;
}

void UdevDeviceNoticeSource::Run(NoticeFeed& feed, int stop_fd) {
  for (;;) {
    pollfd fds[2] = {{feed.Fd(), POLLIN, 0}, {stop_fd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      Trace("udev: watching HID devices failed");
      return;
    }
    // The stop request is checked before the feed, so no further notices are posted once Stop has
    // signalled.
    if (fds[1].revents & POLLIN) return;
    if (fds[0].revents & POLLIN) {
      for (const DeviceNotice& notice : feed.DrainPending()) {
        ui_->Post([shared = shared_, notice] {
          if (shared->alive.load()) shared->handler(notice);
        });
      }
    }
    // Events already readable are drained first; an error or hangup then ends the thread, which
    // Stop still joins.
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      Trace("udev: the device notice feed closed");
      return;
    }
  }
}

void UdevDeviceNoticeSource::Stop() {
  // Cleared before the join, so tasks already posted but not yet run do nothing from this point.
  if (shared_) shared_->alive.store(false);
  if (thread_.joinable()) {
    const uint64_t one = 1;
    // Adding one to the eventfd counter makes it readable, which ends the thread's poll; the
    // write's result is not checked.
    [[maybe_unused]] ssize_t written = ::write(stop_fd_, &one, sizeof one);
    thread_.join();
  }
  // Closed only after the join, because the thread polls this fd until it returns.
  if (stop_fd_ >= 0) ::close(stop_fd_);
  stop_fd_ = -1;
  feed_.reset();
  shared_.reset();
}

}  // namespace qm
