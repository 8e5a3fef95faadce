/*
 * Four constant tables of the manager's texts, one per language, plus a lookup that picks one by
 * language code. Each table is an aggregate filled by position in the field order of
 * MacroManagerTexts, so the nth string lands in the nth field. The tables are constexpr objects in
 * an unnamed namespace with static storage, so the reference returned by MacroManagerTextsFor
 * stays valid for the whole program. Callers keep that reference and format the texts' "%1"/"%2"
 * placeholders themselves.
 */
#include "macrowindows/macro_manager_texts.h"

namespace qm {
namespace {

// clang-format off
constexpr MacroManagerTexts kEnglish{
    "OK", "Cancel", "Start Recording", "Stop Recording", "Macro Manager", "Select Macro",
    "Keystroke Sequence", "Options", "Record delay between keystrokes", "Number of Loops", "New",
    "Delete", "Insert Left Button", "Insert Middle Button", "Inset Right Button", "Inset Delay",
    "ATTENTION!", "Up to 12 Macros Possible.", "Macro",
    "The macros could not be saved because the macro file could not be written. Your changes "
    "are still shown: press OK to try again.",
    "Events: %1/%2",
    "Recording stopped: the macro is full. It holds %1 key events (long pauses take more room).",
    "Keys the mouse cannot play, such as volume or media keys, were not recorded.",
    "Please rename the macro \"%1\" before saving:",
    "The macro file %1 could not be read, so no macros are shown. OK replaces it with the macros "
    "made here; Cancel leaves it as it is."};

// Each initializer must follow the struct's field order. One string too many fails to compile, but
// one too few compiles and leaves the trailing fields as empty views, so a missing line would
// empty store_unreadable rather than report an error.
constexpr MacroManagerTexts kGerman{
    "OK", "Abbrechen", "Aufzeichnung starten", "Aufzeichnung beenden", "Makro-Manager",
    "Auswahl Makro", "Tastensequenz", "Optionen",
    "Verzögerungen zwischen Tastenbefehlen aufzeichnen", "Wiederholungen", "Neu", "Löschen",
    "Linke Maustaste einfügen", "Mittlere Maustaste einfügen", "Rechte Maustaste einfügen",
    "Verzögerung einfügen", "ACHTUNG!", "Maximal 12 Makros möglich.", "Makro",
    "Die Makros konnten nicht gespeichert werden, weil die Makrodatei nicht geschrieben werden "
    "konnte. Ihre Änderungen werden weiter angezeigt: Drücken Sie OK, um es erneut zu versuchen.",
    "Ereignisse: %1/%2",
    "Aufzeichnung beendet: Das Makro ist voll. Es enthält %1 Tastenereignisse (lange Pausen "
    "brauchen mehr Platz).",
    "Tasten, die die Maus nicht wiedergeben kann, etwa Lautstärke- oder Medientasten, wurden "
    "nicht aufgezeichnet.",
    "Bitte benennen Sie das Makro „%1“ vor dem Speichern um:",
    "Die Makrodatei %1 konnte nicht gelesen werden, daher werden keine Makros angezeigt. OK "
    "ersetzt sie durch die hier angelegten Makros; Abbrechen lässt sie unverändert."};

constexpr MacroManagerTexts kSimplifiedChinese{
    "确定", "取消", "开始录制", "停止录制", "宏管理器", "选择宏", "按鍵序列", "录制选项",
    "记录按键动作间的延迟", "循环次数", "新建", "刪除", "插入鼠标左键", "插入鼠标中键",
    "插入鼠标右键", "插入延时", "警告", "最多可以新建12个宏。", "宏",
    "无法保存宏：无法写入宏文件。您的更改仍显示在此窗口中，请按“确定”重试。",
    "已录制：%1/%2",
    "录制已停止：宏已满，共包含 %1 个按键事件（较长的延迟会占用更多空间）。",
    "鼠标无法执行的按键（如音量键或媒体键）未被录制。",
    "保存前请重命名宏“%1”：",
    "无法读取宏文件 %1，因此不显示任何宏。按“确定”将用此处创建的宏替换该文件；按“取消”则保持原样。"};

constexpr MacroManagerTexts kTraditionalChinese{
    "確定", "取消", "開始記錄", "停止紀錄", "巨集編輯器", "選擇巨集", "按鍵輸入順序", "選項",
    "按鍵指令間插入記錄延遲", "迴圈數", "新建", "刪除", "插入左鍵", "插入中鍵", "插入右鍵",
    "插入延遲", "注意！", "支援最多12 組巨集", "巨集",
    "無法儲存巨集：無法寫入巨集檔案。您的變更仍顯示在此視窗中，請按「確定」重試。",
    "已記錄：%1/%2",
    "記錄已停止：巨集已滿，共包含 %1 個按鍵事件（較長的延遲會佔用更多空間）。",
    "滑鼠無法執行的按鍵（如音量鍵或媒體鍵）未被記錄。",
    "儲存前請重新命名巨集「%1」：",
    "無法讀取巨集檔案 %1，因此不顯示任何巨集。按「確定」將以此處建立的巨集取代該檔案；按「取消」則保持原樣。"};
// clang-format on

constexpr MacroManagerTexts kNone{};

}  // namespace

// The codes are compared exactly and case-sensitively, so "en" or "EN " is not English and falls
// through to kNone. With four distinct codes the order of the tests does not change the result.
const MacroManagerTexts& MacroManagerTextsFor(std::string_view language_code) {
  if (language_code == "CHS") return kSimplifiedChinese;
  if (language_code == "CHT") return kTraditionalChinese;
  if (language_code == "EN") return kEnglish;
  if (language_code == "DE") return kGerman;
  // kNone is value-initialised, so every field is an empty view and any window using it shows
  // blank captions, buttons and messages.
  return kNone;
}

}  // namespace qm
