/*
 * A frameless modal dialog in which macros are edited: a name list whose rows match the library's
 * macros by index, an event list and a loop field that show the selected macro, and a record
 * button that drives the recorder. Opening through exec or open runs PrepareOpening, which sizes
 * the window from its skin, creates the controls once, points the recorder at the window and
 * reloads the library from the store file. Edits to the shown macro are written back into
 * m_library through SaveSelectedIntoLibrary or SetContent. OK stops any recording, checks every
 * name and commits the library through the session, and it closes the window only when that
 * succeeds. All messages go through Notice.
 */
#include "macrowindows/macro_manager_window.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QWindow>

#include "catalogue/text_catalogue.h"
#include "macro/macro_lines.h"
#include "macrowindows/macro_manager_layout.h"
#include "macrowindows/macro_manager_skins.h"
#include "platform/key_capture.h"
#include "session/editing_session.h"
#include "skin/bitmap_button.h"
#include "skin/ex_menu.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "skin/skin_image.h"
#include "skin/skin_message_box.h"

namespace qm {
namespace {

using namespace macrolayout;
using namespace macroskins;


// A capture for a desktop that has none: nothing can be installed.
class NoKeyCapture final : public KeyCapture {
 public:
  // With this capture, m_captureAvailable is false, so OnRecordClicked shows a notice and never
  // reaches the recorder.
  int Install(KeyCaptureHandler) override { return -1; }
  void Uninstall() override {}
  bool Installed() const override { return false; }
};

// The errors that have no catalogue slot of their own, and kNone, fall through to the shared
// characters slot: kQuoted, for example, shows kSlotMacroNameCharacters.
int SlotOfNameError(MacroNameError error) {
  switch (error) {
    case MacroNameError::kEmpty:
      return kSlotMacroNameEmpty;
    case MacroNameError::kReserved:
      return kSlotMacroNameReserved;
    case MacroNameError::kDuplicate:
      return kSlotMacroNameTaken;
    case MacroNameError::kTooLong:
      return kSlotMacroNameTooLong;
    case MacroNameError::kForbiddenCharacter:
    case MacroNameError::kSurroundingBlanks:
    case MacroNameError::kQuoted:
    case MacroNameError::kNone:
      break;
  }
  return kSlotMacroNameCharacters;
}

}  // namespace

// m_noCapture exists only when no capture is given, and m_recorder then binds to it. That
// reference is valid only if m_noCapture is declared, and therefore initialised, before
// m_recorder.
MacroManagerWindow::MacroManagerWindow(EditingSession& session, KeyCapture* capture,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_session(session),
      m_noCapture(capture ? nullptr : std::make_unique<NoKeyCapture>()),
      m_captureAvailable(capture != nullptr),
      m_recorder(capture ? *capture : *m_noCapture),
      m_library(std::filesystem::path()),
      m_texts(MacroManagerTextsFor(session.Store().LanguageCode())) {
  setModal(true);
  setWindowTitle(Text(m_texts.title));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  const std::string& language = session.Store().LanguageCode();
  m_font = SkinFont(SkinFontFace(SkinFontKind::kPage, language), kWindowFontHeight,
                    kWindowFontWeight);
  setFont(m_font);
  // This is the size until PrepareOpening applies the background's own size.
  setFixedSize(kFallbackSize);
}

MacroManagerWindow::~MacroManagerWindow() {
  // The application-wide filter is installed on each opening, so it is removed here; qApp is
  // checked because the window can outlive the application object.
  if (qApp) qApp->removeEventFilter(this);
}

// --- opening -----------------------------------------------------------------------------------

int MacroManagerWindow::exec() {
  PrepareOpening();
  return QDialog::exec();
}

void MacroManagerWindow::open() {
  PrepareOpening();
  QDialog::open();
}

// Each opening reloads the store, so library edits that a previous opening did not commit are
// discarded.
void MacroManagerWindow::PrepareOpening() {
  const QSize background = SkinImageSize(kBackground);
  m_backgroundLoaded = !background.isEmpty();
  if (!m_backgroundLoaded) {
    // The window still opens, at a fallback size, and works: otherwise it could not be closed.
    Notice(QStringLiteral("error"),
           QStringLiteral("Macro Manager Dialog Load background image failed!!!"));
  }
  setFixedSize(m_backgroundLoaded ? background : kFallbackSize);
  // The controls are made on the first opening only; later openings reuse them and their
  // connections.
  if (!m_controlsCreated) CreateControls();
  m_recorder.SetTarget(this);
  qApp->installEventFilter(this);
  // The hover state is reset so that a button highlighted when the window last closed does not
  // open highlighted.
  m_hover = Area::kNone;
  LoadStore();
  // Unlatching also hides the recorded-events count through ShowRecordedEvents(-1).
  SetRecordButtonLatched(false);
  m_nameList->viewport()->update();
  m_eventList->viewport()->update();
}

void MacroManagerWindow::CreateControls() {
  // The lists' own context menus are switched off. The event list's viewport gets this window as
  // its event filter, so its menu comes from ShowEventMenu.
  auto make_list = [this](const Box& box, int id) {
    auto* list = new CListBoxEx(this, box.ToQRect(), id);
    list->setFont(m_font);
    list->SetRowColors(kListText, kListBackground);
    list->SetSelectionColors(kSelectionFill, kSelectedText);
    list->setContextMenuPolicy(Qt::NoContextMenu);
    return list;
  };
  m_nameList = make_list(kNameList, kNameListId);
  m_eventList = make_list(kEventList, kEventListId);
  m_eventList->viewport()->installEventFilter(this);

  m_loopField = new QLineEdit(this);
  m_loopField->setGeometry(kLoopField.ToQRect());
  m_loopField->setFont(m_font);
  m_loopField->setFrame(false);
  m_loopField->setTextMargins(0, 0, 0, 0);
  m_loopField->setAlignment(Qt::AlignCenter);
  // Only digits can be typed, so a sign or a letter never reaches ClampLoopCount, but an empty
  // field can.
  m_loopField->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_loopField));
  m_loopField->setContextMenuPolicy(Qt::NoContextMenu);
  QPalette palette = m_loopField->palette();
  // All three colour groups are set so that the field keeps its look when it is disabled or the
  // window is inactive.
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, kLoopFieldText);
    palette.setColor(group, QPalette::Base, kLoopFieldBackground);
  }
  m_loopField->setPalette(palette);
  m_loopField->show();

  const QImage normal = LoadSkinBitmap(kRecordNormal);
  const QImage over = LoadSkinBitmap(kRecordOver);
  m_recordButton = new CBitmapBtn(this, kRecordButton.ToQRect(), 0);
  m_recordButton->SetImages(kRecordImageCut.left, kRecordImageCut.top, kRecordImageCut.right,
                            kRecordImageCut.bottom, normal, over, over, normal);
  const std::string& language = m_session.Store().LanguageCode();
  // Chinese captions use height 12 on the record button and other languages use 14.
  const bool chinese = language == "CHS" || language == "CHT";
  m_recordButton->SetFontFace(SkinFontFace(SkinFontKind::kPage, language));
  m_recordButton->SetFontHeight(chinese ? kRecordFontHeightChinese : kRecordFontHeight);
  m_recordButton->SetAlignment(CBitmapBtn::kCentred);
  if (!m_captureAvailable) {
    m_recordButton->setToolTip(Text(CatalogueText(kSlotRecordingUnavailable)));
  }

  // currentRowChanged fires only for the user's changes; the program's own selections are made
  // under a QSignalBlocker and call OnMacroNameListSelchange directly.
  connect(m_nameList, &QListWidget::currentRowChanged, this,
          [this] { OnMacroNameListSelchange(); });
  connect(m_nameList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnNameDoubleClicked(m_nameList->row(item)); });
  connect(m_nameList, &CListBoxEx::editEnded, this,
          [this](int, int row) { OnNameEditEnded(row); });
  connect(m_eventList, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OnEventDoubleClicked(m_eventList->row(item)); });
  connect(m_eventList, &CListBoxEx::editEnded, this,
          [this](int, int row) { OnEventEditEnded(row); });
  connect(m_loopField, &QLineEdit::textEdited, this, [this] { OnLoopCountChanged(); });
  connect(m_recordButton, &CBitmapBtn::clicked, this, [this] { OnRecordClicked(); });
  if (parentWidget()) parentWidget()->installEventFilter(this);
  m_controlsCreated = true;
}

