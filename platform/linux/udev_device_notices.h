#pragma once
// Arrival and removal notices of hidraw nodes from a libudev monitor. udev reports a node only
// after its rules ran (so the seat user's access is in place) and sysfs lists it.
//
// Two ways to use it: the GUI watches UdevNoticeMonitor::Fd() (a QSocketNotifier, say) and calls
// DrainPending() when it is readable; or UdevDeviceNoticeSource runs that loop on a thread of its
// own and posts each notice to the UI thread.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/device_notices.h"

struct udev;
struct udev_monitor;

namespace qm {

// Builds the notice for one udev event of a hidraw node: "add" is an arrival, "remove" a
// removal, "change" (rules run again, as installing the access rule does) a possible change of
// access rights; other actions give nothing. The interface name reads
// "HID#VID_04D9&PID_A116#0003:04D9:A116.0001#hidraw3", the IDs taken from the HID device's
// name in the node's devpath (still known when the device is already gone).
std::optional<DeviceNotice> NoticeFromUdevEvent(std::string_view action,
                                                std::string_view devpath);

// A source of pending notices behind a pollable descriptor.
class NoticeFeed {
 public:
  virtual ~NoticeFeed() = default;
  // Readable while notices are pending.
  virtual int Fd() const = 0;
  // Every notice received so far, oldest first; never blocks.
  virtual std::vector<DeviceNotice> DrainPending() = 0;
};

class UdevNoticeMonitor final : public NoticeFeed {
 public:
  // nullptr when udev cannot be reached (no netlink socket, for example).
  static std::unique_ptr<UdevNoticeMonitor> Create();
  ~UdevNoticeMonitor() override;
  UdevNoticeMonitor(const UdevNoticeMonitor&) = delete;
  UdevNoticeMonitor& operator=(const UdevNoticeMonitor&) = delete;

  int Fd() const override;
  std::vector<DeviceNotice> DrainPending() override;

 private:
  UdevNoticeMonitor(struct udev* udev, udev_monitor* monitor) : udev_(udev), monitor_(monitor) {}
  struct udev* udev_;
  udev_monitor* monitor_;
};

// Watches a feed on a thread of its own and posts each notice to the UI thread.
class UdevDeviceNoticeSource final : public DeviceNoticeSource {
 public:
  using FeedFactory = std::function<std::unique_ptr<NoticeFeed>()>;
  // Without a factory the feed is a UdevNoticeMonitor.
  explicit UdevDeviceNoticeSource(FeedFactory factory = {});
  ~UdevDeviceNoticeSource() override;
  bool Start(UiPoster& ui, Handler handler) override;
  void Stop() override;

 private:
  struct Shared;
  void Run(NoticeFeed& feed, int stop_fd);
  FeedFactory factory_;
  std::unique_ptr<NoticeFeed> feed_;
  int stop_fd_ = -1;
  std::thread thread_;
  std::shared_ptr<Shared> shared_;
  UiPoster* ui_ = nullptr;
};

}  // namespace qm
