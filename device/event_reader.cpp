#include "device/event_reader.h"

#include <algorithm>
#include <array>

#include "device/hid_link.h"

namespace qm {

EventReader::EventReader(HidLink& link, Sink sink) : link_(link), sink_(std::move(sink)) {}

EventReader::~EventReader() { Stop(); }

void EventReader::Start() {
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

void EventReader::Stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  link_.ReaderEvent->Set();
  thread_.join();
}

void EventReader::Run() {
  qm::ReaderEvent& wake = *link_.ReaderEvent;
  for (;;) {
    // Reset before looking at the state: a wake-up that comes after this point is kept, and
    // one that came before it has already changed what is looked at below.
    wake.Reset();
    if (stop_) return;
    // Holding the handle for the length of the read keeps it open even if discovery replaces it
    // meanwhile; it closes when this reference goes.
    std::shared_ptr<HidDevice> input = link_.InputHandle();
    const size_t length = std::min<size_t>(link_.EventInputLength, kEventBufferSize);
    if (link_.Connected != 1 || !input || length == 0) {
      input.reset();
      wake.Wait();
      continue;
    }
    // A report longer than the buffer is cut to it.
    std::array<uint8_t, kEventBufferSize> buffer{};
    const HidReadResult result = input->ReadInputUntilWoken(std::span(buffer.data(), length), wake);
    if (result.status == HidReadResult::Status::kData) {
      if (link_.Connected != 0 && result.length > 0 && buffer[0] == 0x06 && buffer[1] == 0x07)
        sink_(buffer[2], buffer[3]);
    } else if (result.status == HidReadResult::Status::kFailed) {
      // The handle is dead (the mouse went away). Let go of it and sleep until discovery or
      // Stop wakes us, rather than failing the same read over and over.
      input.reset();
      wake.Wait();
    }
  }
}

}  // namespace qm
