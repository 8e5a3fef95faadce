#pragma once
// MacroChoiceDialog: the macro choice dialog. The user picks one of the stored macros from a drop-down
// list of the store's names (read again each time the list opens) and one of three run modes; on
// OK the caller reads the macro's position in the list, its name and the mode. Nothing is chosen
// at first (index -1, mode 0), whatever the button has now.
#include <QString>

#include <array>
#include <filesystem>

#include "assignment/assignment_commands.h"
#include "assignwindows/skin_dialog.h"

class QLabel;
class QListWidget;

namespace qm {

class MacroChoiceDialog final : public SkinDialog {
  Q_OBJECT

 public:
  static constexpr const char* kMissingBackgroundText =
      "Macro Key Dialog Load background image failed!!!";

  // `store` is the macro store file whose name list is offered.
  MacroChoiceDialog(QWidget* parent, std::filesystem::path store);
  ~MacroChoiceDialog() override;

  int ChosenIndex() const { return m_chosenIndex; }
  const QString& ChosenName() const { return m_chosenName; }
  int RunMode() const { return m_runMode; }

  bool DropDownOpen() const { return m_dropDown != nullptr; }
  QListWidget* DropDown() const { return m_dropDown; }
  QLabel* ChosenNameText() const { return m_chosenText; }
  const QString& Prompt() const { return m_prompt; }
  const QString& ModeText(int mode) const { return m_modeTexts[size_t(mode)]; }

 protected:
  void BeforeLeftPress(QPoint pos) override;
  bool OnLeftPress(QPoint pos) override;
  void PaintUnderSpots(QPainter& painter) override;
  void PaintOverSpots(QPainter& painter) override;

 private:
  Q_DISABLE_COPY_MOVE(MacroChoiceDialog)
  void OpenDropDown();
  void CloseDropDown();
  void Choose(int row);

  std::filesystem::path m_store;
  int m_chosenIndex = -1;
  QString m_chosenName;
  int m_runMode = 0;
  QString m_prompt;
  std::array<QString, kMacroModeCount> m_modeTexts;
  QLabel* m_chosenText = nullptr;
  QListWidget* m_dropDown = nullptr;
};

}  // namespace qm
