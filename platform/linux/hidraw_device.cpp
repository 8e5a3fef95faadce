#include "platform/linux/hidraw_device.h"

#include <linux/hidraw.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/trace.h"
#include "platform/linux/eventfd_reader_event.h"

namespace qm {
namespace {

// Interrupted calls are repeated, but never endlessly: a seam (or a signal storm) that answers
// EINTR forever must end in a failure, not a hang.
constexpr int kMaxInterruptions = 100;
// Reports of other collections skipped in one go before the caller gets to look at its wake
// event or deadline again.
constexpr int kMaxSkippedReports = 64;
// Bound on the reports one discard throws away; hidraw queues 64 per open descriptor.
constexpr int kMaxDiscardedReports = 256;
// Largest report the ioctl request number can carry (14-bit size field).
constexpr size_t kMaxIoctlSize = (1u << _IOC_SIZEBITS) - 1;

template <typename Call>
auto Retry(Call call) {
  auto result = call();
  for (int i = 0; result < 0 && errno == EINTR && i < kMaxInterruptions; ++i) result = call();
  return result;
}

// Errors after which the node will not work again: the device was unplugged or the descriptor
// is broken.
bool IsGone(int error) {
  return error == ENODEV || error == EIO || error == ENXIO || error == EBADF ||
         error == ESHUTDOWN || error == EPIPE || error == ENOTCONN;
}

}  // namespace

HidrawDevice::HidrawDevice(SysCalls& sys, int fd, bool numbered, std::vector<uint8_t> input_ids)
    : sys_(sys),
      fd_(fd),
      numbered_(numbered),
      input_ids_(std::move(input_ids)),
      scratch_(kMaxReportSize) {}

HidrawDevice::~HidrawDevice() { sys_.Close(fd_); }

void HidrawDevice::NoteError(int error) {
  if (!gone_ && IsGone(error)) {
    gone_ = true;
    TraceF("hidraw: device gone (%s)", std::strerror(error));
  }
}

bool HidrawDevice::SetFeature(std::span<const uint8_t> report) {
  if (Gone() || report.empty() || report.size() > kMaxIoctlSize) return false;
  // The ioctl takes a writable buffer; the caller's report stays untouched.
  std::copy(report.begin(), report.end(), scratch_.begin());
  const int sent = Retry(
      [&] { return sys_.Ioctl(fd_, HIDIOCSFEATURE(report.size()), scratch_.data()); });
  if (sent < 0) NoteError(errno);
  return sent == static_cast<int>(report.size());
}

bool HidrawDevice::GetFeature(std::span<uint8_t> report) {
  if (Gone() || report.empty() || report.size() > kMaxIoctlSize) return false;
  const int got =
      Retry([&] { return sys_.Ioctl(fd_, HIDIOCGFEATURE(report.size()), report.data()); });
  if (got < 0) NoteError(errno);
  return got > 0;
}

bool HidrawDevice::WriteOutput(std::span<const uint8_t> report) {
  if (Gone() || report.empty()) return false;
  const ssize_t written = Retry([&] { return sys_.Write(fd_, report.data(), report.size()); });
  if (written < 0) NoteError(errno);
  return written == static_cast<ssize_t>(report.size());
}

HidrawDevice::Take HidrawDevice::TakeReport(std::span<uint8_t> buffer, size_t& length) {
  for (int skipped = 0; skipped < kMaxSkippedReports; ++skipped) {
    const ssize_t n = Retry([&] { return sys_.Read(fd_, scratch_.data(), scratch_.size()); });
    if (n < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return Take::kEmpty;
      NoteError(errno);
      return Take::kFailed;
    }
    if (n == 0) {
      // hidraw never hands over an empty report; end of file means the node is gone, and
      // treating it as "nothing yet" would spin on a node that polls readable forever.
      NoteError(ENODEV);
      return Take::kFailed;
    }
    const size_t size = static_cast<size_t>(n);
    if (numbered_) {
      if (std::find(input_ids_.begin(), input_ids_.end(), scratch_[0]) == input_ids_.end()) {
        continue;  // another collection's report
      }
      length = std::min(size, buffer.size());
      std::copy_n(scratch_.begin(), length, buffer.begin());
    } else {
      if (input_ids_.empty()) continue;  // this collection has no input reports
      buffer[0] = 0;
      length = std::min(size + 1, buffer.size());
      std::copy_n(scratch_.begin(), length - 1, buffer.begin() + 1);
    }
    return Take::kReport;
  }
  return Take::kEmpty;
}

int HidrawDevice::WaitReadable(int timeout_ms, int wake_fd) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (int interruptions = 0;; ++interruptions) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    int wait_ms = timeout_ms;
    if (timeout_ms > 0) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      wait_ms = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    const int ready = sys_.Poll(fds, wake_fd >= 0 ? 2 : 1, wait_ms);
    if (ready < 0) {
      if (errno == EINTR && interruptions < kMaxInterruptions) continue;
      NoteError(errno);
      return -1;
    }
    if (ready == 0) return 0;
    if (wake_fd >= 0 && (fds[1].revents & POLLIN)) return 2;
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
      NoteError(fds[0].revents & POLLNVAL ? EBADF : ENODEV);
      return -1;
    }
    if (fds[0].revents & POLLIN) return 1;
  }
}

HidReadResult HidrawDevice::ReadInput(std::span<uint8_t> buffer,
                                      std::chrono::milliseconds timeout) {
  using Clock = std::chrono::steady_clock;
  HidReadResult result;
  if (Gone() || buffer.empty()) return result;
  const auto deadline = Clock::now() + std::max(timeout, std::chrono::milliseconds(0));
  for (;;) {
    switch (TakeReport(buffer, result.length)) {
      case Take::kReport:
        result.status = HidReadResult::Status::kData;
        return result;
      case Take::kFailed:
        return result;
      case Take::kEmpty:
        break;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      result.status = HidReadResult::Status::kTimedOut;
      return result;
    }
    const int waited = WaitReadable(static_cast<int>(std::min<long long>(left.count(), 1 << 30)), -1);
    if (waited < 0) return result;
    // Readable or timed out: take another look; the deadline check above ends the loop.
  }
}

HidReadResult HidrawDevice::ReadInputUntilWoken(std::span<uint8_t> buffer, ReaderEvent& wake) {
  HidReadResult result;
  auto* event = dynamic_cast<EventFdReaderEvent*>(&wake);
  if (event == nullptr || buffer.empty()) return result;
  for (;;) {
    if (event->IsSet()) {
      result.status = HidReadResult::Status::kWoken;
      return result;
    }
    if (Gone()) return result;
    switch (TakeReport(buffer, result.length)) {
      case Take::kReport:
        result.status = HidReadResult::Status::kData;
        return result;
      case Take::kFailed:
        return result;
      case Take::kEmpty:
        break;
    }
    const int waited = WaitReadable(-1, event->Fd());
    if (waited == 2) {
      result.status = HidReadResult::Status::kWoken;
      return result;
    }
    if (waited < 0) return result;
  }
}

void HidrawDevice::DiscardQueuedInput() {
  if (Gone()) return;
  for (int i = 0; i < kMaxDiscardedReports; ++i) {
    const ssize_t n = Retry([&] { return sys_.Read(fd_, scratch_.data(), scratch_.size()); });
    if (n > 0) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) NoteError(errno);
    if (n == 0) NoteError(ENODEV);
    return;
  }
}

}  // namespace qm
