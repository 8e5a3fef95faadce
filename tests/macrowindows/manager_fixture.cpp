/*
 * Builds the shared setup for the macro manager window tests: a key capture that passes scripted
 * press-and-release pairs to whatever handler the window installed, a per-test program folder
 * holding the built program's config and string files plus a link to its skins, and helpers that
 * open the window, click its painted areas, read its two lists and find an open in-place editor.
 * SetUp must run before Open, and every helper that reads dialog_ needs Open to have been called
 * first. Settle follows each simulated input so queued handlers and deferred deletes have run
 * before a test checks.
 */
#include "tests/macrowindows/manager_fixture.h"

#include <cstdlib>

#include "base/program_folder.h"
#include "catalogue/text_catalogue.h"

namespace qm::test {

int ScriptedKeyCapture::Install(KeyCaptureHandler handler) {
  handler_ = std::move(handler);
  // Install always succeeds here; the handler is kept until it is replaced.
  return 0;
}

void ScriptedKeyCapture::Type(uint32_t virtual_key) {
  for (uint32_t flags : {0u, kKeyFlagReleased}) {
    // The handler is copied before each call, so it can replace or clear handler_, for example
    // when a recording stops, without destroying the function that is running.
    KeyCaptureHandler handler = handler_;
    if (handler) handler(CapturedKey{virtual_key, flags});
  }
}

void ManagerFixture::SetUp() {
  const char* built = std::getenv("QM_PROGRAM_DIR");
  ASSERT_NE(built, nullptr) << "QM_PROGRAM_DIR is not set";
  for (const auto& entry : std::filesystem::directory_iterator(built)) {
    const std::string name = entry.path().filename().string();
    const std::string ext = entry.path().extension().string();
    // Only files named "config*.bin" and "str*.ini" are copied; Skins is linked rather than
    // copied.
    if ((name.rfind("config", 0) == 0 && ext == ".bin") || (name.rfind("str", 0) == 0 && ext == ".ini")) {
      std::filesystem::copy_file(entry.path(), folder_ / name);
    }
  }
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(built) / "Skins"));
  std::filesystem::create_directory_symlink(std::filesystem::path(built) / "Skins", folder_ / "Skins");
  saved_folder_ = ProgramFolder();
  SetProgramFolder(folder_.path());
  session_ = std::make_unique<EditingSession>(link_, pointer_, profile_window_);
  session_->LoadAtStartUp();
  // The tests compare English texts, so the catalogue must load EN.
  ASSERT_EQ(CatalogueLanguage(), "EN");
}

void ManagerFixture::TearDown() {
  // Rejecting first ends any recording and closes the window before it is destroyed; the program
  // folder is then restored.
  if (dialog_) dialog_->reject();
  dialog_.reset();
  Settle();
  SetProgramFolder(saved_folder_);
}

MacroManagerWindow& ManagerFixture::Open(KeyCapture* capture) {
  // The window is created once per test and reused, so state such as CurSel survives a close and
  // reopen.
  if (!dialog_) {
    dialog_ = std::make_unique<MacroManagerWindow>(*session_, capture);
    dialog_->SetMessageSink([this](const QString& caption, const QString& text) {
      messages_.push_back({caption.toStdString(), text.toStdString()});
    });
  }
  dialog_->open();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  Settle();
  return *dialog_;
}

void ManagerFixture::WriteStore(const std::string& text) const { WriteText(Store(), text); }

void ManagerFixture::Click(MacroManagerWindow::Area area) {
  QTest::mouseClick(dialog_.get(), Qt::LeftButton, {},
                    MacroManagerWindow::AreaRect(area).center());
  Settle();
}

void ManagerFixture::ClickRecord() {
  QTest::mouseClick(dialog_->RecordButton(), Qt::LeftButton, {},
                    dialog_->RecordButton()->rect().center());
  Settle();
}

void ManagerFixture::Settle() {
  // Three passes let chained posted work finish. Deferred deletes are flushed explicitly so that
  // editors removed with deleteLater are gone before OpenEditor looks.
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

std::vector<std::string> ManagerFixture::Names() const {
  std::vector<std::string> names;
  for (int row = 0; row < dialog_->NameList()->count(); ++row) {
    names.push_back(dialog_->NameList()->item(row)->text().toStdString());
  }
  return names;
}

std::vector<std::string> ManagerFixture::Lines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < dialog_->EventList()->count(); ++row) {
    lines.push_back(dialog_->EventList()->item(row)->text().toStdString());
  }
  return lines;
}

CLBEditorWnd* ManagerFixture::DoubleClickRow(CListBoxEx* list, int row) {
  const QPoint at = list->RowRect(row).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  // A plain click comes first, so the double click lands on a row that is already selected.
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  Settle();
  return OpenEditor();
}

CLBEditorWnd* ManagerFixture::OpenEditor() const {
  for (CListBoxEx* list : {dialog_->NameList(), dialog_->EventList()}) {
    for (auto* editor : list->viewport()->findChildren<CLBEditorWnd*>()) {
      // Editors that have ended but are not yet deleted are skipped.
      if (!editor->HasEnded()) return editor;
    }
  }
  return nullptr;
}

}  // namespace qm::test