void MacroManagerWindow::LoadStore() {
  // The list is refilled with its signals blocked, so adding rows does not load a macro for each
  // row.
  m_library = MacroLibrary(MacroStorePath());
  {
    const QSignalBlocker quiet(m_nameList);
    m_nameList->clear();
    for (const std::string& name : m_library.Names()) m_nameList->addItem(Text(name));
  }
  ClearEventList();
  // The notice names only the file name, not the full path.
  if (m_library.StoreUnreadable()) {
    const QString file = QString::fromStdString(m_library.Path().filename().string());
    Notice(Text(m_texts.limit_caption), Text(m_texts.store_unreadable).arg(file));
  }
  // With no macros, nothing is selected and the loop field stays disabled until a macro is added.
  if (m_library.Count() == 0) {
    m_loopField->setEnabled(false);
    return;
  }
  // SelectName blocks signals, so row 0 is shown by the explicit call that follows.
  SelectName(0);
  OnMacroNameListSelchange();
}

// --- the recorder's view of the window -------------------------------------------------------

std::optional<std::string> MacroManagerWindow::SelectedMacroName() const {
  // m_nameList is null before the first opening creates the controls, and -1 covers a list with no
  // current row.
  const int row = m_nameList ? m_nameList->currentRow() : -1;
  if (row < 0 || row >= m_nameList->count()) return std::nullopt;
  return m_nameList->item(row)->text().toStdString();
}

