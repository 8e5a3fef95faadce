// Full repaint of the main window from the real skin files, the way the window paints: its canvas
// (main.png, loaded once), then every layer and caption of the busiest state (both left panels
// open, a button selected), and the settings column with two sections open. Run once with the
// decoded-image cache and once decoding every file at every paint, and print both.
//
//   skin_paint_bench [<program folder>] [<paints per mode>]
#include "base/program_folder.h"
#include "skin/skin_fonts.h"
#include "skin/skin_image.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#ifndef QM_BENCH_PROGRAM_DIR
#define QM_BENCH_PROGRAM_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;

void Text(QPainter& p, const QRect& r, const QString& text, Qt::Alignment align) {
  p.drawText(r, align | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// The main window's paint with the assignment and axis panels open and button 3 selected.
void PaintMainWindow(QImage& canvas, const QFont& font) {
  const QPoint front[7] = {{362, 82}, {540, 82}, {492, 159}, {358, 165}, {503, 176}, {356, 226}, {492, 250}};
  const int order[7] = {1, 2, 3, 7, 6, 5, 4};
  const int selected = 3;
  QPainter p(&canvas);
  qm::DrawSkinImage(p, "Skins\\Logo.png", 20, 32);
  qm::DrawSkinImage(p, "Skins\\BK_MainMid.png", 262, 32);
  qm::DrawSkinImage(p, "Skins\\Mouse\\Front\\MouseFront.png", 382, 36);
  qm::DrawSkinImage(p, "/Mouse/Front/F-" + std::to_string(selected) + "-over.png", front[selected - 1].x(),
                    front[selected - 1].y());
  for (int n : order) {
    if (n != selected) {
      qm::DrawSkinImage(p, "/Mouse/Front/F-" + std::to_string(n) + "-normal.png", front[n - 1].x(), front[n - 1].y());
    }
  }
  p.setFont(font);
  p.setPen(Qt::white);
  qm::DrawSkinImage(p, "/Skins/BK_MainLeft.png", 20, 107);
  qm::DrawSkinImage(p, "Skins\\MLogo.png", 40, 525);
  const int panel = 170;
  qm::DrawSkinImage(p, "/Skins/ButtonAssignment/BK_ButtonAssignment.png", 20, 127);
  for (int pos = 0; pos < 7; ++pos) {
    Text(p, QRect(31, 156 + 20 * pos, 84, 14), QStringLiteral("Button %1").arg(pos + 1), Qt::AlignHCenter);
  }
  const int base = 195 + panel;
  qm::DrawSkinImage(p, "/Skins/XYSensitivity/BK_XYSensSetting.png", 20, base);
  Text(p, QRect(37, base + 20, 225, 20), QStringLiteral("x-Axis"), Qt::AlignLeft);
  Text(p, QRect(37, base + 80, 225, 20), QStringLiteral("y-Axis"), Qt::AlignLeft);
  for (int k = 0; k < 10; ++k) {
    Text(p, QRect(44 + 21 * k, base + 57, 218 - 21 * k, 20), QString::number(k + 1), Qt::AlignLeft);
    Text(p, QRect(44 + 21 * k, base + 117, 218 - 21 * k, 20), QString::number(k + 1), Qt::AlignLeft);
  }
}

// The settings column's own repaint with the DPI and lighting pages open.
void PaintSettingsColumn(QImage& container, QImage& dpi, QImage& lighting, const QFont& font) {
  {
    QPainter p(&container);
    qm::DrawSkinImage(p, "BK_MainRight.png", 0, 0);
  }
  {
    QPainter p(&dpi);
    qm::DrawSkinImage(p, "DPISetting/BK_DPISetting.png", 0, 0);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int k = 0; k < 7; ++k) {
      qm::DrawSkinImage(p, "DPISetting/BK-DPIValue.png", 20 + 30 * k, 182);
      Text(p, QRect(20 + 30 * k, 182, 25, 11), QString::number((k + 1) * 800), Qt::AlignHCenter);
      qm::DrawSkinImage(p, k % 3 ? "Enable.png" : "Disable.png", 25 + 30 * k, 202);
    }
  }
  {
    QPainter p(&lighting);
    qm::DrawSkinImage(p, "Lighting/BK_Lighting.png", 0, 0);
    p.setFont(font);
    p.setPen(Qt::white);
    for (int m = 0; m < 3; ++m) {
      qm::DrawSkinImage(p, m == 1 ? "Enable.png" : "Disable.png", 10, 20 + 29 * m);
      for (int i = 0; i < 5; ++i) Text(p, QRect(100 + 30 * i, 33 + 29 * m, 30, 15), QStringLiteral("%1S").arg(i + 4), Qt::AlignLeft);
    }
  }
}

struct Result {
  double median_ms, p90_ms, mean_ms;
};

Result Measure(int paints, bool cache) {
  qm::SetSkinImageCacheEnabled(cache);
  qm::ClearSkinImageCache();
  const QImage main_canvas = qm::LoadSkinBitmap("/skins/main.png");
  const QImage container_canvas = qm::LoadSkinBitmap("BK_MainRight.png");
  const QImage dpi_canvas = qm::LoadSkinBitmap("DPISetting/BK_DPISetting.png");
  const QImage lighting_canvas = qm::LoadSkinBitmap("Lighting/BK_Lighting.png");
  const QFont font = qm::SkinFont(QStringLiteral("Arial"), 13, 400);
  std::vector<double> times;
  QImage window(main_canvas.size(), QImage::Format_RGB32);  // the window's backing store
  for (int i = 0; i < paints + 3; ++i) {
    QImage canvas = main_canvas, container = container_canvas, dpi = dpi_canvas, lighting = lighting_canvas;
    canvas.detach();
    container.detach();
    dpi.detach();
    lighting.detach();
    const auto start = Clock::now();
    PaintMainWindow(canvas, font);
    PaintSettingsColumn(container, dpi, lighting, font);
    {
      // One copy of each canvas to the screen.
      QPainter screen(&window);
      screen.drawImage(0, 0, canvas);
      screen.drawImage(735, 32, container);
      screen.drawImage(735, 54, dpi);
      screen.drawImage(735, 54 + dpi.height() + 25, lighting);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (i >= 3) times.push_back(ms);  // the first paints warm up fonts and caches
  }
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  return {times[times.size() / 2], times[times.size() * 9 / 10], sum / times.size()};
}

// Skin files younger than the cache's racy window are decoded at every paint; installed skins
// are older than that, so wait until a freshly built tree has aged.
void WaitForSkinsToSettle(const QString& skins) {
  QDateTime newest;
  QDirIterator it(skins, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) newest = std::max(newest, QFileInfo(it.next()).lastModified());
  const qint64 age_ms = newest.msecsTo(QDateTime::currentDateTime());
  if (age_ms < 2500) std::this_thread::sleep_for(std::chrono::milliseconds(2500 - age_ms));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QString folder = argc > 1 && argv[1][0] != 0 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QM_BENCH_PROGRAM_DIR);
  const int paints = argc > 2 ? std::max(5, std::atoi(argv[2])) : 200;
  qm::SetProgramFolder(folder.toStdString());
  qm::InstallFontSubstitutions();
  if (qm::LoadSkinBitmap("main.png").isNull()) {
    std::fprintf(stderr, "no skins in %s/Skins\n", qPrintable(folder));
    return 1;
  }
  WaitForSkinsToSettle(folder + QStringLiteral("/Skins"));
  const Result cached = Measure(paints, true);
  const qm::SkinCacheStats stats = qm::SkinImageCacheStats();
  const Result uncached = Measure(paints, false);
  std::printf("Full repaint of the main window (1000 x 640) and its settings column, %d paints each\n", paints);
  std::printf("  with decoded-image cache:    median %6.2f ms   p90 %6.2f ms   mean %6.2f ms  (%zu images, %.1f MB)\n",
              cached.median_ms, cached.p90_ms, cached.mean_ms, stats.entries, stats.bytes / 1048576.0);
  std::printf("  decoding every file per paint: median %6.2f ms   p90 %6.2f ms   mean %6.2f ms\n", uncached.median_ms,
              uncached.p90_ms, uncached.mean_ms);
  std::printf("  goal: median at most 16 ms with the cache: %s\n", cached.median_ms <= 16.0 ? "met" : "MISSED");
  return 0;
}
