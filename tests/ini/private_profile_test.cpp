/*
 * Pins the rules of the single-call profile functions: how GetPrivateProfileString finds a section
 * and key, trims and unquotes values and cuts them to 1023 UTF-16 units. It also covers how
 * WritePrivateProfileString replaces, appends, deletes and quotes, and how section and key names
 * are listed. Each test builds its file in a fresh TempFolder and checks both the returned values
 * and the exact bytes on disk. Reads are checked through both the single call and an IniSnapshot
 * of the same file. Write tests also check that unchanged values leave the file in place and that
 * failed writes keep the old file.
 */
#include "ini/private_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "ini/ini_snapshot.h"
#include "tests/ini/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::FileSizeLimit;
using test::ReadText;
using test::TempFolder;
using test::WriteText;

// A null key or value passed to a write deletes the section or the key.
constexpr std::nullopt_t kNone = std::nullopt;

// The file holds a key before any section, a line without '=', a comment, padded names and a
// second [Profile] section.
TEST(PrivateProfileRead, FollowsTheLookupAndTrimmingRules) {
  TempFolder folder;
  const auto file = folder / "str.ini";
  WriteText(file,
            "top=before any section\n"
            "[Profile]\n"
            "CurProfileName=PROFILE 1\n"
            "  ItemCount  =   3   \n"
            "Quoted=\"  keeps inner blanks  \"\n"
            "Single='x'\n"
            "Half=\"open\n"
            "Lone=\"\n"
            "Mixed=\"a'\n"
            "Empty=\n"
            "Equals=a=b=c\n"
            "; Commented=yes\n"
            "NoEquals\n"
            "[ Spaced ]\n"
            "k=spaced section\n"
            "[宏_1]\n"
            "Item0=A   Dn\n"
            "[Profile]\n"
            "ItemCount=second section of the same name\n"
            "Late=only in the second\n");
  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  } cases[] = {
      {"Profile", "CurProfileName", "PROFILE 1"},
      {"PROFILE", "curprofilename", "PROFILE 1"},
      {"Profile", "ItemCount", "3"},
      {" Profile ", " ItemCount ", "3"},
      {"Profile", "Quoted", "  keeps inner blanks  "},
      {"Profile", "Single", "x"},
      {"Profile", "Half", "\"open"},
      {"Profile", "Lone", "\""},
      {"Profile", "Mixed", "\"a'"},
      {"Profile", "Empty", ""},
      {"Profile", "Equals", "a=b=c"},
      {"Profile", "; Commented", "<def>"},
      {"Profile", "Commented", "<def>"},
      {"Profile", "NoEquals", "<def>"},
      {"Profile", "Missing", "<def>"},
      {"Profile", "Late", "<def>"},  // only the first section of a name is read
      {"Missing", "ItemCount", "<def>"},
      {"Spaced", "k", "spaced section"},
      {"宏_1", "ITEM0", "A   Dn"},
      {"宏_2", "Item0", "<def>"},
      {"", "top", "<def>"},
  };
  // Read once before the loop; every case must give the same result from the snapshot as from the
  // file.
  const IniSnapshot snapshot = IniSnapshot::Read(file);
  for (const Case& c : cases) {
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "<def>", file), c.expected)
        << "[" << c.section << "] " << c.key;
    EXPECT_EQ(snapshot.Get(c.section, c.key, "<def>"), c.expected)
        << "snapshot [" << c.section << "] " << c.key;
  }
  // A missing file and a folder both give the default.
  EXPECT_EQ(GetPrivateProfileString("Profile", "ItemCount", "<def>", folder / "none.ini"),
            "<def>");
  EXPECT_EQ(GetPrivateProfileString("Profile", "ItemCount", "<def>", folder.path()), "<def>");
}

TEST(PrivateProfileRead, ReadsCrlfAndLastLineWithoutBreak) {
  TempFolder folder;
  const auto file = folder / "crlf.ini";
  // Trimming removes the blanks around " skins ", and the unterminated last line is still read.
  WriteText(file, "[Skins]\r\nLan=EN\r\nPath= skins \r\n[Point]\r\nMouseSpeed_Y=10");
  EXPECT_EQ(GetPrivateProfileString("skins", "lan", "", file), "EN");
  EXPECT_EQ(GetPrivateProfileString("Skins", "Path", "", file), "skins");
  EXPECT_EQ(GetPrivateProfileString("Point", "MouseSpeed_Y", "", file), "10");
}

