#pragma once
// CLBEditorWnd: a one-line edit field opened over one row of a CListBoxEx to edit its text in
// place. Enter or Tab accept, Esc discards, a press anywhere else accepts (and goes no further),
// losing the focus accepts. Every edit ends exactly once with the list's editEnded signal; the
// editor then deletes itself.
#include <QLineEdit>
#include <QPointer>

namespace qm {

class CListBoxEx;

// What an accepted edit does with the typed text; each editor is opened with its own.
enum LBEditorMode {
  kLBEditProfileName = 1,  // the row gets the typed text
  kLBEditDelay = 2,        // the row gets a delay line "<n> ms" built from the typed number
  kLBEditMacroName = 3,    // the row gets the typed text
};

class CLBEditorWnd : public QLineEdit {
  Q_OBJECT

 public:
  static constexpr int kControlId = 1;
  static constexpr int kMaxDelayMs = 65535;

  // Create on the free store; the editor deletes itself when the edit ends (or BeginEdit fails).
  CLBEditorWnd(CListBoxEx* list, LBEditorMode mode);
  ~CLBEditorWnd() override;

  // Opens the editor over `row` (its rectangle grown by 1 pixel on every side) with the row's
  // text selected and the keyboard focus. Returns false, and deletes the editor, for a row index
  // outside the list.
  bool BeginEdit(int row, bool digits_only);
  // Ends the edit, accepting or discarding the text. Later calls do nothing.
  void EndEdit(bool accept);

  int Row() const { return m_row; }
  bool HasEnded() const { return m_ended; }

  // The delay line for a typed text: its leading decimal number (0 when there is none, at most
  // 65535) followed by " ms".
  static QString DelayLine(const QString& typed);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Q_DISABLE_COPY_MOVE(CLBEditorWnd)
  void InsertDigits(const QString& text);

  QPointer<CListBoxEx> m_list;
  LBEditorMode m_mode;
  int m_row = -1;
  bool m_digitsOnly = false;
  bool m_ended = false;
  bool m_filtering = false;
};

}  // namespace qm
