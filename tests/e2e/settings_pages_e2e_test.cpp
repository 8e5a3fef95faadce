// The settings column of the real program, from a copy of its program folder on an X server of
// its own with the emulated mouse, driven with xdotool: every section opened, stage 3 typed to
// 1600 DPI, stage 5 switched off, a colour chosen for stage 1 in the colour dialog, the Neon
// effect at step 4, 500 Hz, angle snapping on, pointer speed step 8, 7 wheel lines; then Apply.
// The mouse, the saved profile, quellmark-cli's image of it and the desktop's pointer settings
// are checked. Screenshots of the column (top and bottom) go to e2e-artifacts.
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>

#include "emulator/mouse_firmware.h"
#include "tests/e2e/mouse_memory.h"
#include "tests/e2e/program_test.h"

// Last: Xlib defines macros (Status, Bool) that Qt's headers use as names.
#include <X11/Xlib.h>

namespace qm::e2e {
namespace {

using namespace std::chrono_literals;

constexpr QPoint kColumn{735, 32};  // the column's top-left in the window
constexpr int kVisible = 561;
constexpr QPoint kApplyButton{951, 619};
constexpr QPoint kAway{600, 470};

// The page backgrounds of the seven sections, top to bottom.
constexpr std::array<const char*, 7> kPageFiles{
    "DPISetting/BK_DPISetting.png",         "Lighting/BK_Lighting.png",
    "USBReportRate/BK_USBReportRate.png",   "MouseAttribute/BK_MouseAttribute.png",
    "MouseAttribute/BK_MouseAttribute.png", "MouseAttribute/BK_ScrollSpeed.png",
    "AngleSnap/BK_AngleSnap.png"};

// The report rate the emulated mouse holds for slot 0.
std::optional<int> MouseReportRate(const std::filesystem::path& state_file) {
  std::ifstream in(state_file);
  std::stringstream text;
  text << in.rdbuf();
  FirmwareState state;
  if (!ParseFirmwareState(text.str(), &state)) return std::nullopt;
  return state.slot_memory[0].report_rate;
}

QByteArray Hex(const QString& output, const QString& key) {
  for (const QString& line : output.split('\n')) {
    if (line.startsWith(key + "=")) return QByteArray::fromHex(line.mid(key.size() + 1).toLatin1());
  }
  return {};
}

class SettingsPagesEndToEnd : public ProgramTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(StartDesktop(/*tray=*/false));
    // Pointer speed and double-click time land in a settings file of the test's own.
    run_->SetEnvironment("GSETTINGS_BACKEND", "keyfile");
    run_->SetEnvironment("XDG_CONFIG_HOME", QString::fromStdString(ConfigHome().string()));

    // Where the headers and pages lie with every section open.
    int top = 2;
    int stacked = 0;
    for (int k = 0; k < 7; ++k) {
      header_top_[size_t(k)] = top;
      const int height = Skin(kPageFiles[size_t(k)]).height();
      ASSERT_GT(height, 0) << kPageFiles[size_t(k)];
      top += 20 + height + 5;
      stacked += 20 + height + 10;
    }
    const int last_bottom = header_top_[6] + 20 + Skin(kPageFiles[6]).height();
    bottom_position_ = std::max({stacked, 563, last_bottom}) - kVisible;
  }

  std::filesystem::path ConfigHome() const { return Root() / "config"; }
  static QRgb Stored(const QImage& image, QPoint at) { return Shown(image, at); }

  // A point of section k's page (page pixels) in the window, with the column scrolled to
  // `position`.
  QPoint OnPage(int k, QPoint in_page, int position) const {
    return kColumn + QPoint(in_page.x(), header_top_[size_t(k)] + 20 + in_page.y() - position);
  }
  QPoint OnHeader(int k) const { return kColumn + QPoint(100, 2 + 25 * k + 10); }

  // The page background shows at a spot of page k where nothing is drawn over it.
  bool PageShown(const QImage& shot, int k, int position) const {
    const QPoint spot(237, 3);
    return Shown(shot, OnPage(k, spot, position)) == Stored(Skin(kPageFiles[size_t(k)]), spot);
  }