// 1021 'a' plus a pair of two units make exactly 1023, so "Fits" keeps its emoji, while "Straddle"
// reaches 1024 and loses it.
TEST(PrivateProfileRead, CutsValuesTo1023Utf16Units) {
  TempFolder folder;
  const auto file = folder / "long.ini";
  const std::string ascii(2000, 'x');
  std::string chinese;
  for (int i = 0; i < 2000; ++i) chinese += "宏";
  // U+1F600 takes two UTF-16 units: it would straddle the limit, so it is left out whole.
  const std::string straddle = std::string(1022, 'a') + "\xF0\x9F\x98\x80" + "tail";
  const std::string fits = std::string(1021, 'a') + "\xF0\x9F\x98\x80" + "tail";
  // The whole values are written; only reading cuts them.
  ASSERT_TRUE(WritePrivateProfileString("Long", "Ascii", ascii, file));
  ASSERT_TRUE(WritePrivateProfileString("Long", "Chinese", chinese, file));
  ASSERT_TRUE(WritePrivateProfileString("Long", "Straddle", straddle, file));
  ASSERT_TRUE(WritePrivateProfileString("Long", "Fits", fits, file));

  EXPECT_EQ(GetPrivateProfileString("Long", "Ascii", "", file), ascii.substr(0, 1023));
  // Each 宏 is one UTF-16 unit and three UTF-8 bytes, so 1023 units give 3069 bytes.
  EXPECT_EQ(GetPrivateProfileString("Long", "Chinese", "", file), chinese.substr(0, 1023 * 3));
  EXPECT_EQ(GetPrivateProfileString("Long", "Straddle", "", file), std::string(1022, 'a'));
  EXPECT_EQ(GetPrivateProfileString("Long", "Fits", "", file),
            std::string(1021, 'a') + "\xF0\x9F\x98\x80");
  // A default longer than the limit is cut the same way.
  EXPECT_EQ(GetPrivateProfileString("Long", "Missing", ascii, file), ascii.substr(0, 1023));
  // The file itself keeps the whole value.
  EXPECT_NE(ReadText(file).find(ascii), std::string::npos);
}

TEST(PrivateProfileWrite, ReplacesInPlaceAppendsToSectionAndAddsSectionsAtTheEnd) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  // The file holds a comment before any section, a spaced key, a line without '=' and a blank line
  // ending [MacroName].
  WriteText(file,
            "; macro library\n"
            "[MacroName]\n"
            "MacroCount=1\n"
            "0 = Macro_1\n"
            "stray line\n"
            "\n"
            "[Macro_1]\n"
            "MacroLoopTimes=1\n");
  // Names are matched case-insensitively, and the rewritten line keeps the file's spelling
  // MacroCount.
  EXPECT_TRUE(WritePrivateProfileString("MACRONAME", "macrocount", "2", file));
  // The spaced line already reads Macro_1, so it stays byte for byte.
  EXPECT_TRUE(WritePrivateProfileString("MacroName", "0", "Macro_1", file));  // already so
  // The new key goes after the last non-blank line of the section, "stray line", ahead of the
  // blank line.
  EXPECT_TRUE(WritePrivateProfileString("MacroName", "1", "宏_2", file));
  // An unknown section is added at the end of the file.
  EXPECT_TRUE(WritePrivateProfileString("宏_2", "ItemCount", "0", file));
  // Appends inside [Macro_1], which lies before [宏_2], added just above.
  EXPECT_TRUE(WritePrivateProfileString("Macro_1", "ItemCount", "1", file));
  EXPECT_EQ(ReadText(file),
            "; macro library\n"
            "[MacroName]\n"
            "MacroCount=2\n"
            "0 = Macro_1\n"
            "stray line\n"
            "1=宏_2\n"
            "\n"
            "[Macro_1]\n"
            "MacroLoopTimes=1\n"
            "ItemCount=1\n"
            "[宏_2]\n"
            "ItemCount=0\n");
}

