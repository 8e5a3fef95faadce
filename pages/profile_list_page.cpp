#include "pages/profile_list_page.h"

#include <QHideEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "catalogue/text_catalogue.h"
#include "session/editing_session.h"
#include "skin/ex_menu.h"
#include "skin/lb_editor_wnd.h"
#include "skin/list_box_ex.h"
#include "skin/skin_message_box.h"
#include "skin/skin_image.h"
#include "store/profile_names.h"

namespace qm {
namespace {

constexpr char kBackground[] = "Config/Config.png";
constexpr char kNewIcon[] = "Config/New-Config.png";
constexpr char kDeleteIcon[] = "Config/Del-Config.png";
constexpr char kCloseImage[] = "button-close-normal.png";

// 0xFAFAFA on 0x282828: the skins' list colours.
const QColor kRowText{0xFA, 0xFA, 0xFA};
const QColor kRowBackground{0x28, 0x28, 0x28};

// The page's texts, in catalogue order from kSlotProfileListTitle.
enum PageText { kTitle, kBaseName, kNew, kDelete, kEdit, kCopy, kLoad, kSave, kWarning, kLimit };

QString Text(int slot) { return QString::fromStdString(CatalogueText(slot)); }

}  // namespace

ProfileListPage::ProfileListPage(EditingSession& session,
                             std::function<void(int action, int slot)> post_message,
                             QWidget* parent)
    : QWidget(parent),
      m_session(session),
      m_post(std::move(post_message)),
      m_profiles(session.OpenProfileList()) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  move(0, 0);
  const QSize size = SkinImageSize(kBackground);
  if (size.isEmpty()) {
    resize(kListRect.width(), kNewSpot.bottom() + 1);
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("error"),
                                QStringLiteral("Config Dialog Load background image failed!!!"),
                                QMessageBox::Ok, this);
    ApplySkinLook(*box);
    box->setAttribute(Qt::WA_DeleteOnClose);
    m_notice = box;
    box->open();
    return;  // the page shows no list
  }
  resize(size);

  const std::string& language = session.LanguageCode();
  m_font = SkinFont(SkinFontFace(SkinFontKind::kProfileList, language), kFontHeight, kFontWeight);
  setFont(m_font);
  for (int i = 0; i < 10; ++i) m_texts[i] = Text(kSlotProfileListTitle + i);

  m_listBox = new CListBoxEx(this, kListRect, kListControlId);
  m_listBox->setFont(m_font);
  m_listBox->SetSelectionColors(CListBoxEx::kDefaultSelectionFill, CListBoxEx::kDefaultSelectedText);
  m_listBox->SetRowColors(kRowText, kRowBackground);
  m_listBox->SetOpaqueText(false);  // white on the selection fill, nothing behind the text
  // The right button opens the page's menu on its release and never selects.
  m_listBox->setContextMenuPolicy(Qt::PreventContextMenu);
  m_listBox->viewport()->installEventFilter(this);
  connect(m_listBox, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { BeginRename(m_listBox->row(item)); });
  connect(m_listBox, &CListBoxEx::editEnded, this, [this](int, int row) { OnEditEnded(row); });

  m_profiles.Load();
  FillRows(m_profiles.CurrentRow().value_or(-1));
}

ProfileListPage::~ProfileListPage() = default;

std::optional<int> ProfileListPage::SelectedRow() const {
  if (!m_listBox) return std::nullopt;
  const int row = m_listBox->currentRow();
  if (row < 0 || !m_listBox->item(row)->isSelected()) return std::nullopt;
  return row;
}

void ProfileListPage::FillRows(int select) {
  const QSignalBlocker quiet(m_listBox);
  m_listBox->clear();
  for (const std::string& name : m_profiles.Names()) m_listBox->addItem(QString::fromStdString(name));
  if (select >= 0 && select < m_listBox->count()) {
    m_listBox->setCurrentRow(select);
  } else {
    m_listBox->setCurrentRow(-1);
    m_listBox->clearSelection();
  }
}

