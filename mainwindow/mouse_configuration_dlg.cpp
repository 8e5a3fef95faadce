/*
 * Builds and runs the main configuration window: a frameless, fixed-size widget whose buttons, row
 * labels and sliders are created once by CreateContents and then driven by a small state of
 * current view, row-list mode, selected row and two collapsible left panels. Clicks on the window
 * and header buttons either become signals for the controller or change that state, and each state
 * change repaints only the area it affects. Every paint redraws all layers from the main
 * background up, decoding only the parts of the backgrounds that can still show. The upload state
 * blocks input, disables the command buttons and turns the status line into a progress readout. A
 * left press on bare background drags the window.
 */
#include "mainwindow/mouse_configuration_dlg.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "base/program_folder.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/skin_key_filter.h"
#include "skin/bitmap_button.h"
#include "skin/marker_slider.h"
#include "skin/opaque_children.h"
#include "skin/skin_image.h"
#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

using namespace mainlayout;

// Skin files of the main window.
constexpr const char* kMainBackground = "/skins/main.png";
constexpr const char* kLogo = "Skins\\Logo.png";
constexpr const char* kMiddleBackground = "Skins\\BK_MainMid.png";
constexpr const char* kLeftBackground = "/Skins/BK_MainLeft.png";
constexpr const char* kSmallLogo = "Skins\\MLogo.png";
constexpr const char* kTopMouse = "Skins\\Mouse\\Front\\MouseFront.png";
constexpr const char* kSideMouse = "Skins\\Mouse\\Side\\MouseSide.png";
constexpr const char* kTopRowsBackground = "/Skins/ButtonAssignment/BK_ButtonAssignment.png";
constexpr const char* kSideRowsBackground = "/Skins/ButtonAssignment/BK_ButtonAssignment-Side.png";
constexpr const char* kAxisBackground = "/Skins/XYSensitivity/BK_XYSensSetting.png";
constexpr const char* kSliderEmpty = "\\skins\\XYSensitivity\\1.png";
constexpr const char* kSliderFull = "\\skins\\XYSensitivity\\2.png";
constexpr const char* kLabelNormal = "\\skins\\ButtonAssignment\\DropdownBox-normal.png";
constexpr const char* kLabelOver = "\\skins\\ButtonAssignment\\DropdownBox-over.png";
constexpr const char* kTextNormal = "\\skins\\button-cancel-normal.png";
constexpr const char* kTextOver = "\\skins\\button-cancel-over.png";
constexpr const char* kTextDown = "\\skins\\button-cancel-leave.png";
constexpr const char* kTextDisabled = "\\skins\\button-save-leave.png";
constexpr const char* kCloseNormal = "\\skins\\button-close-normal.png";
constexpr const char* kCloseOver = "\\skins\\button-close-over.png";
constexpr const char* kMinNormal = "\\skins\\button-min-normal.png";
constexpr const char* kMinOver = "\\skins\\button-min-over.png";
constexpr const char* kHelpNormal = "\\skins\\button-help-normal.png";
constexpr const char* kHelpOver = "\\skins\\button-help-over.png";
constexpr const char* kConfigNormal = "\\skins\\button-config-normal.png";
constexpr const char* kConfigOver = "\\skins\\button-config-over.png";
constexpr const char* kViewNormal = "\\skins\\button-mouse-normal.png";
constexpr const char* kViewOver = "\\skins\\button-mouse-over.png";
constexpr const char* kViewDown = "\\skins\\button-mouse-leave.png";
constexpr const char* kBarFace = "\\skins\\ItemBK.png";
constexpr const char* kMacroFace = "\\skins\\MacroManagementBK.png";

// Shown where the main background cannot be read, and the upload bar's colours (the menus' reds).
constexpr QRgb kMissingBackground = 0xFF202020;
// The track fills the whole bar; the fill covers a share of it set by the upload's permille.
constexpr QRgb kProgressTrack = 0xFF3A1414;
constexpr QRgb kProgressFill = 0xFFC03030;

// Sentinel for buttons without a caption, and the two values handed to SetAlignment.
constexpr int kNoCaption = -1;
constexpr int kCentred = 0;
constexpr int kLeftAligned = 1;

