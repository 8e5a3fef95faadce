/*
 * Builds and runs the program's main window, frameless and drawn from skin images, with its
 * painted buttons, per-row labels and the two sensitivity sliders. The constructor only gives a
 * fallback size; CreateContents builds every control once, and most other methods return early
 * until it has run. Clicks either become signals for the owner or change the view, the panels and
 * the selection, which share the collapsed, hidden and row-list state kept here. Row captions and
 * slider positions are read from the ProfileEditor, and slider moves go back into its record
 * through Edit. Upload progress and status are shown, and a drag on the background moves the
 * window.
 */
#include "mainwindow/main_window.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "base/program_folder.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/main_window_skins.h"
#include "mainwindow/skin_key_filter.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/opaque_children.h"
#include "skin/skin_image.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

using namespace mainlayout;
using namespace mainskins;

// Passed as caption_slot, -1 makes MakeButton skip SetCaption; the other two go to
// CBitmapBtn::SetAlignment.
constexpr int kNoCaption = -1;
constexpr int kCentred = 0;
constexpr int kLeftAligned = 1;

// Looks a catalogue slot up and turns its text into a QString for the captions.
QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

}  // namespace

// The fixed fallback size holds until CreateContents reads the real background size.
MainWindow::MainWindow(ProfileEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_editor(&editor) {
  setWindowTitle(QStringLiteral("Quellmark"));
  // The window icon is left to the owner: decoding it costs the first paint several milliseconds.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // With an opaque paint event and no system background, Qt does not clear the window before
  // painting, so each paint must cover the whole area it is asked to paint.
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // Blocks input while an upload runs; see SetUploadInProgress.
  m_keyFilter = new SkinKeyFilter(this);
  setFixedSize(kFallbackWidth, kFallbackHeight);
}

MainWindow::~MainWindow() = default;

// Built on the first call and kept, so a later language change does not rebuild it.
const QFont& MainWindow::CaptionFont() const {
  if (!m_captionFont) {
    m_captionFont = SkinFont(SkinFontFace(SkinFontKind::kPage, m_language), kCaptionFontHeight,
                             kCaptionFontWeight);
  }
  return *m_captionFont;
}

// Runs once: a second call returns at once, even with another language code.
void MainWindow::CreateContents(std::string_view language_code) {
  if (m_contentsCreated) return;
  m_language = std::string(language_code);
  if (const QSize size = SkinFileSize(kMainBackground); !size.isEmpty()) setFixedSize(size);

  m_buttonFace = SkinFontFace(SkinFontKind::kPage, m_language);
  // The expanded assignment panel's height, by which the headers and sliders below it move down.
  m_assignPanelHeight = SkinFileSize(kTopRowsBackground).height();

  MakeButton(Control::kReset, kResetButton.ToQRect(), kTextNormal, kTextOver, kTextDown,
             kTextDisabled, kSlotReset, kCentred);
  MakeButton(Control::kCancel, kCancelButton.ToQRect(), kTextNormal, kTextOver, kTextDown,
             kTextDisabled, kSlotCancel, kCentred);
  MakeButton(Control::kApply, kApplyButton.ToQRect(), kTextNormal, kTextOver, kTextDown,
             kTextDisabled, kSlotApply, kCentred);
  MakeButton(Control::kClose, kCloseButton.ToQRect(), kCloseNormal, kCloseOver, kCloseNormal,
             kCloseNormal, kNoCaption, kLeftAligned);
  MakeButton(Control::kMinimise, kMinimiseButton.ToQRect(), kMinNormal, kMinOver, kMinNormal,
             kMinNormal, kNoCaption, kLeftAligned);
  MakeButton(Control::kHelp, kHelpButton.ToQRect(), kHelpNormal, kHelpOver, kHelpNormal,
             kHelpNormal, kNoCaption, kLeftAligned);
  MakeButton(Control::kProfileList, kProfileListButton.ToQRect(), kConfigNormal, kConfigOver,
             kConfigNormal, kConfigNormal, kSlotConfig, kLeftAligned, kProfileListCaptionOffset);
  MakeButton(Control::kTopView, kTopViewButton.ToQRect(), kViewNormal, kViewOver, kViewDown,
             kViewNormal, kSlotTopView, kCentred);
  MakeButton(Control::kSideView, kSideViewButton.ToQRect(), kViewNormal, kViewOver, kViewDown,
             kViewNormal, kSlotSideView, kCentred);
  MakeButton(Control::kAssignHeader, kAssignPanelHeader.ToQRect(), kBarFace, kBarFace, kBarFace,
             kBarFace, kSlotButtonAssignment, kLeftAligned);
  MakeButton(Control::kMacroHeader, kMacroHeader.ToQRect(), kMacroFace, kMacroFace, kMacroFace,
             kMacroFace, kSlotMacroManager, kLeftAligned);
  MakeButton(Control::kAxisHeader, kAxisHeader.ToQRect(), kBarFace, kBarFace, kBarFace, kBarFace,
             kSlotAxisSensitivity, kLeftAligned);
  // Row labels and sliders must exist before ConnectControls wires the row labels and before the
  // panel calls below touch them.
  CreateRowLabels();
  CreateSliders();
  ConnectControls();
  // Set before the calls below, since each of them returns early while it is false.
  m_contentsCreated = true;

  // A container handed in before the contents existed is parented, placed and shown again here.
  if (m_pagesContainer) SetPagesContainer(m_pagesContainer);
  // The window starts with both panels collapsed and the top view latched; SwitchView also clears
  // any selection.
  SetAssignPanelCollapsed(1);
  SetAxisPanelCollapsed(1);
  SwitchView(kTopView);
}

// Needs m_buttonFace set first; the button is stored under its Control index, where ControlButton
// finds it.
CBitmapBtn* MainWindow::MakeButton(Control control, QRect rect, const char* normal,
                                               const char* over, const char* down,
                                               const char* disabled, int caption_slot,
                                               int alignment, int left_offset) {
  auto* button = new CBitmapBtn(this, rect, static_cast<int>(control));
  button->SetImageFiles(0, 0, rect.width(), rect.height(), normal, over, down, disabled);
  if (caption_slot != kNoCaption) button->SetCaption(Text(caption_slot));
  button->SetFontFace(m_buttonFace);
  button->SetFontHeight(kButtonFontHeight);
  button->SetAlignment(alignment);
  button->SetLeftOffset(left_offset);
  m_controls[static_cast<size_t>(control)] = button;
  return button;
}

void MainWindow::CreateRowLabels() {
  // Labels start hidden and are stored by their row number; the list position only picks the
  // rectangle, so top and side labels at the same position share a place and only one list is
  // shown at a time.
  auto make = [&](const RowSpot& spot, int position) {
    const QRect rect = RowLabelRect(position).ToQRect();
    auto* label = new CBitmapBtn(this, rect, spot.row);
    label->hide();
    label->SetImageFiles(0, 0, rect.width(), rect.height(), kLabelNormal, kLabelOver, kLabelOver,
                         kLabelNormal);
    label->SetFontFace(m_buttonFace);
    label->SetFontHeight(kButtonFontHeight);
    label->SetAlignment(kLeftAligned);
    m_rowLabels[static_cast<size_t>(spot.row)] = label;
  };
  for (size_t p = 0; p < kTopList.size(); ++p) make(kTopList[p], int(p));
  for (size_t p = 0; p < kSideList.size(); ++p) make(kSideList[p], int(p));
}

void MainWindow::CreateSliders() {
  // Loaded once here and shared by both sliders.
  const QImage empty = LoadSkinBitmap(kSliderEmpty);
  const QImage full = LoadSkinBitmap(kSliderFull);
  auto make = [&](int id) {
    auto* slider = new CDMarker(this, QRect(kSliderLeft, 0, kSliderWidth, kSliderHeight), id);
    slider->hide();
    slider->SetRange(kSliderMinimum, kSliderMaximum);
    slider->SetImages(0, 0, kSliderImageWidth, kSliderImageHeight, empty, full);
    // The signal carries the slider's id, which OnSliderMoved uses to pick the X or the Y field.
    connect(slider, &CDMarker::sliderMoved, this, &MainWindow::OnSliderMoved);
    return slider;
  };
  m_xSlider = make(kXSliderId);
  m_ySlider = make(kYSliderId);
}

void MainWindow::ConnectControls() {
  auto on = [this](Control control, auto handler) {
    connect(ControlButton(control), &CBitmapBtn::clicked, this, handler);
  };
  on(Control::kApply, [this] { emit applyClicked(); });
  on(Control::kCancel, [this] { emit cancelClicked(); });
  on(Control::kReset, [this] { emit resetClicked(); });
  on(Control::kClose, [this] { emit closeClicked(); });
  on(Control::kMinimise, [this] { emit minimiseClicked(); });
  on(Control::kHelp, [this] { emit helpClicked(); });
  on(Control::kProfileList, [this] { emit profileListClicked(); });
  on(Control::kTopView, [this] { SwitchView(kTopView); });
  on(Control::kSideView, [this] { SwitchView(kSideView); });
  // The header flips its panel between 1 (collapsed) and 0 after dropping the selection.
  on(Control::kAssignHeader, [this] {
    ClearSelection();
    SetAssignPanelCollapsed(m_assignPanelCollapsed ? 0 : 1);
  });
  on(Control::kAxisHeader, [this] {
    ClearSelection();
    SetAxisPanelCollapsed(m_axisPanelCollapsed ? 0 : 1);
  });
  on(Control::kMacroHeader, [this] {
    ClearSelection();
    emit macroManagerClicked();
  });
  for (int row = 0; row < kButtonCount; ++row) {
    connect(m_rowLabels[size_t(row)], &CBitmapBtn::clicked, this, [this, row] { SelectRow(row); });
  }
}

CBitmapBtn* MainWindow::ControlButton(Control control) const {
  return m_controls[static_cast<size_t>(control)];
}

// Out of range rows give nullptr instead of reading past the array.
CBitmapBtn* MainWindow::RowLabel(int row) const {
  if (row < 0 || row >= kButtonCount) return nullptr;
  return m_rowLabels[size_t(row)];
}

// --- views, panels and selection -------------------------------------------------------------

void MainWindow::SwitchView(int view) {
  // Latches exactly one of the two view buttons and shows that view's rows.
  if (!m_contentsCreated) return;
  ClearSelection();
  ControlButton(Control::kTopView)->SetLatched(view == kTopView);
  ControlButton(Control::kSideView)->SetLatched(view == kSideView);
  ShowRowList(view == kTopView ? kTopRows : kSideRows);
  m_currentView = view;
  update(kMouseViewArea.ToQRect());
}

void MainWindow::ShowListedRowLabels() {
  if (m_assignPanelCollapsed) return;
  // Updates are off while labels change visibility and caption, so the window paints once at the
  // end.
  setUpdatesEnabled(false);
  ShowRowList(m_currentView == kTopView ? kTopRows : kSideRows);
  RefreshAssignmentLabels();
  setUpdatesEnabled(true);
}

void MainWindow::ShowRowList(int mode) {
  if (!m_contentsCreated) return;
  // While the panel is collapsed or its entries hidden, only the mode is kept; expanding the panel
  // later calls ShowRowList with it.
  if (m_assignPanelCollapsed || m_leftEntriesHidden) {
    m_rowListMode = mode;
    return;
  }
  setUpdatesEnabled(false);
  for (const RowSpot& spot : kTopList) m_rowLabels[size_t(spot.row)]->setVisible(mode == kTopRows);
  for (const RowSpot& spot : kSideList) m_rowLabels[size_t(spot.row)]->setVisible(mode == kSideRows);
  m_rowListMode = mode;
  setUpdatesEnabled(true);
  update(kMouseViewArea.ToQRect());
  update(kRowListArea.ToQRect());
}

void MainWindow::SetAssignPanelCollapsed(int collapsed) {
  if (!m_contentsCreated) return;
  m_assignPanelCollapsed = collapsed;
  if (collapsed) {
    for (CBitmapBtn* label : m_rowLabels) label->hide();
    // Collapsed puts the headers at their base places; expanded moves them down by the panel
    // height, e.g. 200 pixels lower for a 200-pixel panel.
    ControlButton(Control::kMacroHeader)->setGeometry(kMacroHeader.ToQRect());
    ControlButton(Control::kAxisHeader)->setGeometry(kAxisHeader.ToQRect());
  } else {
    ShowRowList(m_rowListMode);
    ControlButton(Control::kMacroHeader)
        ->setGeometry(kMacroHeader.Shifted(m_assignPanelHeight).ToQRect());
    ControlButton(Control::kAxisHeader)
        ->setGeometry(kAxisHeader.Shifted(m_assignPanelHeight).ToQRect());
  }
  // Comes after the flag changes, because AxisBase reads it.
  PlaceSliders();
  update(kLeftColumnArea.ToQRect());
}

void MainWindow::SetAxisPanelCollapsed(int collapsed) {
  if (!m_contentsCreated) return;
  m_axisPanelCollapsed = collapsed;
  if (collapsed) {
    m_xSlider->hide();
    m_ySlider->hide();
  } else {
    PlaceSliders();
    m_xSlider->show();
    m_ySlider->show();
  }
  // Repaints at once rather than queueing an update.
  repaint(kLeftColumnArea.ToQRect());
}

void MainWindow::ClearSelection() {
  if (!m_contentsCreated) return;
  for (CBitmapBtn* label : m_rowLabels) label->SetLatched(false);
  // -1 means no row is selected.
  m_selectedButton = -1;
  update(kMouseViewArea.ToQRect());
}

void MainWindow::SelectRow(int row) {
  if (!m_contentsCreated || row < 0 || row >= kButtonCount) return;
  for (int k = 0; k < kButtonCount; ++k) {
    if (k != row) m_rowLabels[size_t(k)]->SetLatched(false);
  }
  m_rowLabels[size_t(row)]->SetLatched(true);
  m_selectedButton = row;
  repaint(kMouseViewArea.ToQRect());
  // The owner is asked for the row's menu only after the latched label has been repainted.
  emit assignmentMenuRequested(row);
}

void MainWindow::RefreshAssignmentLabels() {
  if (!m_contentsCreated) return;
  for (int k = 0; k < kButtonCount; ++k) {
    // Captions come from the editor's Labels, indexed by row, so it needs at least kButtonCount
    // entries.
    m_rowLabels[size_t(k)]->SetCaption(QString::fromStdString(m_editor->Labels()[size_t(k)]));
    m_rowLabels[size_t(k)]->update();
  }
}

void MainWindow::SyncSensitivitySliders() {
  if (!m_contentsCreated) return;
  // SetPos shows the minimum for a value outside the range; the record keeps its value.
  m_xSlider->SetPos(m_editor->Record().SensitivityX);
  m_ySlider->SetPos(m_editor->Record().SensitivityY);
}

void MainWindow::SetLeftColumnEntriesHidden(bool hidden) {
  if (!m_contentsCreated) return;
  m_leftEntriesHidden = hidden;
  for (Control c : {Control::kAssignHeader, Control::kMacroHeader, Control::kAxisHeader}) {
    ControlButton(c)->setVisible(!hidden);
  }
  if (hidden) {
    for (CBitmapBtn* label : m_rowLabels) label->hide();
  } else if (!m_assignPanelCollapsed) {
    ShowRowList(m_currentView == kTopView ? kTopRows : kSideRows);
  }
}

void MainWindow::PlaceSliders() {
  // Both sliders sit at fixed offsets below the axis header, which moves with the assignment
  // panel.
  const int base = AxisBase();
  m_xSlider->move(kSliderLeft, base + kXSliderOffset);
  m_ySlider->move(kSliderLeft, base + kYSliderOffset);
}

int MainWindow::AxisBase() const {
  // E.g. a header bottom of 300 and a 200-pixel panel give 500 expanded and 300 collapsed.
  return kAxisHeaderBottom + (m_assignPanelCollapsed ? 0 : m_assignPanelHeight);
}

// Any view other than kTopView is checked against the side list.
bool MainWindow::IsRowOfView(int row, int view) const {
  if (view == kTopView) {
    for (const RowSpot& spot : kTopList) {
      if (spot.row == row) return true;
    }
    return false;
  }
  for (const RowSpot& spot : kSideList) {
    if (spot.row == row) return true;
  }
  return false;
}

void MainWindow::OnSliderMoved(int value, int control_id) {
  // Kept in the record only; the mouse gets it with the next Apply.
  m_editor->Edit([&](ProfileSettings& record) {
    if (control_id == kXSliderId) record.SensitivityX = static_cast<uint8_t>(value);
    if (control_id == kYSliderId) record.SensitivityY = static_cast<uint8_t>(value);
  });
}

// --- upload ------------------------------------------------------------------------------------

void MainWindow::SetUploadInProgress(bool running) {
  m_uploading = running;
  // Every start or end of an upload sets the bar back to zero.
  m_uploadPermille = 0;
  m_keyFilter->SetInputBlocked(running);
  // The command buttons cannot be used meanwhile, and look it.
  if (m_contentsCreated) {
    for (Control control : {Control::kReset, Control::kCancel, Control::kApply}) {
      ControlButton(control)->setEnabled(!running);
    }
  }
  // Starting clears the old status text; ending keeps whatever was set meanwhile.
  if (running) m_statusText.clear();
  update(kProgressBar.ToQRect());
  update(kStatusLine.ToQRect());
}

void MainWindow::SetUploadProgress(int permille) {
  // Clamped to 0..1000, so -5 shows as 0 and 1200 as 1000.
  const int clamped = std::clamp(permille, 0, 1000);
  // Only a change in the tenth repaints the status line: 234 to 239 both give 23 and only the bar
  // repaints, while 240 gives 24 and the line repaints too.
  const bool label_changes = clamped / 10 != m_uploadPermille / 10;
  m_uploadPermille = clamped;
  update(kProgressBar.ToQRect());
  if (label_changes) update(kStatusLine.ToQRect());
}

void MainWindow::SetStatusText(const QString& text) {
  // An unchanged text causes no repaint.
  if (text == m_statusText) return;
  m_statusText = text;
  update(kStatusLine.ToQRect());
}

void MainWindow::SetProfileState(const QString& profile_name, bool unapplied) {
  // Each part repaints only its own line, and only when it changed.
  if (profile_name != m_profileName) {
    m_profileName = profile_name;
    update(kProfileNameLine.ToQRect());
  }
  if (unapplied != m_unapplied) {
    m_unapplied = unapplied;
    update(kStatusLine.ToQRect());
  }
}

// --- pages container ---------------------------------------------------------------------------

void MainWindow::SetPagesContainer(QWidget* container) {
  m_pagesContainer = container;
  // A null container is recorded but nothing is placed.
  if (!container) return;
  container->setParent(this);
  container->setGeometry(kPagesContainer.ToQRect());
  container->show();
}

// --- moving the window by its background ----------------------------------------------------

void MainWindow::mousePressEvent(QMouseEvent* event) {
  // Presses that a child passed on (a slider ignores its own) are not on the background.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
  // A press on the background also drops the row selection.
  ClearSelection();
  QWindow* handle = windowHandle();
  if (handle && handle->startSystemMove()) return;
  // No system move (no window manager, or a platform without it): follow the pointer ourselves.
  m_manualMove = true;
  // The pointer's distance from the frame's top-left, kept during the drag: a press at (500,300)
  // with the frame at (400,250) gives (100,50).
  m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void MainWindow::mouseMoveEvent(QMouseEvent* event) {
  // Moves only while the left button is held, so a release without its event still stops the drag.
  if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_moveOffset);
  }
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event) {
  // Ends the manual drag; a system move never set the flag.
  if (event->button() == Qt::LeftButton) m_manualMove = false;
}

}  // namespace qm
