// A full upload against the emulated mouse with the real sleeper: how close the wall time comes
// to the protocol's own pacing (3,512 ms). Goal: a ratio of at most 1.01.
//
// Usage: upload_bench [runs]   (default 3)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/program_folder.h"
#include "config/device_image.h"
#include "session/upload.h"
#include "device/discovery.h"
#include "device/hid_link.h"
#include "device/sleeper.h"
#include "emulator/mouse_emulator.h"
#include "catalogue/text_catalogue.h"
#include "store/profile_store.h"

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;

  // A program folder with the current profile's files, so the run includes the save.
  std::string pattern = (std::filesystem::temp_directory_path() / "qm-upload-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const std::filesystem::path folder = pattern;
  qm::SetProgramFolder(folder);
  qm::BuildCatalogue("EN");
  std::vector<uint8_t> blank(qm::kSettingsFileSize, 0);
  qm::WriteFileAtomic(folder / "config0.bin", blank);

  qm::MouseEmulator mouse(qm::MouseEmulator::Time::kReal);
  qm::HidLink link(mouse.Platform(), qm::RealSleeper());
  if (qm::DiscoverDevice(link) != 1) {
    std::fprintf(stderr, "upload_bench: the emulated mouse was not found\n");
    return 1;
  }
  qm::ProfileSettings record{};
  qm::ResetSettings(record);
  qm::ProfileStore store(record);
  qm::DeviceImage image;
  // The installed profile ini already holds the labels; only the settings file changes per run.
  qm::ButtonLabels clicks;
  clicks.fill("Click");
  store.SetAssignmentLabels(clicks);
  store.WriteAssignmentLabels(qm::ProfileStore::ProfileIniOf(0));

  std::vector<double> walls;
  for (int run = 0; run < runs; ++run) {
    record.StageDpi[0] = static_cast<uint8_t>(10 + run);  // a real edit, so the save writes
    const auto start = std::chrono::steady_clock::now();
    const bool ok = qm::UploadDeviceImage(link, image, record, store).ok();
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
      std::fprintf(stderr, "upload_bench: the upload failed\n");
      return 1;
    }
    std::printf("run %d: wall %.1f ms, pacing %d ms, ratio %.4f\n", run + 1, wall, qm::kUploadPacingMs,
                wall / qm::kUploadPacingMs);
    walls.push_back(wall);
  }
  // What the closing save costs by itself (one more edit, the same files).
  record.StageDpi[0] = 9;
  const auto save_start = std::chrono::steady_clock::now();
  store.SaveProfileFiles();
  const double save = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - save_start).count();
  std::printf("of which the profile save: about %.1f ms\n", save);
  // The median keeps a run disturbed by other work on the machine from deciding the result.
  std::sort(walls.begin(), walls.end());
  const double median = walls[walls.size() / 2];
  std::printf("upload: wall %.1f ms (median of %d, best %.1f), pacing sum %d ms, ratio %.4f (goal <= 1.01)\n",
              median, runs, walls.front(), qm::kUploadPacingMs, median / qm::kUploadPacingMs);

  std::error_code error;
  std::filesystem::remove_all(folder, error);
  return 0;
}