void ProfileListPage::ShowNotice(int text_slot) {
  if (m_notice) m_notice->close();
  const QString text = text_slot == kSlotProfileLimit ? m_texts[kLimit] : Text(text_slot);
  auto* box = new QMessageBox(QMessageBox::NoIcon, m_texts[kWarning], text, QMessageBox::Ok, this);
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  m_notice = box;
  box->open();
}

// --- the list's operations -----------------------------------------------------------------------

void ProfileListPage::OnNew() {
  if (m_closed || !m_listBox) return;
  switch (m_profiles.Add(m_texts[kBaseName].toStdString())) {
    case ProfileList::Result::kFull:
      ShowNotice(kSlotProfileLimit);
      return;
    case ProfileList::Result::kDone:
      FillRows(m_profiles.Count() - 1);
      return;
    default:
      FillRows(SelectedRow().value_or(-1));
      ShowNotice(kSlotProfileFilesFailed);
      return;
  }
}

void ProfileListPage::OnDelete() {
  const std::optional<int> row = SelectedRow();
  if (m_closed || !row) return;
  if (m_profiles.Count() <= 1) {
    ShowNotice(kSlotProfileLastOne);
    return;
  }
  AskToDelete(*row);
}

void ProfileListPage::AskToDelete(int row) {
  if (m_notice) m_notice->close();
  const std::string name = m_profiles.Names()[row];
  auto* box = new QMessageBox(
      QMessageBox::NoIcon, m_texts[kWarning],
      Text(kSlotProfileDeleteQuestion).arg(QString::fromStdString(name)), QMessageBox::NoButton,
      this);
  QPushButton* remove = box->addButton(m_texts[kDelete], QMessageBox::DestructiveRole);
  QPushButton* keep = box->addButton(Text(kSlotCancel), QMessageBox::RejectRole);
  box->setDefaultButton(keep);
  box->setEscapeButton(keep);
  ApplySkinLook(*box);
  box->setAttribute(Qt::WA_DeleteOnClose);
  connect(box, &QMessageBox::finished, this, [this, box, remove, row, name] {
    if (box->clickedButton() == remove) DeleteRow(row, name);
  });
  m_notice = box;
  box->open();
}

void ProfileListPage::DeleteRow(int row, const std::string& name) {
  // The page may have closed (the mouse went away) while the question was open.
  if (m_closed || !m_listBox || row >= m_profiles.Count() || m_profiles.Names()[row] != name) {
    return;
  }
  const ProfileList::Result result = m_profiles.Delete(row);
  if (result == ProfileList::Result::kNotAllowed) return;
  // The rows below moved up; the live profile's row went with them, or was the one deleted and
  // another took its place: that row stays selected.
  const int live = m_session.Store().CurrentProfileIndex();
  FillRows(live < m_profiles.Count() ? live : -1);
  m_session.ProfileRowsMoved(m_profiles.EditedProfileDeleted());
  if (result == ProfileList::Result::kFailed) ShowNotice(kSlotProfileFilesFailed);
}

void ProfileListPage::OnCommand(int command) {
  if (m_closed || !m_listBox) return;
  const std::optional<int> row = SelectedRow();
  switch (command) {
    case kCommandDelete:
      OnDelete();
      break;
    case kCommandEdit:
      if (row) BeginRename(*row);
      break;
    case kCommandCopy: {
      if (!row) break;
      const ProfileList::Result result = m_profiles.Copy(*row, m_texts[kCopy].toStdString());
      if (result == ProfileList::Result::kNotAllowed) {
        // The row is a listed one, so the list is full: the limit New names too.
        ShowNotice(kSlotProfileLimit);
        break;
      }
      FillRows(*row);
      if (result == ProfileList::Result::kFailed) ShowNotice(kSlotProfileFilesFailed);
      break;
    }
    case kCommandLoad:
    case kCommandSave:
      if (row) m_post(command == kCommandLoad ? kProfileListImport : kProfileListExport, *row);
      break;
    default:
      break;
  }
}

