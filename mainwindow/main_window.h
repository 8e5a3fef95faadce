#pragma once
// MainWindow: the program's main window. One fixed-size, frameless, fully skinned
// window: the left column with the button-assignment panel, the macro manager entry and the axis
// panel; the mouse seen from the top or the side in the middle, with the button being edited
// highlighted; the settings pages container on the right; window and command buttons on the
// edges. This class owns the geometry, the painting and the small state machine of views, panels
// and selection. What the command buttons do is the controller's (app/main_window_controller.h),
// which listens to the signals below.
#include <QImage>
#include <QRegion>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/profile_editor.h"
#include "config/profile_settings.h"

namespace qm {

class CBitmapBtn;
class CDMarker;
class SkinKeyFilter;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  enum View { kTopView = 1, kSideView = 2 };
  enum RowListMode { kTopRows = 0, kSideRows = 1 };
  // The image buttons other than the twelve row labels.
  enum class Control {
    kReset,
    kCancel,
    kApply,
    kClose,
    kMinimise,
    kHelp,
    kProfileList,
    kTopView,
    kSideView,
    kAssignHeader,
    kMacroHeader,
    kAxisHeader,
  };
  static constexpr int kControlCount = 12;
  using Labels = std::array<std::string, kButtonCount>;

  // `editor` gives the live record the axis sliders edit and the assignment labels the row
  // labels show; it must outlive the window. The window gets its title here but no contents
  // until CreateContents.
  explicit MainWindow(ProfileEditor& editor, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Loads the skins, sizes the window to the main background, creates every control, closes both
  // panels and shows the top view. The texts come from the text catalogue, which must be built.
  void CreateContents(std::string_view language_code);
  bool HasContents() const { return m_contentsCreated; }

  // --- views, panels and selection
  void SwitchView(int view);
  void ShowRowList(int mode);
  void SetAssignPanelCollapsed(int collapsed);
  void SetAxisPanelCollapsed(int collapsed);
  void ClearSelection();
  void SelectRow(int row);
  void RefreshAssignmentLabels();
  void SyncSensitivitySliders();

  // Hides or shows the three left-column entries and, while the assignment panel is open, the
  // labels of the listed rows (the profile list page covers that area while it is open).
  void SetLeftColumnEntriesHidden(bool hidden);
  // After the profile list closed: when the assignment panel is open, shows the labels of the
  // rows the current view lists and refreshes their texts, with updates suspended meanwhile.
  void ShowListedRowLabels();
  bool LeftColumnEntriesHidden() const { return m_leftEntriesHidden; }

  // --- the upload: input blocked, the Apply button's face disabled, a progress bar drawn.
  void SetUploadInProgress(bool running);
  void SetUploadProgress(int permille);  // 0..1000
  // A short text in the status line left of the command buttons (empty: none). While an upload
  // runs the line shows its progress instead.
  void SetStatusText(const QString& text);
  const QString& StatusText() const { return m_statusText; }
  bool UploadInProgress() const { return m_uploading; }
  // The bottom line names the profile being edited; while `unapplied`, the status line (when it
  // has nothing else to say) shows that the edits have not reached the mouse.
  void SetProfileState(const QString& profile_name, bool unapplied);
  const QString& ProfileName() const { return m_profileName; }
  bool UnappliedMarkShown() const { return m_unapplied && !m_uploading && m_statusText.isEmpty(); }

  // --- plug point of the settings pages container: placed at its rectangle and shown.
  void SetPagesContainer(QWidget* container);
  QWidget* PagesContainer() const { return m_pagesContainer; }

  // --- state, for the controller and tests
  int CurrentView() const { return m_currentView; }
  int RowListModeValue() const { return m_rowListMode; }
  int SelectedButton() const { return m_selectedButton; }
  int AssignPanelCollapsed() const { return m_assignPanelCollapsed; }
  int AxisPanelCollapsed() const { return m_axisPanelCollapsed; }
  int AssignPanelHeight() const { return m_assignPanelHeight; }
  int UploadProgress() const { return m_uploadPermille; }
  CBitmapBtn* ControlButton(Control control) const;
  CBitmapBtn* RowLabel(int row) const;
  CDMarker* XSlider() const { return m_xSlider; }
  CDMarker* YSlider() const { return m_ySlider; }
  SkinKeyFilter* KeyFilter() const { return m_keyFilter; }
  // The window's caption font; measured when first needed (its first paint), not while the
  // window is made.
  const QFont& CaptionFont() const;

  // The picture the next paint copies to the screen, composed from the skins as they are now: the
  // window's own layers, black where its opaque children (which paint themselves) cover it.
  QImage ComposeCanvas() const;

  // Decodes the skin files of the window's first paint ahead, as the paint will want them (for a
  // start-up thread, while the rest of the program starts).
  static void DecodeFirstPaintSkins();

 signals:
  void applyClicked();
  void cancelClicked();
  void resetClicked();
  void closeClicked();
  void minimiseClicked();
  void helpClicked();
  void profileListClicked();
  // The selection was cleared already.
  void macroManagerClicked();
  // A row was selected and latched: its assignment menu is to open.
  void assignmentMenuRequested(int row);
  // The window's first paint is done (once).
  void firstPainted();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(MainWindow)

  CBitmapBtn* MakeButton(Control control, QRect rect, const char* normal, const char* over,
                         const char* down, const char* disabled, int caption_slot,
                         int alignment, int left_offset = 0);
  void CreateRowLabels();
  void CreateSliders();
  void ConnectControls();
  void PlaceSliders();
  int AxisBase() const;
  bool IsRowOfView(int row, int view) const;
  void OnSliderMoved(int value, int control_id);
  // Every layer of the paint, in order, onto `painter` (a window or an image of its size).
  void PaintLayers(QPainter& painter) const;
  // The middle: the mouse of the current view over its background, and the hot spots.
  void PaintMouseView(QPainter& painter) const;
  // The left column: its background, the small logo, and the open panels with their texts.
  void PaintLeftColumn(QPainter& painter) const;
  // The profile's name, and the status line: progress, confirmation or the unapplied mark.
  void PaintBottomLines(QPainter& painter) const;
  // What can show of the main background: the window but what the opaque middle and left
  // backgrounds, the logos composed over it and the opaque child widgets cover. Only this much of
  // the file is kept decoded.
  QRegion MainBackgroundShown() const;
  // The same of the left background: what its opaque children (the panel headers) leave.
  QRegion LeftBackgroundShown() const;

  ProfileEditor* m_editor;
  bool m_contentsCreated = false;
  std::string m_language;

  mutable std::optional<QFont> m_captionFont;
  QString m_buttonFace;

  int m_currentView = kTopView;
  int m_rowListMode = kTopRows;
  int m_selectedButton = -1;
  int m_assignPanelCollapsed = 1;
  int m_axisPanelCollapsed = 1;
  int m_assignPanelHeight = 0;
  bool m_leftEntriesHidden = false;
  bool m_uploading = false;
  int m_uploadPermille = 0;
  QString m_statusText;
  QString m_profileName;
  bool m_unapplied = false;

  std::array<CBitmapBtn*, kControlCount> m_controls{};
  std::array<CBitmapBtn*, kButtonCount> m_rowLabels{};
  CDMarker* m_xSlider = nullptr;
  CDMarker* m_ySlider = nullptr;
  QPointer<QWidget> m_pagesContainer;
  SkinKeyFilter* m_keyFilter = nullptr;

  bool m_painted = false;
  bool m_manualMove = false;
  QPoint m_moveOffset;
};

}  // namespace qm