TEST(PrivateProfileWrite, KeepsCrlfAndCompletesAnUnterminatedLastLine) {
  TempFolder folder;
  const auto file = folder / "str0.ini";
  WriteText(file, "[Setting-EN]\r\nItem1=Left Click\r\n[Setting-DE]\r\nItem1=Linksklick");
  // The unterminated last line gets its CRLF before Item2 is appended.
  EXPECT_TRUE(WritePrivateProfileString("Setting-DE", "Item2", "Rechtsklick", file));
  EXPECT_TRUE(WritePrivateProfileString("Setting-EN", "Item1", "Back", file));
  // The new section at the end follows the file's CRLF.
  EXPECT_TRUE(WritePrivateProfileString("Skins", "Lan", "DE", file));
  EXPECT_EQ(ReadText(file),
            "[Setting-EN]\r\nItem1=Back\r\n[Setting-DE]\r\nItem1=Linksklick\r\n"
            "Item2=Rechtsklick\r\n[Skins]\r\nLan=DE\r\n");
}

TEST(PrivateProfileWrite, NullKeyDeletesTheSectionAndNullValueTheKey) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  WriteText(file,
            "[MacroName]\nMacroCount=1\n0=Macro_1\n"
            "[Macro_1]\nItemCount=2\n; note\nItem0=A   Dn\nItem1=A   Up\n"
            "[Other]\nx=1\n"
            "[macro_1]\nItemCount=9\n");
  // Every section matching case-insensitively goes, [Macro_1] and [macro_1] alike, with all their
  // lines, "; note" included.
  EXPECT_TRUE(WritePrivateProfileString("MACRO_1", kNone, kNone, file));
  EXPECT_EQ(ReadText(file), "[MacroName]\nMacroCount=1\n0=Macro_1\n[Other]\nx=1\n");
  EXPECT_EQ(GetPrivateProfileString("Macro_1", "ItemCount", "", file), "");

  // Only the key line goes; the section and its other keys stay.
  EXPECT_TRUE(WritePrivateProfileString("macroname", "0", kNone, file));
  EXPECT_EQ(ReadText(file), "[MacroName]\nMacroCount=1\n[Other]\nx=1\n");

  // Deleting what is not there changes nothing.
  EXPECT_TRUE(WritePrivateProfileString("Gone", kNone, kNone, file));
  EXPECT_TRUE(WritePrivateProfileString("Other", "gone", kNone, file));
  EXPECT_EQ(ReadText(file), "[MacroName]\nMacroCount=1\n[Other]\nx=1\n");
}

TEST(PrivateProfileWrite, FirstWriteCreatesTheFileButNeverItsFolder) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  // Deleting on a missing file succeeds without creating it.
  EXPECT_TRUE(WritePrivateProfileString("MacroName", kNone, kNone, file));
  EXPECT_TRUE(WritePrivateProfileString("MacroName", "0", kNone, file));
  EXPECT_FALSE(std::filesystem::exists(file)) << "a deletion creates no file";

  // The first real value creates the file.
  EXPECT_TRUE(WritePrivateProfileString("MacroName", "MacroCount", "0", file));
  EXPECT_EQ(ReadText(file), "[MacroName]\nMacroCount=0\n");

  const auto nested = folder / "missing" / "record.ini";
  // The parent folder is missing, so the write fails instead of creating it.
  EXPECT_FALSE(WritePrivateProfileString("MacroName", "MacroCount", "0", nested));
  EXPECT_FALSE(std::filesystem::exists(nested.parent_path()));
  // The failed write left nothing behind in the folder.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"record.ini"});
}

TEST(PrivateProfileWrite, EveryCallSeesTheFileAsItIsNow) {
  TempFolder folder;
  const auto file = folder / "str.ini";
  ASSERT_TRUE(WritePrivateProfileString("Profile", "ItemCount", "1", file));
  EXPECT_EQ(GetPrivateProfileString("Profile", "ItemCount", "", file), "1");
  // The file is changed behind the calls' back; both the read and the write below must see the new
  // text.
  WriteText(file, "[Profile]\nItemCount=4\n");
  EXPECT_EQ(GetPrivateProfileString("Profile", "ItemCount", "", file), "4");
  ASSERT_TRUE(WritePrivateProfileString("Profile", "Item0", "A", file));
  EXPECT_EQ(ReadText(file), "[Profile]\nItemCount=4\nItem0=A\n");
}