std::string MacroManagerWindow::LoopFieldText() const {
  return m_loopField->text().toStdString();
}

void MacroManagerWindow::ClearEventList() {
  // Repaints are held off during the clear so the list is redrawn once.
  m_eventList->setUpdatesEnabled(false);
  m_eventList->clear();
  m_eventList->setUpdatesEnabled(true);
}

void MacroManagerWindow::AppendEventLine(const std::string& line) {
  m_eventList->addItem(Text(line));
}

void MacroManagerWindow::SelectLastEventLine() {
  // With no lines, count - 1 is -1, which clears the current row instead of selecting one.
  m_eventList->setCurrentRow(m_eventList->count() - 1);
  m_eventList->scrollToBottom();
}

void MacroManagerWindow::UpdateLoopFieldEnabled() { m_loopField->setEnabled(m_loopsTicked); }

void MacroManagerWindow::SetRecordButtonLatched(bool recording) {
  m_recordButton->SetCaption(Text(recording ? m_texts.stop_recording : m_texts.start_recording));
  m_recordButton->SetLatched(recording);
  m_recordButton->repaint();
  // Leaving recording hides the count: -1 makes RecordedEventsText return an empty string.
  if (!recording) ShowRecordedEvents(-1);
}

QString MacroManagerWindow::RecordedEventsText() const {
  if (m_recordedEvents < 0) return {};
  // With 37 events recorded, the English text "Events: %1/%2" becomes "Events: 37/" followed by
  // kMaxRecordedEvents.
  return Text(m_texts.recorded_events).arg(m_recordedEvents).arg(kMaxRecordedEvents);
}

void MacroManagerWindow::ShowRecordedEvents(int events) {
  m_recordedEvents = events;
  m_recordButton->setAccessibleDescription(RecordedEventsText());
  update(kRecordedEvents.ToQRect());
}

void MacroManagerWindow::RecordingEnded(const RecordingEnd& end) {
  // Stops made by OK are silent, as are stops after the window is hidden. When both reasons apply,
  // they are shown in one notice separated by a blank line.
  if (m_quietStop || !isVisible()) return;
  QStringList reasons;
  if (end.full) reasons << Text(m_texts.recording_full).arg(end.events);
  if (end.keys_left_out) reasons << Text(m_texts.keys_left_out);
  if (reasons.isEmpty()) return;
  Notice(Text(m_texts.limit_caption), reasons.join(QStringLiteral("\n\n")));
}

void MacroManagerWindow::StopRecordingQuietly() {
  // The flag is set only for the duration of this StopRecording call, so a RecordingEnded made
  // from inside it is silenced.
  m_quietStop = true;
  m_recorder.StopRecording();
  m_quietStop = false;
}

void MacroManagerWindow::ShowMessageBox(const std::string& text) { Notice({}, Text(text)); }

void MacroManagerWindow::StoreRecording(const MacroRecord& recording) {
  // A recording is kept only if a macro of its name is still in the library; the recording of a
  // deleted macro is dropped.
  if (const std::optional<int> row = m_library.Find(recording.name)) {
    m_library.SetContent(*row, recording.record_delays, recording.loop_text, recording.lines);
  }
}