void ProfileListPage::BeginRename(int row) {
  if (m_closed || !m_listBox || row < 0 || row >= m_listBox->count()) return;
  auto* editor = new CLBEditorWnd(m_listBox, kLBEditProfileName);
  editor->setMaxLength(static_cast<int>(kMaxProfileNameChars));
  editor->BeginEdit(row, false);
}

void ProfileListPage::OnEditEnded(int row) {
  if (!m_listBox || row < 0 || row >= m_listBox->count()) return;
  // The editor has put the typed text into the row; the core decides whether it stays.
  const std::string typed = m_listBox->item(row)->text().toStdString();
  const ProfileList::Result result = m_profiles.Rename(row, typed);
  m_listBox->item(row)->setText(QString::fromStdString(m_profiles.Names()[row]));
  switch (result) {
    case ProfileList::Result::kEmptyName:
      ShowNotice(kSlotProfileNameEmpty);
      break;
    case ProfileList::Result::kDuplicateName:
      ShowNotice(kSlotProfileNameTaken);
      break;
    case ProfileList::Result::kFailed:
      ShowNotice(kSlotProfileFilesFailed);
      break;
    default:
      break;
  }
}

void ProfileListPage::OnClose() {
  if (m_closed) return;
  m_closed = true;
  // The editing session switches to the selected profile (or the first), asking first about
  // unapplied edits; an empty list switches nothing. A page without its list (no background)
  // closes on the live profile.
  m_post(kProfileListClosed,
         m_listBox ? SelectedRow().value_or(-1) : m_session.Store().CurrentProfileIndex());
}

void ProfileListPage::OpenContextMenu(const QPoint& screen_pos) {
  if (m_closed || !m_listBox) return;
  CExMenu menu(m_font, this);
  menu.AppendItem(kCommandDelete, m_texts[kDelete]);
  menu.AppendItem(kCommandEdit, m_texts[kEdit]);
  menu.AppendItem(kCommandCopy, m_texts[kCopy]);
  menu.AppendItem(kCommandLoad, m_texts[kLoad]);
  menu.AppendItem(kCommandSave, m_texts[kSave]);
  const QPointer<ProfileListPage> self(this);
  const int command = menu.TrackPopupMenu(screen_pos);
  if (self) OnCommand(command);
}

// --- events -----------------------------------------------------------------------------------

void ProfileListPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!DrawSkinImage(painter, kBackground, 0, 0)) painter.fillRect(rect(), kRowBackground);
  DrawSkinImage(painter, kCloseImage, kCloseSpot.left(), kCloseSpot.top());
  if (!m_listBox) return;
  painter.setFont(m_font);
  painter.setPen(Qt::white);
  painter.setBackgroundMode(Qt::TransparentMode);
  const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
  painter.drawText(kTitleRect, flags, m_texts[kTitle]);
  DrawSkinImage(painter, kNewIcon, kNewIconAt.x(), kNewIconAt.y());
  painter.drawText(kNewTextRect, flags, m_texts[kNew]);
  DrawSkinImage(painter, kDeleteIcon, kDeleteIconAt.x(), kDeleteIconAt.y());
  painter.drawText(kDeleteTextRect, flags, m_texts[kDelete]);
}

void ProfileListPage::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  // Without its background the page has no list, but it still closes.
  if (kCloseSpot.contains(at)) {
    OnClose();
  } else if (!m_listBox) {
    return;
  } else if (kNewSpot.contains(at)) {
    OnNew();
  } else if (kDeleteSpot.contains(at)) {
    OnDelete();
  }
}

void ProfileListPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The main window hides when the mouse goes away; the page then closes as if its close spot
  // was used. The device session marks the mouse gone right after hiding the window, so look
  // once the event loop is back.
  QTimer::singleShot(0, this, [this] {
    if (!m_closed && !m_session.MousePresent()) OnClose();
  });
}

bool ProfileListPage::eventFilter(QObject* watched, QEvent* event) {
  if (m_listBox && watched == m_listBox->viewport()) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::RightButton) {
        // The selection stays; the menu acts on the selected entry.
        if (type == QEvent::MouseButtonRelease) OpenContextMenu(mouse->globalPosition().toPoint());
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace qm