// Numbers 1..7 are top-view spots and 8..12 side-view ones. For example, number 4 idle gives
// "/Mouse/Front/F-4-normal.png", and number 9 selected gives "/Mouse/Side/S-9-over.png".
std::string HotSpotPath(int number, bool selected) {
  const bool top = number <= 7;
  return std::string(top ? "/Mouse/Front/F-" : "/Mouse/Side/S-") + std::to_string(number) +
         (selected ? "-over.png" : "-normal.png");
}

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

// The logos and the mouse are drawn composed over the backgrounds under them, which are drawn
// (and kept decoded) only around them. Where each goes; empty when it is drawn the plain way.
QRect LogoOver() { return SkinImageOverRect(kLogo, kLogoAt, kMainBackground, QPoint()); }
QRect SmallLogoOver() { return SkinImageOverRect(kSmallLogo, kSmallLogoAt, kMainBackground, QPoint()); }
QRect MouseOver(bool top_view) {
  return top_view ? SkinImageOverRect(kTopMouse, kTopMouseAt, kMiddleBackground, kMiddleBackgroundAt)
                  : SkinImageOverRect(kSideMouse, kSideMouseAt, kMiddleBackground, kMiddleBackgroundAt);
}
// When the composed draw reports failure, the picture is drawn plainly at the same place.
void DrawOver(QPainter& painter, std::string_view picture, QPoint at, std::string_view under,
              QPoint under_at) {
  if (!DrawSkinImageOver(painter, picture, at, under, under_at)) {
    DrawSkinImage(painter, picture, at.x(), at.y());
  }
}

// What the opaque middle and left backgrounds leave of a main background of `size`.
QRegion UnderNoBackground(QSize size) {
  // The window's rectangle, less the opaque rectangles of the middle and left backgrounds at their
  // positions.
  return QRegion(QRect(QPoint(), size))
      .subtracted(SkinImageOpaqueRect(kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y()))
      .subtracted(SkinImageOpaqueRect(kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y()));
}

// What the mouse of the view leaves of the middle background, a picture of `size`.
QRegion MiddleBackgroundShown(bool top_view, QSize size) {
  // When MouseOver is empty nothing is subtracted, and the whole middle background is drawn and
  // kept.
  return QRegion(QRect(kMiddleBackgroundAt, size)).subtracted(MouseOver(top_view));
}

}  // namespace

// Static, so it can run before any window exists.
void CMouseConfigurationDlg::DecodeFirstPaintSkins() {
  // Nothing here decodes a file the cache holds any part of already, so a start-up thread that
  // comes after the first paint never undoes the cut that follows it. First the controls' images: the sliders take theirs when the window is made, before it
  // paints; the buttons show these faces first and read their other states when first shown.
  for (std::string_view skin : {kTextNormal, kCloseNormal, kMinNormal, kHelpNormal, kConfigNormal,
                                kViewNormal, kViewDown, kBarFace, kMacroFace, kSliderEmpty, kSliderFull}) {
    LoadSkinBitmap(skin);
  }
  // The window starts in the top view with both left panels closed. The backgrounds are decoded
  // where the opaque ones over them leave them showing, and the logos and the mouse composed
  // over them, in the order the paint needs them. What those and the window's children hide is
  // cut away after the first paint.
  DecodeSkinImageAhead(kLeftBackground);
  DecodeSkinImageAhead(kMiddleBackground);
  // The file's size is used, not the window's, since no window size is known here.
  DecodeSkinImageAhead(kMainBackground, 0, 0, UnderNoBackground(SkinFileSize(kMainBackground)));
  // The rectangles are dropped; only what the calls prepare for the paint matters. Only the top
  // mouse is prepared, because CreateContents ends in SwitchView(kTopView).
  LogoOver();
  SmallLogoOver();
  MouseOver(true);
  // Only the idle faces are decoded, since no row is selected when the window first shows.
  for (const RowSpot& spot : kTopList) DecodeSkinImageAhead(HotSpotPath(spot.number, false));
}