// The key event is moved into the lambda and handled later by the window's event loop, after the
// current call has returned, not inside the capture callback.
void MacroManagerWindow::PostMacroKeyEvent(MacroKeyEvent event) {
  QMetaObject::invokeMethod(
      this, [this, event = std::move(event)] { m_recorder.OnMacroKeyEvent(event); },
      Qt::QueuedConnection);
}

// --- edits -------------------------------------------------------------------------------------

std::vector<std::string> MacroManagerWindow::EventLines() const {
  // The lines are read back from the list's texts, so between edits the list holds the selected
  // macro's current lines.
  std::vector<std::string> lines;
  for (int row = 0; row < m_eventList->count(); ++row) {
    lines.push_back(m_eventList->item(row)->text().toStdString());
  }
  return lines;
}

void MacroManagerWindow::SetEventLines(const std::vector<std::string>& lines, int selection) {
  m_eventList->setUpdatesEnabled(false);
  m_eventList->clear();
  for (const std::string& line : lines) m_eventList->addItem(Text(line));
  // A selection out of range, such as -1, leaves no row selected.
  if (selection >= 0 && selection < m_eventList->count()) m_eventList->setCurrentRow(selection);
  m_eventList->setUpdatesEnabled(true);
}

void MacroManagerWindow::SelectName(int row) {
  const QSignalBlocker quiet(m_nameList);
  m_nameList->setCurrentRow(row);
}

// Writes what is shown (delay flag, loop text and lines) into the current row. Nothing is written
// when no row is selected or the row is beyond the library's count.
void MacroManagerWindow::SaveSelectedIntoLibrary() {
  const int row = m_nameList ? m_nameList->currentRow() : -1;
  if (row < 0 || row >= m_library.Count()) return;
  m_library.SetContent(row, m_recordDelays, LoopFieldText(), EventLines());
}

void MacroManagerWindow::OnMacroNameListSelchange() {
  const int row = m_nameList->currentRow();
  if (row < 0 || row >= m_library.Count()) return;
  // Lines recorded so far belong to the macro the recording started in.
  if (m_recorder.Recording()) m_recorder.StopRecordingOnSelectionChange();
  const MacroRecord macro = m_library.At(row);
  SetLoopFieldText(Text(macro.loop_text));
  SetEventLines(macro.lines, -1);
  m_recordDelays = macro.record_delays;
  // The loop box is ticked only for more than one loop: loop text "3" ticks it and "1" leaves it
  // unticked.
  SetLoopsTicked(ReadLeadingInt(LoopFieldText()) > 1);
  update();
}

void MacroManagerWindow::SetLoopFieldText(const QString& text) {
  {
    const QSignalBlocker quiet(m_loopField);
    m_loopField->setText(text);
  }
  // A change by the program counts as a change, even to the same text.
  OnLoopCountChanged();
}

void MacroManagerWindow::OnLoopCountChanged() {
  if (m_nameList->count() == 0) return;
  // The library gets count.value as text, not the typed text. When reset_field is set, the field
  // is also shown as "1".
  const LoopCount count = ClampLoopCount(LoopFieldText());
  if (count.reset_field) {
    const QSignalBlocker quiet(m_loopField);
    m_loopField->setText(QStringLiteral("1"));
  }
  // Only the loop count changes: during a recording the lines shown are not the macro's yet.
  const int row = m_nameList->currentRow();
  if (row < 0 || row >= m_library.Count()) return;
  const MacroRecord& macro = m_library.At(row);
  m_library.SetContent(row, macro.record_delays, std::to_string(count.value), macro.lines);
}

void MacroManagerWindow::SetLoopsTicked(bool ticked) {
  m_loopsTicked = ticked;
  UpdateLoopFieldEnabled();
  update(kLoopBox.ToQRect());
}

