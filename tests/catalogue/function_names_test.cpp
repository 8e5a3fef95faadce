// Names of the multimedia, office and system-shortcut functions per language, and the DPI
// action captions.
#include "catalogue/function_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/text_catalogue.h"

namespace qm {
namespace {

// One function's name in each of the four languages; the columns match the codes EN, DE, CHS and
// CHT that select them.
struct NameRow {
  const char* en;
  const char* de;
  const char* chs;
  const char* cht;
};

// Expected multimedia names in the order MediaNames returns them, because ExpectTable compares
// entry i with table[i].
const std::vector<NameRow> kMedia = {
    {"Open Media Player", "Mediaplayer öffnen", "多媒体播放器", "開啟媒體播放器"},
    {"Next Track", "Nächster Titel", "下一首", "下一首"},
    {"Previous Track", "Vorheriger Titel", "上一首", "上一首"},
    {"Stop", "Stopp", "停止", "停止"},
    {"Play/Pause", "Play/Pause", "播放/暂停", "播放/暫停"},
    {"Mute", "Stumm", "静音", "靜音"},
    {"Volume Up", "Lautstärke +", "音量+", "提高音量"},
    {"Volume Down", "Lautstärke -", "音量-", "降低音量"},
};
// Expected office names in the order OfficeNames returns them.
const std::vector<NameRow> kOffice = {
    {"New", "Neu", "新建", "新建"},
    {"Cut", "Ausschneiden", "剪切", "剪下"},
    {"Copy", "Kopieren", "复制", "複製"},
    {"Paste", "Einfügen", "粘贴", "貼上"},
    {"Save", "Speichern", "保存", "儲存"},
    {"Print", "Drucken", "打印", "列印"},
    {"Find", "Suchen", "查找", "尋找"},
    {"Redo", "Wiederherstellen", "重复", "重做"},
    {"Undo", "Rückgängig machen", "撤销", "復原"},
    {"Select All", "Alles auswählen", "全选", "選擇全部"},
};
// Expected system-shortcut names in the order ShortcutNames returns them.
const std::vector<NameRow> kShortcuts = {
    {"My computer", "Arbeitsplatz", "我的电脑", "我的電腦"},
    {"Web Home", "Web: Startseite", "浏览器-主页", "首頁"},
    {"Search Computer", "Computer durchsuchen", "搜索", "搜尋程式及檔案"},
    {"Maximize", "Maximieren", "最大化", "最大化"},
    {"Minimize", "Minimieren", "最小化", "最小化"},
    {"Show desktop", "Desktop anzeigen", "显示桌面", "顯示桌面"},
    {"Run", "Ausführen", "运行", "運行"},
};

// Which column of the tables a code picks: its own for "DE", "CHS", "CHT", English otherwise.
struct CodeCase {
  std::string code;
  // Pointer to the NameRow member the code must yield; for example "de" maps to &NameRow::en,
  // because only an exact upper-case code picks its own column.
  const char* NameRow::*column;
};
// The exact codes first, then near misses (lower case, a trailing blank, empty, unknown), all of
// which must fall back to the English column.
const std::vector<CodeCase> kCodes = {
    {"EN", &NameRow::en},   {"DE", &NameRow::de},   {"CHS", &NameRow::chs},
    {"CHT", &NameRow::cht}, {"en", &NameRow::en},   {"de", &NameRow::en},
    {"DE ", &NameRow::en},  {"chs", &NameRow::en},  {"", &NameRow::en},
    {"XX", &NameRow::en},
};

// Table only needs size() and operator[] with a result comparable to a C string. The size is
// asserted first so that the loop never indexes past the shorter sequence; a failed ASSERT returns
// from this helper only, and the test goes on.
template <typename Table>
void ExpectTable(const Table& table, const std::vector<NameRow>& rows, const char* NameRow::*column) {
  ASSERT_EQ(table.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(table[i], rows[i].*column) << "entry " << i;
}

TEST(FunctionNames, EachCodePicksItsTableAndAnyOtherCodeTheEnglishOne) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE("code '" + c.code + "'");
    // The same code is checked against all three lookups, so a code that falls back in one table
    // but not in another fails under the code's trace.
    ExpectTable(MediaNames(c.code), kMedia, c.column);
    ExpectTable(OfficeNames(c.code), kOffice, c.column);
    ExpectTable(ShortcutNames(c.code), kShortcuts, c.column);
  }
}

}  // namespace
}  // namespace qm
