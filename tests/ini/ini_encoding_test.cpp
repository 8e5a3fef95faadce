/*
 * Checks which byte encoding profile files are read in and written back in. New files come out as
 * UTF-8 without a byte-order mark, and a file with a UTF-8, UTF-16LE or UTF-16BE mark keeps that
 * encoding and its line breaks through a rewrite. UTF-16 without a mark is reported as unreadable.
 * Each test writes raw bytes with WriteText, goes through the profile calls, and compares the
 * exact bytes with ReadText. Names and values pass through the calls as UTF-8, whatever the file
 * holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "ini/private_profile.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::ReadText;
using test::TempFolder;
using test::Utf16LeFile;
using test::WriteText;

// Named nullopts show at the call site that a null key deletes the whole section.
constexpr std::nullopt_t kNoKey = std::nullopt;
// A null value deletes a single key.
constexpr std::nullopt_t kNoValue = std::nullopt;

// Bytes of a UTF-16BE file holding text, with or without its byte-order mark.
std::string Utf16BeFile(std::u16string_view text, bool bom = true) {
  // The bytes FE FF mark big-endian; without them the first code unit comes first.
  std::string bytes = bom ? "\xFE\xFF" : "";
  for (char16_t unit : text) {
    // High byte first: '[' (0x005B) becomes 00 5B. Surrogate pairs are written as the two units
    // they already are.
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  }
  return bytes;
}

// Names and values in Chinese go in and out as UTF-8.
TEST(IniEncoding, NewFilesAreUtf8WithoutBomAndCarryChinese) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  // The first write creates the file as UTF-8 with LF line breaks.
  ASSERT_TRUE(WritePrivateProfileString("MacroName", "0", "宏_1", file));
  ASSERT_TRUE(WritePrivateProfileString("宏_1", "Item0", "巨集 測試", file));
  EXPECT_EQ(ReadText(file), "[MacroName]\n0=宏_1\n[宏_1]\nItem0=巨集 測試\n");
  EXPECT_EQ(GetPrivateProfileString("MacroName", "0", "", file), "宏_1");
  // "item0" finds Item0, because key lookup ignores case in non-ASCII files as well.
  EXPECT_EQ(GetPrivateProfileString("宏_1", "item0", "", file), "巨集 測試");
}

TEST(IniEncoding, Utf8BomIsReadAndKept) {
  TempFolder folder;
  const auto file = folder / "str1.ini";
  // The file has a UTF-8 byte-order mark and CRLF line breaks.
  WriteText(file, "\xEF\xBB\xBF[Setting-CHS]\r\nItem1=左键\r\n");
  EXPECT_EQ(GetPrivateProfileString("Setting-CHS", "Item1", "", file), "左键");
  ASSERT_TRUE(WritePrivateProfileString("Setting-CHS", "Item2", "右键", file));
  // The mark and CRLF stay, and the new key is appended after Item1.
  EXPECT_EQ(ReadText(file), "\xEF\xBB\xBF[Setting-CHS]\r\nItem1=左键\r\nItem2=右键\r\n");
}

// The file holds a Chinese value that is quoted.
TEST(IniEncoding, Utf16LeFilesAreWrittenBackAsUtf16Le) {
  TempFolder folder;
  const auto file = folder / "str2.ini";
  WriteText(file, Utf16LeFile(u"[Skins]\r\nLan=CHT\r\n[Setting-CHT]\r\nItem1=左鍵\r\n"
                              u"Item2=\"右鍵\"\r\n[Point]\r\nSensitivity_Y=5\r\n"));
  EXPECT_EQ(GetPrivateProfileString("skins", "LAN", "", file), "CHT");
  EXPECT_EQ(GetPrivateProfileString("Setting-CHT", "Item1", "", file), "左鍵");
  // The quotes around the stored value are removed on reading.
  EXPECT_EQ(GetPrivateProfileString("Setting-CHT", "Item2", "", file), "右鍵");

  ASSERT_TRUE(WritePrivateProfileString("Setting-CHT", "Item1", "中鍵", file));
  ASSERT_TRUE(WritePrivateProfileString("Setting-CHT", "Item3", "巨集_1", file));
  // [Point] is the last section, so deleting it leaves [宏_1], added next, at the end where [Point]
  // stood.
  ASSERT_TRUE(WritePrivateProfileString("Point", kNoKey, kNoValue, file));
  ASSERT_TRUE(WritePrivateProfileString("宏_1", "Item0", "A   Dn", file));
  // Item2 keeps its quotes in the file, and Item3 is appended inside its section.
  EXPECT_EQ(ReadText(file),
            Utf16LeFile(u"[Skins]\r\nLan=CHT\r\n[Setting-CHT]\r\nItem1=中鍵\r\n"
                        u"Item2=\"右鍵\"\r\nItem3=巨集_1\r\n[宏_1]\r\nItem0=A   Dn\r\n"));
  EXPECT_EQ(GetPrivateProfileString("Setting-CHT", "Item1", "", file), "中鍵");
  EXPECT_EQ(GetPrivateProfileString("宏_1", "Item0", "", file), "A   Dn");
}

// Long holds 1022 'a' followed by a pair, 1024 units in all. The 1023-unit read limit would split
// the pair, so the pair is dropped whole and only the 'a's are read.
TEST(IniEncoding, Utf16SurrogatesSurviveAndCountTwice) {
  TempFolder folder;
  const auto file = folder / "emoji.ini";
  // U+1F600 as a pair, then an unpaired high surrogate that a rewrite must not lose.
  std::u16string text = u"[S]\r\nPair=\U0001F600\r\nLone=x";
  // A high surrogate followed by 'y' has no low half.
  text += char16_t(0xD83D);
  text += u"y\r\nLong=";
  text += std::u16string(1022, u'a') + u"\U0001F600";
  text += u"\r\n";
  WriteText(file, Utf16LeFile(text));
  EXPECT_EQ(GetPrivateProfileString("S", "Pair", "", file), "\xF0\x9F\x98\x80");
  EXPECT_EQ(GetPrivateProfileString("S", "Long", "", file), std::string(1022, 'a'));

  ASSERT_TRUE(WritePrivateProfileString("S", "New", "\xF0\x9F\x98\x80", file));
  // The expected bytes are the old ones plus one line, so the lone surrogate survived the rewrite
  // unchanged.
  EXPECT_EQ(ReadText(file), Utf16LeFile(text + u"New=\U0001F600\r\n"));
}

// A byte-order mark says which UTF-16 a file is, so a big-endian file reads as well as a
// little-endian one and is written back big-endian.
TEST(IniEncoding, Utf16BeFilesWithBomAreReadAndWrittenBackAsUtf16Be) {
  TempFolder folder;
  const auto file = folder / "str3.ini";
  WriteText(file, Utf16BeFile(u"[Skins]\r\nLan=CHS\r\n[Setting-CHS]\r\nItem1=左键\r\n"));
  // The BOM makes big-endian UTF-16 count as text.
  EXPECT_EQ(CheckIniFile(file), IniFileState::kText);
  EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "", file), "CHS");
  EXPECT_EQ(GetPrivateProfileString("Setting-CHS", "Item1", "", file), "左键");

  // The trailing blank makes the value stored with quotes, as the expected bytes show.
  ASSERT_TRUE(WritePrivateProfileString("Setting-CHS", "Item2", "滚轮 ", file));
  EXPECT_EQ(ReadText(file), Utf16BeFile(u"[Skins]\r\nLan=CHS\r\n[Setting-CHS]\r\nItem1=左键\r\n"
                                        u"Item2=\"滚轮 \"\r\n"));
  EXPECT_EQ(GetPrivateProfileString("Setting-CHS", "Item2", "", file), "滚轮 ");
}

// Without a byte-order mark UTF-16 is not told from binary data: no name matches, reads give
// their defaults, and the file is reported as unreadable so a caller can fall back.
TEST(IniEncoding, Utf16WithoutBomIsUnreadable) {
  TempFolder folder;
  const auto big = folder / "big.ini";
  const auto little = folder / "little.ini";
  const std::u16string text = u"[Skins]\r\nLan=EN\r\n[Setting-EN]\r\nItem1=Left\r\n";
  WriteText(big, Utf16BeFile(text, false));
  // substr(2) drops the first two bytes, the mark, so both files hold only code units.
  WriteText(little, Utf16LeFile(text).substr(2));
  for (const auto& file : {big, little}) {
    // Without a mark both files count as unreadable, so the lookups below fall back to their
    // defaults.
    EXPECT_EQ(CheckIniFile(file), IniFileState::kUnreadable) << file;
    EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "<def>", file), "<def>") << file;
    EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "<def>", file), "<def>") << file;
  }
}

}  // namespace
}  // namespace qm