void MacroManagerWindow::OnOk() {
  StopRecordingQuietly();
  SaveSelectedIntoLibrary();
  // Every name is checked before anything is written, and the first name the store refuses blocks
  // the commit.
  if (const std::optional<MacroLibrary::NameProblem> problem = m_library.FirstNameProblem()) {
    // A name from an older store that the store cannot take: shown selected, to be renamed.
    const QString name = Text(m_library.At(problem->index).name);
    SelectName(problem->index);
    OnMacroNameListSelchange();
    Notice(Text(m_texts.limit_caption), Text(m_texts.rename_first).arg(name) +
                                            QStringLiteral("\n") +
                                            Text(CatalogueText(SlotOfNameError(problem->error))));
    return;
  }
  // If the commit fails, the window stays open with all edits kept, so OK can be pressed again.
  if (!m_session.CommitMacroLibrary(m_library)) {
    Notice(Text(m_texts.limit_caption), Text(m_texts.save_failed));
    return;
  }
  accept();
}

void MacroManagerWindow::OnNewMacro() {
  // A missing row means the library refused another macro, and the limit notice is shown.
  const std::optional<int> row = m_library.AddNew(m_texts.macro_word);
  if (!row) {
    Notice(Text(m_texts.limit_caption), Text(m_texts.limit_text));
    return;
  }
  {
    const QSignalBlocker quiet(m_nameList);
    m_nameList->addItem(Text(m_library.At(*row).name));
    m_nameList->setCurrentRow(*row);
  }
  ClearEventList();
  // This stores loop count 1 for the new row through OnLoopCountChanged. The call below then
  // reloads the row from the library.
  SetLoopFieldText(QStringLiteral("1"));
  OnMacroNameListSelchange();
}

void MacroManagerWindow::OnDeleteMacro() {
  const int row = m_nameList->currentRow();
  const int count = m_nameList->count();
  if (count == 0 || row < 0 || row >= count) return;
  // The library is changed first; if it refuses, the list keeps the row, so list rows and library
  // indices stay in step.
  if (!m_library.Delete(row)) return;
  {
    const QSignalBlocker quiet(m_nameList);
    delete m_nameList->takeItem(row);
    // A negative result means no row remains to select.
    const int next = SelectionAfterDelete(count, row);
    if (next >= 0) m_nameList->setCurrentRow(next);
  }
  ClearEventList();
  if (m_nameList->count() > 0) {
    OnMacroNameListSelchange();
  } else {
    m_loopField->setEnabled(false);
  }
}

void MacroManagerWindow::OnNameDoubleClicked(int row) {
  // Only a double click on the current row starts a rename; on any other row it does nothing.
  if (row < 0 || row != m_nameList->currentRow()) return;
  // The recorded lines are saved under the name they were recorded in before it changes.
  m_recorder.StopRecording();
  // The old text is kept so that a refused rename can restore it and an unchanged edit can be
  // recognised.
  m_nameBeforeEdit = m_nameList->item(row)->text();
  (new CLBEditorWnd(m_nameList, kLBEditMacroName))->BeginEdit(row, false);
}

bool MacroManagerWindow::NameFitsRow(std::string_view name) const {
  const QFontMetrics metrics(m_nameList->font());
  // A name fits when its pixel width in the list's font is no wider than the viewport. Rename
  // receives this as its length check.
  return metrics.horizontalAdvance(Text(name)) <= m_nameList->viewport()->width();
}

void MacroManagerWindow::OnNameEditEnded(int row) {
  // With no valid row, the edit ended without a name to check, and only the shown macro is saved.
  if (row < 0 || row >= m_nameList->count()) {
    SaveSelectedIntoLibrary();
    return;
  }
  QListWidgetItem* item = m_nameList->item(row);
  const QString typed = item->text();
  if (typed == m_nameBeforeEdit) {
    SaveSelectedIntoLibrary();
    return;
  }
  // On any error the row's text goes back to the old name and the matching catalogue message is
  // shown.
  const MacroNameError error = m_library.Rename(
      row, typed.toStdString(), [this](std::string_view name) { return NameFitsRow(name); });
  if (error != MacroNameError::kNone) {
    item->setText(m_nameBeforeEdit);
    NoticeSlot(SlotOfNameError(error));
  }
}

void MacroManagerWindow::OnEventDoubleClicked(int row) {
  if (row < 0 || row >= m_eventList->count()) return;
  const QString line = m_eventList->item(row)->text();
  if (!IsDelayLine(line.toStdString())) return;
  // The first double click on a delay line only marks it; the next one on it opens the editor.
  if (row != m_cursel) {
    m_cursel = row;
    return;
  }
  m_lineBeforeEdit = line;
  // The shown macro is saved only when BeginEdit returns true.
  if ((new CLBEditorWnd(m_eventList, kLBEditDelay))->BeginEdit(row, true)) {
    SaveSelectedIntoLibrary();
  }
}