  // The window and, cut out of it, the settings column.
  void SaveColumn(const QString& name) const {
    const QImage shot = Save(name + ".png");
    shot.copy(QRect(kColumn, QSize(260, kVisible))).save(Artifact(name + "-column.png"));
  }
  void Focus(const QString& window) { run_->Xdo({"windowfocus", "--sync", window}); }
  void Keys(const QStringList& keys) {
    for (const QString& key : keys) run_->Xdo({"key", key});
  }
  void Type(const QString& text) { run_->Xdo({"type", "--delay", "30", text}); }

  QString Cli(const QStringList& args) const {
    QProcess cli;
    cli.start(QString::fromStdString((run_->ProgramFolder() / "quellmark-cli").string()), args);
    if (!cli.waitForFinished(30000) || cli.exitCode() != 0) return {};
    return QString::fromLocal8Bit(cli.readAllStandardOutput());
  }

  struct PointerControl {
    int numerator = 0, denominator = 0, threshold = 0;
  };
  PointerControl XPointer(const PointerControl* set = nullptr) const {
    PointerControl pc;
    Display* display = XOpenDisplay(x_.Display().toLatin1().constData());
    if (display == nullptr) return pc;
    if (set) XChangePointerControl(display, True, True, set->numerator, set->denominator, set->threshold);
    XGetPointerControl(display, &pc.numerator, &pc.denominator, &pc.threshold);
    XCloseDisplay(display);
    return pc;
  }
  QString GnomeSettings() const {
    QFile file(QString::fromStdString((ConfigHome() / "glib-2.0" / "settings" / "keyfile").string()));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  std::array<int, 7> header_top_{};
  int bottom_position_ = 0;
};

TEST_F(SettingsPagesEndToEnd, EverySettingOfTheColumnReachesTheMouseTheFilesAndTheDesktop) {
  ASSERT_TRUE(run_->Start(Artifact("settings-pages.log")));
  WaitForMainWindow();
  const QString main_window = QString::number(window_);

  // Every section open, the lowest first so the headers still to click stay where they are.
  for (int k = 6; k >= 0; --k) run_->Click(origin_, OnHeader(k));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return PageShown(s, 0, 0) && PageShown(s, 1, 0) && PageShown(s, 2, 0);
  })) << "the sections did not open";

  // Stage 3: 1600 DPI, typed into its value field.
  Focus(main_window);
  run_->Click(origin_, OnPage(0, {20 + 60 + 12, 187}, 0));
  Type("1600");
  Keys({"Return"});
  // Stage 5 off.
  run_->Click(origin_, OnPage(0, {25 + 120 + 5, 206}, 0));

  // Stage 1's colour, chosen in the colour dialog: its HTML field takes the colour.
  run_->Click(origin_, OnPage(0, {30, 220}, 0));
  QString dialog;
  ASSERT_TRUE(WaitFor([&] {
    dialog = run_->Xdo({"search", "--onlyvisible", "--name", "^DPI Stage Color 1$"}).split('\n').value(0);
    return !dialog.isEmpty();
  }, 15s)) << "the colour dialog did not open";
  Focus(dialog);
  Keys({"alt+h"});
  Type("#00ff80");
  const QImage dialog_shot = run_->Grab(dialog.toULong());
  if (!dialog_shot.isNull()) dialog_shot.save(Artifact("settings-colour-dialog.png"));
  Keys({"Return"});
  ASSERT_TRUE(WaitFor([&] {
    return run_->Xdo({"search", "--onlyvisible", "--name", "^DPI Stage Color 1$"}).trimmed().isEmpty();
  }, 15s)) << "the colour dialog did not close";

  // Neon at step 4; 125, then 500 reports per second (upper left, then lower right quarter).
  run_->Click(origin_, OnPage(1, {15, 82}, 0));
  run_->Click(origin_, OnPage(1, {100 + 88, 82}, 0));
  run_->Click(origin_, OnPage(2, {121 - 30, 66 - 30}, 0));
  run_->Click(origin_, OnPage(2, {121 + 30, 66 + 30}, 0));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return Shown(s, OnPage(1, {12, 80}, 0)) == Stored(Skin("Enable.png"), {2, 2});
  })) << "Neon is not shown chosen";
  SaveColumn("settings-column-top");

  // The wheel over the column takes it to its end.
  run_->MoveTo(origin_, kColumn + QPoint(120, 300));
  run_->Xdo({"click", "--repeat", "12", "--delay", "40", "5"});
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) { return PageShown(s, 6, bottom_position_); }))
      << "the wheel did not scroll the column to its end";

  // Pointer speed step 8, 7 wheel lines (typed over the count), angle snapping on.
  const int at = bottom_position_;
  run_->Click(origin_, OnPage(3, {121 + 25, 91 - 45}, at));
  run_->Click(origin_, OnPage(5, {168, 22}, at));
  Focus(main_window);
  Keys({"ctrl+a"});
  Type("7");
  run_->Click(origin_, OnPage(6, {30, 35}, at));
  run_->MoveTo(origin_, kAway);
  ASSERT_TRUE(ShotShows([&](const QImage& s) {
    return Shown(s, OnPage(6, {27, 32}, at)) == Stored(Skin("Enable.png"), {2, 2});
  })) << "angle snapping is not shown on";
  SaveColumn("settings-column-bottom");

  // Apply, with the X server's pointer acceleration put elsewhere first: Apply sets it back.
  const PointerControl elsewhere{3, 1, 7};
  ASSERT_EQ(XPointer(&elsewhere).numerator, 3);
  run_->Click(origin_, kApplyButton);
  run_->MoveTo(origin_, kAway);
  std::string why;
  std::optional<ProfileSettings> saved;
  ASSERT_TRUE(WaitFor([&] {
    saved = ReadSettingsFile(run_->ProgramFolder() / "config0.bin");
    return saved && saved->PointerSpeed == 8 && MouseHolds(run_->EmulatorState(), *saved, &why);
  }, 30s)) << "after Apply: " << why;
  EXPECT_EQ(saved->StageDpi[2], 32);
  EXPECT_EQ(saved->StageEnabled[4], 0);
  EXPECT_EQ(saved->StageColor[0][0], 0x00);
  EXPECT_EQ(saved->StageColor[0][1], 0xFF);
  EXPECT_EQ(saved->StageColor[0][2], 0x80);
  EXPECT_EQ(saved->LightMode, 3);
  EXPECT_EQ(saved->LightParam3, 4);
  EXPECT_EQ(saved->ReportRate, 2);
  EXPECT_EQ(saved->AngleSnapOn, 1);
  EXPECT_EQ(saved->WheelPageMode, 0);
  EXPECT_EQ(saved->WheelLines, 7);
  EXPECT_EQ(MouseReportRate(run_->EmulatorState()), 2);

  // The desktop: acceleration off again on the X server, speed step 8 (0.4) and the record's
  // double-click time in the settings file.
  EXPECT_TRUE(WaitFor([&] { return XPointer().numerator == 1; }, 10s)) << "X pointer control unchanged";
  EXPECT_EQ(XPointer().denominator, 1);
  EXPECT_TRUE(WaitFor([&] { return GnomeSettings().contains("speed=0.4"); }, 10s)) << GnomeSettings().toStdString();
  EXPECT_TRUE(GnomeSettings().contains(QStringLiteral("double-click=%1").arg(970 - 70 * saved->DoubleClickSpeed)));

  // The mouse's configuration page is what quellmark-cli computes from the saved file, with the
  // values at their places.
  EXPECT_EQ(run_->Stop(15s), 0);
  const QString state = QString::fromStdString(run_->EmulatorState().string());
  const QByteArray mouse = Hex(Cli({"--emulator=" + state, "read-config"}), "config");
  const QByteArray image =
      Hex(Cli({"image", QString::fromStdString((run_->ProgramFolder() / "config0.bin").string())}), "config");
  ASSERT_EQ(mouse.size(), 128);
  EXPECT_EQ(mouse, image);
  auto byte = [&](int offset) { return static_cast<unsigned char>(mouse[offset]); };
  EXPECT_EQ(byte(0x31), 0x80);           // angle snapping on
  EXPECT_EQ(byte(0x47), 3);              // Neon
  EXPECT_EQ(byte(0x48), 4 * 3);          // its step
  EXPECT_EQ(byte(0x54 + 2), 32 / 2);     // stage 3: 1600 DPI
  EXPECT_EQ(byte(0x64) & (1 << 4), 0);   // stage 5 off
  EXPECT_NE(byte(0x64) & (1 << 2), 0);
  EXPECT_EQ(byte(0x68), 0x00);           // stage 1's colour
  EXPECT_EQ(byte(0x69), 0xFF);
  EXPECT_EQ(byte(0x6A), 0x80);
}

}  // namespace
}  // namespace qm::e2e
