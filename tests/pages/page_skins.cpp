/*
 * Writes the plain-colour skin images that the settings-column page tests load, each at the size
 * given here. Pages that pick an image by value get one file per value, coloured from that value,
 * so a test can tell from one rendered pixel which file was drawn.
 */
#include "tests/pages/page_skins.h"

#include <string>

namespace qm::test {

void WritePageSkins(const ProgramFixture& folder) {
  folder.WriteSkin("BK_MainRight.png", 260, 561, kColumnBack);
  folder.WriteSkin("ItemBK.png", 242, 20, kHeaderFace);
  folder.WriteSkin("DPISetting/BK_DPISetting.png", 242, kDpiHeight, kDpiBack);
  folder.WriteSkin("DPISetting/BK-DPIValue.png", 25, 11, 0xFF050505);
  folder.WriteSkin("DPISetting/DPIStage/0.png", 7, 170, 0xFF202020);
  folder.WriteSkin("DPISetting/DPIStage/82.png", 7, 170, 0xFFE02020);
  // These mark colours are reused by the wheel page's marks below, so tests on either page compare
  // against the same two constants.
  folder.WriteSkin("Enable.png", 10, 10, kEnabledMark);
  folder.WriteSkin("Disable.png", 10, 10, kDisabledMark);
  folder.WriteSkin("Lighting/BK_Lighting.png", 242, kLightingHeight, kLightingBack);
  folder.WriteSkin("StageSlider/1.png", 128, 11, 0xFF202020);
  folder.WriteSkin("StageSlider/10.png", 128, 11, 0xFF20E020);
  folder.WriteSkin("USBReportRate/BK_USBReportRate.png", 242, kRateHeight, kRateBack);
  // One dial per report rate, red taken from RateDialColour: 1000 Hz gives 125 and 125 Hz gives
  // 15.
  for (int hz : {125, 250, 500, 1000})
    folder.WriteSkin("USBReportRate/" + std::to_string(hz) + "HZ.png", 128, 123, RateDialColour(hz));
  folder.WriteSkin("MouseAttribute/BK_MouseAttribute.png", 242, kDialHeight, kDialBack);
  // Steps 1..11, red from SpeedDialColour: step 8 gives 80.
  for (int step = 1; step <= 11; ++step)
    folder.WriteSkin("MouseAttribute/Speed/" + std::to_string(step) + ".png", 142, 142, SpeedDialColour(step));
  folder.WriteSkin("MouseAttribute/BK_ScrollSpeed.png", 242, kWheelHeight, kWheelBack);
  folder.WriteSkin("MouseAttribute/ScrollSpeed/Enable.png", 11, 12, kEnabledMark);
  folder.WriteSkin("MouseAttribute/ScrollSpeed/Disable.png", 11, 12, kDisabledMark);
  folder.WriteSkin("MouseAttribute/ScrollSpeed/ScrollLines.png", 51, 15, kLinesWell);
  folder.WriteSkin("AngleSnap/BK_AngleSnap.png", 242, kSnapHeight, kSnapBack);
}

}  // namespace qm::test