void MacroManagerWindow::OnEventEditEnded(int row) {
  if (row >= 0 && row < m_eventList->count()) {
    QListWidgetItem* item = m_eventList->item(row);
    std::vector<std::string> lines = EventLines();
    // The old line is put back at this row so that ReplaceEventLine measures the typed delay
    // against the macro as it was before the edit.
    lines[static_cast<size_t>(row)] = m_lineBeforeEdit.toStdString();
    // A longer delay can turn an event into a long record: refused when the slot is full.
    if (ReplaceEventLine(lines, row, item->text().toStdString()) == LineEditResult::kSlotFull) {
      item->setText(m_lineBeforeEdit);
      NoticeSlot(kSlotMacroSlotFull);
    }
  }
  // The save runs on every path, including after a refused edit has been reverted.
  SaveSelectedIntoLibrary();
}

void MacroManagerWindow::OnRecordClicked() {
  if (!m_captureAvailable) {
    NoticeSlot(kSlotRecordingUnavailable);
    return;
  }
  m_recorder.ToggleRecording();
}

// --- the event list's context menu ------------------------------------------------------------

void MacroManagerWindow::ShowEventMenu(const QPoint& screen_pos) {
  // Recording stops before the menu opens, so the lines cannot change while a command is chosen.
  m_recorder.StopRecording();
  CExMenu menu(m_font, this);
  menu.SetItemWidth(kMenuItemWidth);
  menu.AppendItem(kCmdDeleteLine, Text(m_texts.delete_macro));
  menu.AppendItem(kCmdInsertLeft, Text(m_texts.insert_left));
  menu.AppendItem(kCmdInsertMiddle, Text(m_texts.insert_middle));
  menu.AppendItem(kCmdInsertRight, Text(m_texts.insert_right));
  menu.AppendItem(kCmdInsertDelay, Text(m_texts.insert_delay));
  // A zero from TrackPopupMenu means no item was chosen, and nothing is run.
  if (const int command = menu.TrackPopupMenu(screen_pos)) RunEventCommand(command);
}

void MacroManagerWindow::RunEventCommand(int command) {
  std::vector<std::string> lines = EventLines();
  const QListWidgetItem* current = m_eventList->currentItem();
  // A current row counts as the selection only while its item is also selected; otherwise -1 is
  // passed to the line edits.
  int selected = current && current->isSelected() ? m_eventList->currentRow() : -1;
  LineEditResult result = LineEditResult::kUnchanged;
  switch (command) {
    case kCmdDeleteLine:
      result = DeleteEventLine(lines, selected);
      break;
    case kCmdInsertLeft:
      result = InsertClickLines(lines, selected, MouseClick::kLeft);
      break;
    case kCmdInsertMiddle:
      result = InsertClickLines(lines, selected, MouseClick::kMiddle);
      break;
    case kCmdInsertRight:
      result = InsertClickLines(lines, selected, MouseClick::kRight);
      break;
    case kCmdInsertDelay:
      result = InsertDelayLine(lines, selected);
      break;
    // An unknown command changes nothing and saves nothing.
    default:
      return;
  }
  ApplyLineEdit(result, lines, selected);
}

void MacroManagerWindow::ApplyLineEdit(LineEditResult result,
                                        const std::vector<std::string>& lines, int selection) {
  // When the slot is full, the list and the library keep their old lines.
  if (result == LineEditResult::kSlotFull) {
    NoticeSlot(kSlotMacroSlotFull);
    return;
  }
  if (result != LineEditResult::kChanged) return;
  SetEventLines(lines, selection);
  SaveSelectedIntoLibrary();
}

// --- messages ----------------------------------------------------------------------------------

void MacroManagerWindow::Notice(const QString& caption, const QString& text) {
  // When m_messages is set, it replaces the message box entirely, so no dialog is shown.
  if (m_messages) {
    m_messages(caption, text);
    return;
  }
  // The box runs modally, so Notice returns only after it is dismissed.
  QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, this);
  ApplySkinLook(box);
  box.exec();
}

void MacroManagerWindow::NoticeSlot(int catalogue_slot) {
  // Every catalogue notice uses the limit caption as its title.
  Notice(Text(m_texts.limit_caption), Text(CatalogueText(catalogue_slot)));
}

}  // namespace qm