TEST(PrivateProfileWrite, ValuesReadBackAsWrittenOnOneLine) {
  TempFolder folder;
  const auto file = folder / "str0.ini";
  // The installed label files hold "Scroll " unquoted, which reads without its blank.
  WriteText(file, "[Setting-EN]\nItem3=Scroll \n");
  // An unquoted trailing blank is trimmed on reading.
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item3", "", file), "Scroll");
  const struct {
    const char* value;
    const char* line;  // as the file holds it
    const char* read;
  } cases[] = {
      {"Scroll ", "Item3=\"Scroll \"", "Scroll "},
      {"  \"quoted\"  ", "Item3=\"  \"quoted\"  \"", "  \"quoted\"  "},
      {"\"q\"", "Item3=\"\"q\"\"", "\"q\""},
      {"'x'", "Item3=\"'x'\"", "'x'"},
      {"   ", "Item3=\"   \"", "   "},
      {"\tTab", "Item3=\"\tTab\"", "\tTab"},
      {"\"", "Item3=\"", "\""},
      {"\"a'", "Item3=\"a'", "\"a'"},
      {"", "Item3=", ""},
      {"inner  blanks", "Item3=inner  blanks", "inner  blanks"},
      {"two\r\nlines\n[Injected]", "Item3=two  lines [Injected]", "two  lines [Injected]"},
      {"line end\n", "Item3=\"line end \"", "line end "},
  };
  // Each case overwrites Item3, so the file holds a single line at each step.
  for (const auto& c : cases) {
    ASSERT_TRUE(WritePrivateProfileString("Setting-EN", "Item3", c.value, file)) << c.value;
    // Quotes are added only when a bare value would read differently: blanks at either end, or
    // quotes at both ends. A lone '"' or the mismatched '"a'' reads back as written, so those stay
    // bare. CR LF becomes two blanks and LF one, which keeps "[Injected]" inside the value.
    EXPECT_EQ(ReadText(file), std::string("[Setting-EN]\n") + c.line + "\n") << c.value;
    EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item3", "", file), c.read) << c.value;
    // IniStoredValue gives the same stored text as the write, without touching a file.
    EXPECT_EQ("Item3=" + IniStoredValue(c.value), c.line) << c.value;
  }
  // The line break in the value created no [Injected] section.
  EXPECT_EQ(GetPrivateProfileSectionNames(file), std::vector<std::string>{"Setting-EN"});
}

// Every rewrite renames a new file over the old one, which takes the name from the old file's
// second hard link; without a rewrite the two names stay one file.
bool StillLinked(const std::filesystem::path& file) {
  // The count is 2 only while the test's extra link and the file are still one inode; a rename
  // leaves the name on a new file with count 1.
  return std::filesystem::hard_link_count(file) == 2;
}

TEST(PrivateProfileWrite, ValuesThatAlreadyReadSoLeaveTheFileAlone) {
  TempFolder folder;
  const auto file = folder / "str0.ini";
  // Each value already reads as the one written below: " Item1 = Left Click " trims to Left Click,
  // "Menu" unquotes to Menu, and Item4 is empty.
  const std::string text =
      "[Setting-EN]\r\n Item1 = Left Click \r\nItem2=\"Menu\"\r\nItem3=\"Scroll \"\r\nItem4=\r\n";
  WriteText(file, text);
  std::filesystem::create_hard_link(file, folder / "link");
  EXPECT_TRUE(WritePrivateProfileString("setting-en", "ITEM1", "Left Click", file));
  EXPECT_TRUE(WritePrivateProfileString("Setting-EN", "Item2", "Menu", file));
  EXPECT_TRUE(WritePrivateProfileString("Setting-EN", "Item3", "Scroll ", file));
  EXPECT_TRUE(WritePrivateProfileString("Setting-EN", "Item4", "", file));
  EXPECT_TRUE(WritePrivateProfileKeys("Setting-EN",
                                      std::vector<IniKeyWrite>{{"Item1", "Left Click"},
                                                               {"Item2", "Menu"},
                                                               {"Item3", "Scroll "}},
                                      file));
  // No call rewrote the file, batch included.
  EXPECT_TRUE(StillLinked(file));
  EXPECT_EQ(ReadText(file), text);

  // A value that differs only by its blank is a change.
  EXPECT_TRUE(WritePrivateProfileString("Setting-EN", "Item3", "Scroll", file));
  EXPECT_FALSE(StillLinked(file));
  // Only Item3's line changes; the spaced Item1 and the quoted Item2 keep their bytes.
  EXPECT_EQ(ReadText(file),
            "[Setting-EN]\r\n Item1 = Left Click \r\nItem2=\"Menu\"\r\nItem3=Scroll\r\nItem4=\r\n");
}

