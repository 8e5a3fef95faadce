#include "macrowindows/macro_manager_texts.h"

namespace qm {
namespace {

// clang-format off
constexpr MacroManagerTexts kEnglish{
    "OK", "Cancel", "Start Recording", "Stop Recording", "Macro Manager", "Select Macro",
    "Keystroke Sequence", "Options", "Record delay between keystrokes", "Number of Loops", "New",
    "Delete", "Insert Left Button", "Insert Middle Button", "Inset Right Button", "Inset Delay",
    "ATTENTION!", "Up to 12 Macros Possible.", "Macro"};

constexpr MacroManagerTexts kGerman{
    "OK", "Abbrechen", "Aufzeichnung starten", "Aufzeichnung beenden", "Makro-Manager",
    "Auswahl Makro", "Tastensequenz", "Optionen",
    "Verzögerungen zwischen Tastenbefehlen aufzeichnen", "Wiederholungen", "Neu", "Löschen",
    "Linke Maustaste einfügen", "Mittlere Maustaste einfügen", "Rechte Maustaste einfügen",
    "Verzögerung einfügen", "ACHTUNG!", "Maximal 12 Makros möglich.", "Makro"};

constexpr MacroManagerTexts kSimplifiedChinese{
    "确定", "取消", "开始录制", "停止录制", "宏管理器", "选择宏", "按鍵序列", "录制选项",
    "记录按键动作间的延迟", "循环次数", "新建", "刪除", "插入鼠标左键", "插入鼠标中键",
    "插入鼠标右键", "插入延时", "警告", "最多可以新建12个宏。", "宏"};

constexpr MacroManagerTexts kTraditionalChinese{
    "確定", "取消", "開始記錄", "停止紀錄", "巨集編輯器", "選擇巨集", "按鍵輸入順序", "選項",
    "按鍵指令間插入記錄延遲", "迴圈數", "新建", "刪除", "插入左鍵", "插入中鍵", "插入右鍵",
    "插入延遲", "注意！", "支援最多12 組巨集", "巨集"};
// clang-format on

constexpr MacroManagerTexts kNone{};

}  // namespace

const MacroManagerTexts& MacroManagerTextsFor(std::string_view language_code) {
  if (language_code == "CHS") return kSimplifiedChinese;
  if (language_code == "CHT") return kTraditionalChinese;
  if (language_code == "EN") return kEnglish;
  if (language_code == "DE") return kGerman;
  return kNone;
}

}  // namespace qm
