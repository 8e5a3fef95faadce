/*
 * Maps a language code to one of four constant name tables and hands out each submenu's array by
 * reference. NamesFor compares the code exactly against "CHS", "CHT" and "DE", so "EN", lower-case
 * codes and unknown codes all get English. The tables are constexpr statics, so the returned
 * references stay valid for the whole run.
 */
#include "catalogue/function_names.h"

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// Each member is a std::array sized by the header's counts. An initializer shorter than that
// leaves the last names as empty views, and a longer one does not compile. Positions are the
// submenu's menu indices, so all four languages must list the functions in the same order.
struct FunctionNames {
  MediaNameTable media;
  OfficeNameTable office;
  ShortcutNameTable shortcuts;
};

constexpr FunctionNames kEnglish = {
    {"Open Media Player", "Next Track", "Previous Track", "Stop", "Play/Pause", "Mute",
     "Volume Up", "Volume Down"},
    {"New", "Cut", "Copy", "Paste", "Save", "Print", "Find", "Redo", "Undo", "Select All"},
    {"My computer", "Web Home", "Search Computer", "Maximize", "Minimize", "Show desktop", "Run"},
};

constexpr FunctionNames kGerman = {
    {"Mediaplayer öffnen", "Nächster Titel", "Vorheriger Titel", "Stopp", "Play/Pause", "Stumm",
     "Lautstärke +", "Lautstärke -"},
    {"Neu", "Ausschneiden", "Kopieren", "Einfügen", "Speichern", "Drucken", "Suchen",
     "Wiederherstellen", "Rückgängig machen", "Alles auswählen"},
    {"Arbeitsplatz", "Web: Startseite", "Computer durchsuchen", "Maximieren", "Minimieren",
     "Desktop anzeigen", "Ausführen"},
};

constexpr FunctionNames kSimplifiedChinese = {
    {"多媒体播放器", "下一首", "上一首", "停止", "播放/暂停", "静音", "音量+", "音量-"},
    {"新建", "剪切", "复制", "粘贴", "保存", "打印", "查找", "重复", "撤销", "全选"},
    {"我的电脑", "浏览器-主页", "搜索", "最大化", "最小化", "显示桌面", "运行"},
};

constexpr FunctionNames kTraditionalChinese = {
    {"開啟媒體播放器", "下一首", "上一首", "停止", "播放/暫停", "靜音", "提高音量", "降低音量"},
    {"新建", "剪下", "複製", "貼上", "儲存", "列印", "尋找", "重做", "復原", "選擇全部"},
    {"我的電腦", "首頁", "搜尋程式及檔案", "最大化", "最小化", "顯示桌面", "運行"},
};

const FunctionNames& NamesFor(std::string_view code) {
  if (code == kLanguageChs) return kSimplifiedChinese;
  if (code == kLanguageCht) return kTraditionalChinese;
  if (code == kLanguageDe) return kGerman;
  return kEnglish;
}

}  // namespace

const MediaNameTable& MediaNames(std::string_view languageCode) {
  return NamesFor(languageCode).media;
}

const OfficeNameTable& OfficeNames(std::string_view languageCode) {
  return NamesFor(languageCode).office;
}

const ShortcutNameTable& ShortcutNames(std::string_view languageCode) {
  return NamesFor(languageCode).shortcuts;
}

}  // namespace qm