TEST(PrivateProfileWrite, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  // The target is a folder: nothing can be read or replaced there.
  const auto as_folder = folder / "str.ini";
  // The file inside shows the folder's contents survive the failed calls.
  std::filesystem::create_directory(as_folder);
  WriteText(as_folder / "inside.txt", "kept");
  EXPECT_FALSE(WritePrivateProfileString("Profile", "ItemCount", "1", as_folder));
  EXPECT_FALSE(WritePrivateProfileString("Profile", kNone, kNone, as_folder));
  EXPECT_EQ(ReadText(as_folder / "inside.txt"), "kept");

  // The folder is a regular file.
  const auto plain = folder / "plain";
  WriteText(plain, "not a folder");
  // A path under a regular file cannot be created.
  EXPECT_FALSE(WritePrivateProfileString("Profile", "ItemCount", "1", plain / "str.ini"));
  EXPECT_EQ(ReadText(plain), "not a folder");
  // No temporary file was left beside either target.
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"plain", "str.ini"}));
}

TEST(PrivateProfileWrite, WriteFailingPartWayKeepsTheOldFile) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  const std::string old_text = "[MacroName]\nMacroCount=1\n0=Macro_1\n";
  WriteText(file, old_text);
  {
    // The old text is 35 bytes, so the limit is 39. Raising MacroCount from 1 to 1234567 adds 6
    // bytes, to 41, which is over the limit.
    FileSizeLimit limit(old_text.size() + 4);
    // A new section with a 100-character value is far over the limit too.
    EXPECT_FALSE(WritePrivateProfileString("Macro_1", "Item0", std::string(100, 'x'), file));
    EXPECT_FALSE(WritePrivateProfileString("MacroName", "MacroCount", "1234567", file));
  }
  EXPECT_EQ(ReadText(file), old_text);
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"record.ini"}) << "no temporary file left";
  // The same write succeeds once the limit is lifted.
  EXPECT_TRUE(WritePrivateProfileString("MacroName", "MacroCount", "1234567", file));
}

TEST(PrivateProfileNames, ListsSectionsAndKeysInFileOrder) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  // [a] and [A] both appear, as do the empty [b] and the comment "; c" between keys.
  WriteText(file, "[MacroName]\nMacroCount=2\n0=a\n; c\n1=b\n[a]\nx=1\n[b]\n[A]\ny=2\n");
  // Section names come in file order with their own spelling, with no merging by case.
  EXPECT_EQ(GetPrivateProfileSectionNames(file),
            (std::vector<std::string>{"MacroName", "a", "b", "A"}));
  // The comment line is not listed as a key.
  EXPECT_EQ(GetPrivateProfileKeys("macroname", file),
            (std::vector<std::string>{"MacroCount", "0", "1"}));
  // "A" finds the first matching section, [a], so only x is listed, not y.
  EXPECT_EQ(GetPrivateProfileKeys("A", file), std::vector<std::string>{"x"});
  EXPECT_TRUE(GetPrivateProfileKeys("missing", file).empty());
  EXPECT_TRUE(GetPrivateProfileSectionNames(folder / "none.ini").empty());
}

}  // namespace
}  // namespace qm