// Builds the caption font and the button font of the "EN" face ahead of the first paint. The
// returned fonts are dropped.
void CMouseConfigurationDlg::FindFirstPaintFontSizes() {
  // The Latin languages' face; the Chinese ones find theirs when the window is made.
  const QString face = SkinFontFace(SkinFontKind::kPage, "EN");
  SkinFont(face, kCaptionFontHeight, kCaptionFontWeight);
  SkinFont(face, kButtonFontHeight, CBitmapBtn::kCaptionWeight);
}

// Anything subtracted here is never drawn from the main background, so the paint falls back to
// black canvas or to whatever covers it.
QRegion CMouseConfigurationDlg::MainBackgroundShown() const {
  return UnderNoBackground(size())
      .subtracted(LogoOver())
      .subtracted(SmallLogoOver())
      .subtracted(OpaqueChildren(*this, rect()));
}

QRegion CMouseConfigurationDlg::LeftBackgroundShown() const {
  const QRect left(kLeftBackgroundAt, SkinImageSize(kLeftBackground));
  return QRegion(left).subtracted(OpaqueChildren(*this, left));
}

// The window is top-level and frameless. The opaque-paint attributes let PaintLayers alone fill
// every pixel: even before contents exist it fills the whole rectangle.
CMouseConfigurationDlg::CMouseConfigurationDlg(ProfileEditor& editor, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_editor(&editor) {
  setWindowTitle(QStringLiteral("Quellmark"));
  // The window icon is left to the owner: decoding it costs the first paint several milliseconds.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // Made here, not in CreateContents, so SetUploadInProgress can reach it at any time.
  m_keyFilter = new SkinKeyFilter(this);
  // A usable size until CreateContents reads the main background's.
  setFixedSize(kFallbackWidth, kFallbackHeight);
}

CMouseConfigurationDlg::~CMouseConfigurationDlg() = default;

// Built on first use and cached in the mutable optional. Later calls return the same font without
// reading m_language again.
const QFont& CMouseConfigurationDlg::CaptionFont() const {
  if (!m_captionFont) {
    m_captionFont = SkinFont(SkinFontFace(SkinFontKind::kPage, m_language), kCaptionFontHeight,
                             kCaptionFontWeight);
  }
  return *m_captionFont;
}

// Runs only once. The state setters called at its end return early unless m_contentsCreated is
// set, so the flag has to be set before them.
void CMouseConfigurationDlg::CreateContents(std::string_view language_code) {
  if (m_contentsCreated) return;
  m_language = std::string(language_code);
  // An empty size (the file cannot be read) keeps the 1000 by 640 fallback.
  if (const QSize size = SkinFileSize(kMainBackground); !size.isEmpty()) setFixedSize(size);

  m_buttonFace = SkinFontFace(SkinFontKind::kPage, m_language);
  // Used by both row lists and by AxisBase.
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
  // The profile list's caption starts 20 pixels in from the button's left edge.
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
  // ConnectControls needs every button and label made, so it comes after both.
  CreateRowLabels();
  CreateSliders();
  ConnectControls();
  m_contentsCreated = true;

  // A container handed over earlier is parented, placed and shown again now that the contents
  // exist.
  if (m_pagesContainer) SetPagesContainer(m_pagesContainer);
  // The starting state: both panels closed and the top view, with the top view button latched and
  // no row selected.
  SetAssignPanelCollapsed(1);
  SetAxisPanelCollapsed(1);
  SwitchView(kTopView);
}

// The button's id is the Control's value, and it is stored at that index. Each Control therefore
// needs a value below kControlCount (twelve, one per enumerator).
CBitmapBtn* CMouseConfigurationDlg::MakeButton(Control control, QRect rect, const char* normal,
                                               const char* over, const char* down,
                                               const char* disabled, int caption_slot,
                                               int alignment, int left_offset) {
  auto* button = new CBitmapBtn(this, rect, static_cast<int>(control));
  button->SetImageFiles(0, 0, rect.width(), rect.height(), normal, over, down, disabled);
  // Buttons given kNoCaption get no caption at all.
  if (caption_slot != kNoCaption) button->SetCaption(Text(caption_slot));
  button->SetFontFace(m_buttonFace);
  button->SetFontHeight(kButtonFontHeight);
  button->SetAlignment(alignment);
  button->SetLeftOffset(left_offset);
  m_controls[static_cast<size_t>(control)] = button;
  return button;
}

// A label's id is its row, while its rectangle comes from its position in its list. Top position 0
// (row 0) and side position 0 (row 11) share {120,154,250,170}; position 4 lies 80 pixels lower.
// Only one list is visible at a time.
void CMouseConfigurationDlg::CreateRowLabels() {
  auto make = [&](const RowSpot& spot, int position) {
    const QRect rect = RowLabelRect(position).ToQRect();
    auto* label = new CBitmapBtn(this, rect, spot.row);
    // Kept hidden until ShowRowList shows the list of the current mode.
    label->hide();
    // The pressed face is the over face; the disabled face is the normal one.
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

void CMouseConfigurationDlg::CreateSliders() {
  // Loaded once and handed to both sliders.
  const QImage empty = LoadSkinBitmap(kSliderEmpty);
  const QImage full = LoadSkinBitmap(kSliderFull);
  auto make = [&](int id) {
    // Placed at y 0 for now; PlaceSliders moves them under the axis header.
    auto* slider = new CDMarker(this, QRect(kSliderLeft, 0, kSliderWidth, kSliderHeight), id);
    slider->hide();
    slider->SetRange(kSliderMinimum, kSliderMaximum);
    slider->SetImages(0, 0, kSliderImageWidth, kSliderImageHeight, empty, full);
    // Both sliders feed one slot, which tells them apart by their ids.
    connect(slider, &CDMarker::sliderMoved, this, &CMouseConfigurationDlg::OnSliderMoved);
    return slider;
  };
  m_xSlider = make(kXSliderId);
  m_ySlider = make(kYSliderId);
}

void CMouseConfigurationDlg::ConnectControls() {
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
  // The selection is cleared first, so a latched label and its hot-spot highlight go before the
  // panel opens or closes.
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
    // The row is captured by value, so each label selects its own row.
    connect(m_rowLabels[size_t(row)], &CBitmapBtn::clicked, this, [this, row] { SelectRow(row); });
  }
}

// No range check. The result is null until CreateContents has made the buttons.
CBitmapBtn* CMouseConfigurationDlg::ControlButton(Control control) const {
  return m_controls[static_cast<size_t>(control)];
}

// Null for a row outside 0..11, and for any row before CreateContents.
CBitmapBtn* CMouseConfigurationDlg::RowLabel(int row) const {
  if (row < 0 || row >= kButtonCount) return nullptr;
  return m_rowLabels[size_t(row)];
}

// --- views, panels and selection -------------------------------------------------------------

void CMouseConfigurationDlg::SwitchView(int view) {
  // Before contents, the view is not stored at all.
  if (!m_contentsCreated) return;
  ClearSelection();
  ControlButton(Control::kTopView)->SetLatched(view == kTopView);
  ControlButton(Control::kSideView)->SetLatched(view == kSideView);
  // The mode is passed in, so ShowRowList does not depend on m_currentView, which is stored just
  // after.
  ShowRowList(view == kTopView ? kTopRows : kSideRows);
  m_currentView = view;
  update(kMouseViewArea.ToQRect());
}

// Updates stay suspended while the labels switch and get their texts, so the list is repainted
// once with both done.
void CMouseConfigurationDlg::ShowListedRowLabels() {
  if (m_assignPanelCollapsed) return;
  setUpdatesEnabled(false);
  ShowRowList(m_currentView == kTopView ? kTopRows : kSideRows);
  RefreshAssignmentLabels();
  setUpdatesEnabled(true);
}

// While the panel is closed or the entries are hidden, only the mode is stored, so the next
// opening shows the right list.
void CMouseConfigurationDlg::ShowRowList(int mode) {
  if (!m_contentsCreated) return;
  if (m_assignPanelCollapsed || m_leftEntriesHidden) {
    m_rowListMode = mode;
    return;
  }
  setUpdatesEnabled(false);
  // The two lists hold rows 0..11 with none repeated, so every label is explicitly shown or hidden
  // here.
  for (const RowSpot& spot : kTopList) m_rowLabels[size_t(spot.row)]->setVisible(mode == kTopRows);
  for (const RowSpot& spot : kSideList) m_rowLabels[size_t(spot.row)]->setVisible(mode == kSideRows);
  m_rowListMode = mode;
  setUpdatesEnabled(true);
  update(kMouseViewArea.ToQRect());
  update(kRowListArea.ToQRect());
}

// When open, the macro and axis headers move down by the panel height. For a panel 174 pixels
// high, the macro header goes from 132..170 to 306..344.
void CMouseConfigurationDlg::SetAssignPanelCollapsed(int collapsed) {
  if (!m_contentsCreated) return;
  m_assignPanelCollapsed = collapsed;
  if (collapsed) {
    for (CBitmapBtn* label : m_rowLabels) label->hide();
    ControlButton(Control::kMacroHeader)->setGeometry(kMacroHeader.ToQRect());
    ControlButton(Control::kAxisHeader)->setGeometry(kAxisHeader.ToQRect());
  } else {
    // m_assignPanelCollapsed is already 0 here; otherwise ShowRowList would only store the mode.
    ShowRowList(m_rowListMode);
    ControlButton(Control::kMacroHeader)
        ->setGeometry(kMacroHeader.Shifted(m_assignPanelHeight).ToQRect());
    ControlButton(Control::kAxisHeader)
        ->setGeometry(kAxisHeader.Shifted(m_assignPanelHeight).ToQRect());
  }
  // Runs even with the axis panel closed, so the sliders are already in place when that panel
  // opens.
  PlaceSliders();
  update(kLeftColumnArea.ToQRect());
}

// Uses repaint, not update, so the left column is redrawn at once.
void CMouseConfigurationDlg::SetAxisPanelCollapsed(int collapsed) {
  if (!m_contentsCreated) return;
  m_axisPanelCollapsed = collapsed;
  if (collapsed) {
    m_xSlider->hide();
    m_ySlider->hide();
  } else {
    // Moved before being shown, so they never appear at their old place.
    PlaceSliders();
    m_xSlider->show();
    m_ySlider->show();
  }
  repaint(kLeftColumnArea.ToQRect());
}

void CMouseConfigurationDlg::ClearSelection() {
  if (!m_contentsCreated) return;
  for (CBitmapBtn* label : m_rowLabels) label->SetLatched(false);
  m_selectedButton = -1;
  update(kMouseViewArea.ToQRect());
}

// Exactly one label stays latched. The immediate repaint puts the highlight on screen before the
// signal's receivers run.
void CMouseConfigurationDlg::SelectRow(int row) {
  if (!m_contentsCreated || row < 0 || row >= kButtonCount) return;
  for (int k = 0; k < kButtonCount; ++k) {
    if (k != row) m_rowLabels[size_t(k)]->SetLatched(false);
  }
  m_rowLabels[size_t(row)]->SetLatched(true);
  m_selectedButton = row;
  repaint(kMouseViewArea.ToQRect());
  emit assignmentMenuRequested(row);
}

// All twelve captions are refreshed, visible or not, so switching lists needs no further refresh.
void CMouseConfigurationDlg::RefreshAssignmentLabels() {
  if (!m_contentsCreated) return;
  for (int k = 0; k < kButtonCount; ++k) {
    m_rowLabels[size_t(k)]->SetCaption(QString::fromStdString(m_editor->Labels()[size_t(k)]));
    m_rowLabels[size_t(k)]->update();
  }
}

// Reads the record without editing it; the sliders set here are not routed through OnSliderMoved
// by this code.
void CMouseConfigurationDlg::SyncSensitivitySliders() {
  if (!m_contentsCreated) return;
  // SetPos shows the minimum for a value outside the range; the record keeps its value.
  m_xSlider->SetPos(m_editor->Record().SensitivityX);
  m_ySlider->SetPos(m_editor->Record().SensitivityY);
}

// On unhiding with the panel open, the list of the current view is shown rather than the stored
// mode.
void CMouseConfigurationDlg::SetLeftColumnEntriesHidden(bool hidden) {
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

// The offsets are fixed from the axis header's bottom. With both panels closed the base is 195,
// putting the X slider at y 235 and the Y slider at y 295.
void CMouseConfigurationDlg::PlaceSliders() {
  const int base = AxisBase();
  m_xSlider->move(kSliderLeft, base + kXSliderOffset);
  m_ySlider->move(kSliderLeft, base + kYSliderOffset);
}

// 195 while the assignment panel is closed, otherwise 195 plus its height.
int CMouseConfigurationDlg::AxisBase() const {
  return kAxisHeaderBottom + (m_assignPanelCollapsed ? 0 : m_assignPanelHeight);
}

// Any view other than kTopView is checked against the side list.
bool CMouseConfigurationDlg::IsRowOfView(int row, int view) const {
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

// The slider range 1..11 fits in uint8_t, and an id that matches neither slider changes nothing.
void CMouseConfigurationDlg::OnSliderMoved(int value, int control_id) {
  // Kept in the record only; the mouse gets it with the next Apply.
  m_editor->Edit([&](ProfileSettings& record) {
    if (control_id == kXSliderId) record.SensitivityX = static_cast<uint8_t>(value);
    if (control_id == kYSliderId) record.SensitivityY = static_cast<uint8_t>(value);
  });
}

// --- upload ------------------------------------------------------------------------------------

void CMouseConfigurationDlg::SetUploadInProgress(bool running) {
  // The progress is reset to 0 on both start and end, so a new upload's bar starts empty.
  m_uploading = running;
  m_uploadPermille = 0;
  m_keyFilter->SetInputBlocked(running);
  // The command buttons cannot be used meanwhile, and look it.
  if (m_contentsCreated) {
    for (Control control : {Control::kReset, Control::kCancel, Control::kApply}) {
      ControlButton(control)->setEnabled(!running);
    }
  }
  // A previous confirmation is dropped when an upload starts; the progress readout takes its
  // place.
  if (running) m_statusText.clear();
  update(kProgressBar.ToQRect());
  update(kStatusLine.ToQRect());
}

// The status line repaints only when the whole percent changes. 123 to 129 stays at 12 and redraws
// only the bar; 129 to 130 moves to 13 and redraws both.
void CMouseConfigurationDlg::SetUploadProgress(int permille) {
  const int clamped = std::clamp(permille, 0, 1000);
  const bool label_changes = clamped / 10 != m_uploadPermille / 10;
  m_uploadPermille = clamped;
  update(kProgressBar.ToQRect());
  if (label_changes) update(kStatusLine.ToQRect());
}

// Setting the same text again repaints nothing.
void CMouseConfigurationDlg::SetStatusText(const QString& text) {
  if (text == m_statusText) return;
  m_statusText = text;
  update(kStatusLine.ToQRect());
}

// Each part repaints only its own line, and only when it changes.
void CMouseConfigurationDlg::SetProfileState(const QString& profile_name, bool unapplied) {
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

void CMouseConfigurationDlg::SetPagesContainer(QWidget* container) {
  // A null container clears the pointer and does nothing else. The QPointer turns null by itself
  // if the container is destroyed.
  m_pagesContainer = container;
  if (!container) return;
  container->setParent(this);
  container->setGeometry(kPagesContainer.ToQRect());
  container->show();
}

// --- painting ----------------------------------------------------------------------------------

QImage CMouseConfigurationDlg::ComposeCanvas() const {
  // Black stays where the background regions exclude the opaque children, which paint themselves.
  QImage canvas(size(), QImage::Format_RGB32);
  canvas.fill(Qt::black);
  QPainter painter(&canvas);
  PaintLayers(painter);
  return canvas;
}

void CMouseConfigurationDlg::PaintLayers(QPainter& painter) const {
  // Every paint starts from the main background as the file is now, so the layers drawn over it
  // never pile up (the logo's soft edges would darken paint by paint otherwise).
  if (!m_contentsCreated || !DrawSkinImageShown(painter, kMainBackground, 0, 0, MainBackgroundShown())) {
    painter.fillRect(rect(), QColor::fromRgb(kMissingBackground));
  }
  // Before contents, the fill is the whole picture.
  if (!m_contentsCreated) return;

  DrawOver(painter, kLogo, kLogoAt, kMainBackground, QPoint());
  // The mouse and its hot spots; a selected row's highlight lies under the idle images.
  const bool top = m_currentView == kTopView;
  DrawSkinImageShown(painter, kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y(),
                     MiddleBackgroundShown(top, SkinImageSize(kMiddleBackground)));
  if (top) {
    DrawOver(painter, kTopMouse, kTopMouseAt, kMiddleBackground, kMiddleBackgroundAt);
  } else {
    DrawOver(painter, kSideMouse, kSideMouseAt, kMiddleBackground, kMiddleBackgroundAt);
  }
  // The selected spot is drawn first, then the idle ones in paint order, so where images overlap
  // the idle ones lie over the highlight.
  auto draw_spots = [&](const auto& list, const auto& order) {
    for (const RowSpot& spot : list) {
      if (spot.row == m_selectedButton) {
        DrawSkinImage(painter, HotSpotPath(spot.number, true), spot.hot_spot.x(), spot.hot_spot.y());
      }
    }
    for (int position : order) {
      const RowSpot& spot = list[size_t(position)];
      if (spot.row == m_selectedButton) continue;
      DrawSkinImage(painter, HotSpotPath(spot.number, false), spot.hot_spot.x(), spot.hot_spot.y());
    }
  };
  if (top) {
    draw_spots(kTopList, kTopPaintOrder);
  } else {
    draw_spots(kSideList, kSidePaintOrder);
  }

  // Set once here for the captions and axis texts; PaintBottomLines sets its own pens.
  painter.setFont(CaptionFont());
  painter.setPen(QColor(255, 255, 255));
  painter.setBackgroundMode(Qt::TransparentMode);
  DrawSkinImageShown(painter, kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y(),
                     LeftBackgroundShown());
  DrawOver(painter, kSmallLogo, kSmallLogoAt, kMainBackground, QPoint());

  if (!m_assignPanelCollapsed) {
    const bool top_rows = m_rowListMode == kTopRows;
    DrawSkinImage(painter, top_rows ? kTopRowsBackground : kSideRowsBackground,
                  kRowListBackgroundAt.x(), kRowListBackgroundAt.y());
    auto captions = [&](const auto& list) {
      for (size_t p = 0; p < list.size(); ++p) {
        // Slots run in caption order. Side position 0 has number 8, so it uses kSlotButton1 + 7.
        painter.drawText(RowCaptionRect(int(p)).ToQRect(), Qt::AlignCenter | Qt::TextSingleLine,
                         Text(kSlotButton1 + list[p].number - 1));
      }
    };
    if (top_rows) {
      captions(kTopList);
    } else {
      captions(kSideList);
    }
  }

  // The axis background and texts follow AxisBase, so they move down with the assignment panel as
  // the sliders do.
  if (!m_axisPanelCollapsed) {
    const int base = AxisBase();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    DrawSkinImage(painter, kAxisBackground, kLeftBackgroundAt.x(), base);
    painter.drawText(XAxisTextRect(base).ToQRect(), flags, Text(kSlotXAxis));
    painter.drawText(YAxisTextRect(base).ToQRect(), flags, Text(kSlotYAxis));
    // Marks "1".."10" are 21 pixels apart; k 9 starts at x 233.
    for (int k = 0; k < kScaleMarks; ++k) {
      const QString mark = QString::number(k + 1);
      painter.drawText(XScaleRect(base, k).ToQRect(), flags, mark);
      painter.drawText(YScaleRect(base, k).ToQRect(), flags, mark);
    }
  }

  PaintBottomLines(painter);
  if (m_uploading) {
    const QRect bar = kProgressBar.ToQRect();
    painter.fillRect(bar, QColor::fromRgb(kProgressTrack));
    // The bar is 182 pixels wide, so a permille of 500 fills 91 of them. Integer division drops
    // the remainder.
    painter.fillRect(QRect(bar.left(), bar.top(), bar.width() * m_uploadPermille / 1000,
                           bar.height()),
                     QColor::fromRgb(kProgressFill));
  }
}

void CMouseConfigurationDlg::PaintBottomLines(QPainter& painter) const {
  painter.setFont(CaptionFont());
  const int flags = Qt::AlignVCenter | Qt::TextSingleLine;
  if (!m_profileName.isEmpty()) {
    painter.setPen(QColor::fromRgb(kProfileNameText));
    const QRect line = kProfileNameLine.ToQRect();
    // The profile name fills the catalogue text's placeholder; the result is cut short with an
    // ellipsis to the line's width.
    const QString text = Text(kSlotCurrentProfile).arg(m_profileName);
    painter.drawText(line, Qt::AlignLeft | flags, painter.fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
  }
  // The upload's progress, else its confirmation, else the mark of edits not yet applied.
  QString status = m_uploading ? QStringLiteral("%1 %2%").arg(Text(kSlotWritingToMouse)).arg(m_uploadPermille / 10)
                               : m_statusText;
  // White unless the unapplied mark is shown.
  QColor pen = Qt::white;
  if (status.isEmpty() && m_unapplied) {
    status = Text(kSlotUnappliedMark);
    pen = QColor::fromRgb(kUnappliedMarkColour);
    // A dot before the words, in the same colour: seen at a glance beside the Apply button.
    const QRect line = kStatusLine.ToQRect();
    const int width = painter.fontMetrics().horizontalAdvance(status);
    const int diameter = kUnappliedDotDiameter;
    // The dot ends 6 pixels left of the right-aligned words. With words 100 pixels wide, its left
    // edge is 789 - 100 - 7 - 6 = 676 and its top is 618 - 3 = 615.
    const QRect dot(line.right() - width - diameter - kUnappliedDotGap, line.center().y() - diameter / 2,
                    diameter, diameter);
    // Save and restore keep the antialiasing, empty pen and brush from reaching the text drawn
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(pen);
    painter.drawEllipse(dot);
    painter.restore();
  }
  if (!status.isEmpty()) {
    painter.setPen(pen);
    painter.drawText(kStatusLine.ToQRect(), Qt::AlignRight | flags, status);
  }
}

void CMouseConfigurationDlg::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Only the invalidated region is touched, though every layer is walked.
  painter.setClipRegion(event->region());
  PaintLayers(painter);
  // The flag makes the signal and the trimming below happen on the first paint only.
  if (!m_painted) {
    m_painted = true;
    emit firstPainted();
    // Once what the first paint set off is done (the pages' contents, made opaque), the
    // backgrounds are kept decoded only where they can still show.
    QTimer::singleShot(0, this, [this] {
      // Before contents, there is nothing to trim.
      if (!m_contentsCreated) return;
      KeepSkinImageShown(kMainBackground, 0, 0, MainBackgroundShown());
      KeepSkinImageShown(kMiddleBackground, kMiddleBackgroundAt.x(), kMiddleBackgroundAt.y(),
                         MiddleBackgroundShown(m_currentView == kTopView, SkinImageSize(kMiddleBackground)));
      KeepSkinImageShown(kLeftBackground, kLeftBackgroundAt.x(), kLeftBackgroundAt.y(),
                         LeftBackgroundShown());
    });
  }
}

// --- moving the window by its background ----------------------------------------------------

void CMouseConfigurationDlg::mousePressEvent(QMouseEvent* event) {
  // Presses that a child passed on (a slider ignores its own) are not on the background.
  if (event->button() != Qt::LeftButton || childAt(event->position().toPoint())) return;
  // A press on the background drops any selection before the drag starts.
  ClearSelection();
  QWindow* handle = windowHandle();
  // When the platform takes over the move, no mouse move or release handling is needed here.
  if (handle && handle->startSystemMove()) return;
  // No system move (no window manager, or a platform without it): follow the pointer ourselves.
  m_manualMove = true;
  // The offset keeps the grabbed point under the pointer during the drag.
  m_moveOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void CMouseConfigurationDlg::mouseMoveEvent(QMouseEvent* event) {
  // Moves only while the left button is still held.
  if (m_manualMove && (event->buttons() & Qt::LeftButton)) {
    move(event->globalPosition().toPoint() - m_moveOffset);
  }
}

void CMouseConfigurationDlg::mouseReleaseEvent(QMouseEvent* event) {
  // Ends a manual drag; releases of other buttons leave it running.
  if (event->button() == Qt::LeftButton) m_manualMove = false;
}

}  // namespace qm
