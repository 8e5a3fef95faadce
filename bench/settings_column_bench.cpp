// The settings column as the main window shows it (inside its skinned scroll frame, 260 x 561),
// on the offscreen platform with the real skin files: the time from a section's toggle, or a
// scroll request, to the end of the repaint it causes. A frame at 60 Hz is 16.7 ms.
//
//   settings_column_bench [<program folder>] [<rounds>]
#include <QApplication>
#include <QFileInfo>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "base/program_folder.h"
#include "catalogue/text_catalogue.h"
#include "config/profile_editor.h"
#include "config/profile_settings.h"
#include "pages/settings_column.h"
#include "skin/skin_fonts.h"
#include "skin/skin_image.h"
#include "skin/skin_scroll_wnd.h"

#ifndef QM_BENCH_PROGRAM_DIR
#define QM_BENCH_PROGRAM_DIR ""
#endif

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
  double median = 0;
  double p95 = 0;
  double worst = 0;
};

Figures Summarise(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty()) return {};
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)], ms.back()};
}

// Runs `step` and flushes the repaint it scheduled; milliseconds.
template <typename Step>
double Timed(QWidget& window, Step step) {
  const auto start = Clock::now();
  step();
  window.repaint();  // whatever is still pending reaches the backing store now
  QApplication::processEvents();
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Print(const char* what, const std::vector<double>& ms) {
  const Figures f = Summarise(ms);
  std::printf("%-44s median %6.2f ms   p95 %6.2f ms   worst %6.2f ms   (%zu runs)\n", what, f.median,
              f.p95, f.worst, ms.size());
}

// The column edits through the editing session; here a record of its own stands in for it.
class BenchEditor final : public qm::ProfileEditor {
 public:
  BenchEditor() { qm::ResetSettings(record_); }
  const qm::ProfileSettings& Record() const override { return record_; }
  void Edit(const RecordEdit& edit) override { edit(record_); }
  const qm::ButtonLabels& Labels() const override { return labels_; }
  void SetLabel(int row, std::string text) override {
    if (row >= 0 && row < qm::kButtonCount) labels_[static_cast<size_t>(row)] = std::move(text);
  }

 private:
  qm::ProfileSettings record_{};
  qm::ButtonLabels labels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const std::string folder = argc > 1 ? argv[1] : QM_BENCH_PROGRAM_DIR;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  qm::SetProgramFolder(folder);
  qm::InstallFontSubstitutions();
  qm::BuildCatalogue("EN");
  if (!QFileInfo::exists(QString::fromStdString(qm::SkinPath("Skins\\BK_MainRight.png").string()))) {
    std::fprintf(stderr, "no skins in %s\n", folder.c_str());
    return 1;
  }

  BenchEditor editor;
  QWidget window;
  window.resize(260, 561);
  qm::SettingsColumn* column = nullptr;
  {
    // The main window has set up fonts, the window system and the strip before the column comes.
    QImage scratch(64, 16, QImage::Format_RGB32);
    QPainter p(&scratch);
    p.setFont(qm::SkinFont(qm::SkinFontFace(qm::SkinFontKind::kPage, "EN"), 13, 550));
    p.drawText(0, 12, QStringLiteral("warm"));
    qm::ScrollBarStripBitmap();
    window.show();
    QApplication::processEvents();
  }
  // What the column adds to the program's start-up: before the window's first paint the frame
  // and an empty column, after it the headers, with nothing of the column decoded yet.
  const double before_first_paint = Timed(window, [&] {
    column = new qm::SettingsColumn(&window, editor, "EN");
    column->setGeometry(0, 0, 260, 561);
    auto* frame = new qm::CSkinScrollWnd(&window);
    frame->SkinWindow(column, qm::ScrollBarStripBitmap());
    frame->setGeometry(0, 0, 260, 561);
    frame->show();
  });
  const double after_first_paint = Timed(window, [&] { column->CreateContents(); });
  QApplication::processEvents();

  // The first opening of each section builds its page.
  std::vector<double> first_open;
  for (int k = 0; k < qm::SettingsColumn::kSectionCount; ++k) {
    first_open.push_back(Timed(window, [&] { column->Toggle(k); }));
    Timed(window, [&] { column->Toggle(k); });
  }

  std::vector<double> toggles;
  std::vector<double> toggles_all_open;
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < qm::SettingsColumn::kSectionCount; ++k) {
      toggles.push_back(Timed(window, [&] { column->Toggle(k); }));
      toggles.push_back(Timed(window, [&] { column->Toggle(k); }));
    }
  }
  for (int k = 0; k < qm::SettingsColumn::kSectionCount; ++k) column->Toggle(k);
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < qm::SettingsColumn::kSectionCount; ++k) {
      toggles_all_open.push_back(Timed(window, [&] { column->Toggle(k); }));
      toggles_all_open.push_back(Timed(window, [&] { column->Toggle(k); }));
    }
  }

  std::vector<double> lines;
  std::vector<double> pages;
  for (int r = 0; r < rounds; ++r) {
    column->OnScrollRequest(Qt::Vertical, qm::kScrollThumbPosition, 0);
    for (int i = 0; i < 8; ++i) {
      lines.push_back(Timed(window, [&] { column->OnScrollRequest(Qt::Vertical, qm::kScrollLineDown, 0); }));
    }
    pages.push_back(Timed(window, [&] { column->OnScrollRequest(Qt::Vertical, qm::kScrollPageUp, 0); }));
  }

  std::printf("settings column, %d rounds, skins from %s (%zu skin draws)\n", rounds, folder.c_str(),
              qm::SkinImageCacheStats().hits + qm::SkinImageCacheStats().decodes);
  Print("before the first paint: frame, empty column", {before_first_paint});
  Print("after it: headers built and painted (cold)", {after_first_paint});
  Print("first opening of a section (page built)", first_open);
  Print("section opened or closed", toggles);
  Print("section opened or closed, all others open", toggles_all_open);
  Print("line scrolled (60 px)", lines);
  Print("page scrolled", pages);
  return 0;
}
