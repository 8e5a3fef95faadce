// What reading an ini file costs and which files are read at all: a snapshot reads its file once
// and parses each line once whatever is looked up, files above the size limit are refused, and
// CheckIniFile tells text from what is not.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/trace.h"
#include "ini/ini_snapshot.h"
#include "ini/private_profile.h"
#include "tests/ini/read_counter.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::ReadCounter;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// 50 sections each have one header line and 40 key lines, 2050 lines in all, which the counter
// must see once each.
TEST(IniSnapshot, ReadsTheFileOnceAndParsesEachLineOnce) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  constexpr int kSections = 50;
  constexpr int kKeys = 40;
  std::string text;
  for (int s = 0; s < kSections; ++s) {
    text += "[Macro_" + std::to_string(s) + "]\n";
    for (int k = 0; k < kKeys; ++k) {
      text += "Item" + std::to_string(k) + "=" + std::to_string(s * k) + "\n";
    }
  }
  WriteText(file, text);
  constexpr uint64_t kLines = kSections * (kKeys + 1);

  // Created after WriteText, so the counts cover Read and the lookups only.
  ReadCounter counter;
  const IniSnapshot snapshot = IniSnapshot::Read(file);
  EXPECT_EQ(counter.Files(), 1u);
  EXPECT_EQ(counter.Lines(), kLines);
  for (int s = 0; s < kSections; ++s) {
    // "MACRO_" and "item" differ in case from the file's names, so every lookup also exercises
    // case-insensitive matching.
    const std::string section = "MACRO_" + std::to_string(s);
    EXPECT_EQ(snapshot.Keys(section).size(), size_t{kKeys});
    for (int k = 0; k < kKeys; ++k) {
      // ASSERT stops at the first wrong value instead of reporting up to 2000 failures.
      ASSERT_EQ(snapshot.Get(section, "item" + std::to_string(k)), std::to_string(s * k));
    }
  }
  EXPECT_EQ(snapshot.SectionNames().size(), size_t{kSections});
  EXPECT_EQ(counter.Files(), 1u) << "lookups read no file";
  EXPECT_EQ(counter.Lines(), kLines) << "lookups parse no line";
}

TEST(IniSnapshot, MissingFileGivesDefaults) {
  TempFolder folder;
  // Reading a missing file yields an empty snapshot, not an error.
  const IniSnapshot snapshot = IniSnapshot::Read(folder / "none.ini");
  EXPECT_FALSE(snapshot.FileRead());
  EXPECT_EQ(snapshot.Get("S", "k", "<def>"), "<def>");
  // The default is cut to 1023 characters as well: 2000 'd' come back as 1023.
  EXPECT_EQ(snapshot.Get("S", "k", std::string(2000, 'd')), std::string(1023, 'd'));
  EXPECT_TRUE(snapshot.SectionNames().empty());
  // A folder reads as a file with no sections.
  EXPECT_TRUE(IniSnapshot::Read(folder.path()).SectionNames().empty()) << "a folder";
  // empty.ini is never written, so this is one more missing file.
  EXPECT_TRUE(IniSnapshot::Read(folder / "empty.ini").Keys("S").empty());
}

// "[S]\nA=1\n" followed by comment lines up to exactly size bytes.
std::string FileOfSize(size_t size) {
  std::string text = "[S]\nA=1\n";
  const std::string comment = "; " + std::string(60, 'c') + "\n";
  while (text.size() + comment.size() <= size) text += comment;
  text += std::string(size - text.size(), ';');
  return text;
}

