#pragma once
// KeyCaptureDialog: the key capture dialog. It asks for the key a mouse button is to send and shows
// the name of the last key pressed or released; on OK the caller reads that name. While it is
// open it holds the keyboard, so every key comes here and keeps nothing of its usual effect
// (Enter does not confirm, Esc does not cancel, the Windows keys open nothing); the keyboard is
// let go on every way out.
//
// Names come from the key's position where the platform says what a native scan code means
// (left and right modifiers, the keypad and its Enter are told apart whatever the layout), else
// from the toolkit's key code. A key without a row in the key-name table shows a readable name
// that maps to no code: the mouse cannot send it, so the dialog says so under the key and OK
// does not take it (the dialog stays open) until a key the mouse can send is pressed. OK with no
// key shown stays open too, under the prompt that asks for one.
#include <QString>

#include <cstdint>
#include <functional>

#include "assignwindows/skin_dialog.h"

class QKeyEvent;
class QLabel;

namespace qm {

class KeyCaptureDialog final : public SkinDialog {
  Q_OBJECT

 public:
  // The HID usage of a key event's native scan code, 0 when unknown.
  using ScanCodeUsage = std::function<std::uint8_t(quint32 native_scan_code)>;

  static constexpr const char* kMissingBackgroundText =
      "Single Key Dialog Load background image failed!!!";

  explicit KeyCaptureDialog(QWidget* parent, ScanCodeUsage usage = {});
  ~KeyCaptureDialog() override;

  // The name shown, and handed back on OK; the caller may preset it before the dialog opens.
  void SetCapturedKeyName(const QString& name);
  const QString& CapturedKeyName() const { return m_captured; }

  // The name a key event shows.
  QString NameOfKey(const QKeyEvent& event) const;

  QLabel* KeyDisplay() const { return m_display; }
  const QString& Prompt() const { return m_prompt; }
  // Why the key shown cannot be assigned; empty while it can (or no key is shown).
  QString RefusalText() const;
  // True while the desktop's keyboard is held for this dialog.
  bool KeyboardHeld() const { return m_held; }

  void accept() override;
  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void PaintUnderSpots(QPainter& painter) override;

 private:
  Q_DISABLE_COPY_MOVE(KeyCaptureDialog)
  void OnKey(const QKeyEvent& event);
  bool Assignable() const;
  void HoldKeyboard();
  void ReleaseKeyboard();

  ScanCodeUsage m_usage;
  QString m_captured;
  QString m_prompt;
  QString m_notAssignable;
  QLabel* m_display = nullptr;
  bool m_held = false;
  static constexpr int kHoldAttempts = 4;
  int m_holdAttempts = 0;
};

}  // namespace qm
