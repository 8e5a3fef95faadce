#pragma once
// What the main window's controller runs on: the mouse (hidraw or emulated), its plug notices,
// the pacing of its commands and the desktop's pointer settings. Each must outlive the
// controller.
namespace qm {

class DeviceNoticeSource;
class HidPlatform;
class PointerSettings;
class Sleeper;

struct ControllerServices {
  HidPlatform* platform = nullptr;
  DeviceNoticeSource* notices = nullptr;
  Sleeper* pacing = nullptr;  // nullptr: real time
  PointerSettings* pointer = nullptr;
  // Whether the desktop shows a tray; nullptr: ask the toolkit. Without one, closing the window
  // minimises it instead of hiding it where nobody could reach it.
  bool (*tray_available)() = nullptr;
};

}  // namespace qm