TEST(IniFileLimit, FilesAboveTheLimitAreNeitherReadNorRewritten) {
  TempFolder folder;
  const auto at_limit = folder / "at_limit.ini";
  const auto above = folder / "above.ini";
  // One file sits exactly at kIniFileMaxBytes and the other is one byte over.
  WriteText(at_limit, FileOfSize(kIniFileMaxBytes));
  const std::string too_large = FileOfSize(kIniFileMaxBytes + 1);
  WriteText(above, too_large);

  EXPECT_EQ(GetPrivateProfileString("S", "A", "<def>", at_limit), "1");
  EXPECT_EQ(IniSnapshot::Read(at_limit).Get("S", "A"), "1");
  EXPECT_EQ(CheckIniFile(at_limit), IniFileState::kText);
  // A file exactly at the limit is still rewritten.
  EXPECT_TRUE(WritePrivateProfileString("S", "B", "2", at_limit));

  // Collects trace lines while it lives, so the refusal message can be checked.
  TraceCapture trace;
  EXPECT_EQ(GetPrivateProfileString("S", "A", "<def>", above), "<def>");
  EXPECT_TRUE(trace.Contains("Ini file too large")) << "the refusal leaves a trace line";
  EXPECT_TRUE(trace.Contains(above.string()));
  const IniSnapshot snapshot = IniSnapshot::Read(above);
  EXPECT_FALSE(snapshot.FileRead());
  EXPECT_EQ(snapshot.Get("S", "A", "<def>"), "<def>");
  EXPECT_TRUE(GetPrivateProfileSectionNames(above).empty());
  EXPECT_EQ(CheckIniFile(above), IniFileState::kUnreadable);

  // Treating the file as empty on a write would replace it by one section; it stays as it is.
  errno = 0;
  EXPECT_FALSE(WritePrivateProfileString("S", "B", "2", above));
  EXPECT_EQ(errno, EFBIG);
  // Deleting a section is refused as well, as is replacing one with nothing.
  EXPECT_FALSE(WritePrivateProfileString("S", std::nullopt, std::nullopt, above));
  EXPECT_FALSE(ReplacePrivateProfileSection("S", {}, above));
  EXPECT_TRUE(ReadText(above) == too_large);
  // Also shows that the refused writes left no temporary file.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"above.ini", "at_limit.ini"}));

  // A caller may set a smaller limit for one snapshot.
  EXPECT_FALSE(IniSnapshot::Read(at_limit, 1000).FileRead());
}

TEST(IniFileCheck, TellsTextFromWhatIsNot) {
  TempFolder folder;
  std::string binary;
  // Because 37 is odd, i*37 mod 256 runs through all 256 byte values once each, zero included.
  for (int i = 0; i < 256; ++i) binary.push_back(static_cast<char>(i * 37 + 11));
  // Tab, form feed, vertical tab and legacy code-page bytes count as text, while a zero byte, ESC
  // or a zero UTF-16 character does not. The zero-byte case gives its length, 17, so the embedded
  // zero is kept.
  const struct {
    const char* name;
    std::string bytes;
    IniFileState state;
  } cases[] = {
      {"empty", "", IniFileState::kText},
      {"utf8", "[Setting-DE]\r\nItem1=Zurück\tLinks\f\v\r\n", IniFileState::kText},
      {"utf8 bom", "\xEF\xBB\xBF[Setting-CHS]\nItem1=左键\n", IniFileState::kText},
      {"legacy code page", "[Setting-CHS]\nItem1=\xD7\xF3\xBC\xFC\n", IniFileState::kText},
      {"utf16le bom", test::Utf16LeFile(u"[Skins]\r\nLan=EN\r\n"), IniFileState::kText},
      {"zero byte", std::string("[Skins]\nLan=EN\0\n", 17), IniFileState::kUnreadable},
      {"escape", "[Skins]\nLan=\x1B[0m\n", IniFileState::kUnreadable},
      {"binary", binary, IniFileState::kUnreadable},
      {"utf16le bom, a zero character", test::Utf16LeFile(std::u16string(u"Lan=\0", 5)),
       IniFileState::kUnreadable},
  };
  for (const auto& c : cases) {
    const auto file = folder / c.name;
    WriteText(file, c.bytes);
    // Each case is checked in its own file, named after the case.
    EXPECT_EQ(CheckIniFile(file), c.state) << c.name;
  }
  // A missing file is its own state, apart from unreadable.
  EXPECT_EQ(CheckIniFile(folder / "missing.ini"), IniFileState::kMissing);
  // A folder is reported as unreadable, not missing.
  EXPECT_EQ(CheckIniFile(folder.path()), IniFileState::kUnreadable) << "a folder";
}

}  // namespace
}  // namespace qm
