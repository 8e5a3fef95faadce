/*
 * Checks that WritePrivateProfileKeys and ReplacePrivateProfileSection leave a file exactly as the
 * equivalent sequence of WritePrivateProfileString calls would, and return the same flag. Apply
 * runs one batch on a fresh copy of a starting text, through either RunBatch or RunSingleCalls,
 * and records the flag and the bytes left behind. ExpectSameAsSingleCalls then compares the two
 * outcomes, both for fixed cases whose results are also pinned and for forty seeded random
 * batches. Two further tests check that a batch changing nothing leaves the file untouched, and
 * that a batch failing part way keeps the old file and leaves no temporary file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ini/private_profile.h"
#include "tests/ini/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace qm {
namespace {

using test::ReadText;
using test::TempFolder;
using test::Utf16LeFile;
using test::WriteText;

// A batch and how it is given: as key writes into the section, or replacing the section.
struct Batch {
  // Passed on exactly as given, so untrimmed or differently cased names reach both write paths
  // alike.
  std::string section;
  // True mirrors a null-key call that deletes every section of the name before the entries are
  // written.
  bool replace = false;
  // Applied in order, so a later entry for the same key, matched case-insensitively, wins; a
  // nullopt value deletes the key.
  std::vector<IniKeyWrite> entries;
};

// The whole batch is one call, so its single flag is what gets compared with the combined flag of
// the single calls.
bool RunBatch(const Batch& batch, const std::filesystem::path& file) {
  return batch.replace ? ReplacePrivateProfileSection(batch.section, batch.entries, file)
                       : WritePrivateProfileKeys(batch.section, batch.entries, file);
}

// The same batch as one WritePrivateProfileString call per step.
bool RunSingleCalls(const Batch& batch, const std::filesystem::path& file) {
  // Starts true, so a batch with no entries and no replace counts as success without any call.
  bool ok = true;
  // Deletes the section first, the same step a replacing batch takes before writing its keys.
  if (batch.replace) ok = WritePrivateProfileString(batch.section, std::nullopt, std::nullopt, file);
  for (const auto& [key, value] : batch.entries) {
    // The value is converted from optional<string> to optional<string_view>; an empty one stays
    // empty, so the call deletes the key. The view points into the batch, which outlives the call.
    std::optional<std::string_view> v;
    if (value) v = *value;
    // The call comes before && so every step still runs after a failure; written as ok && call,
    // the later steps would be skipped and the file would differ from the batch's.
    ok = WritePrivateProfileString(batch.section, key, v, file) && ok;
  }
  return ok;
}

// The file after running a batch on a copy of start (nullopt: no file, before or after).
struct Outcome {
  // Holds the flag the write path returned.
  bool ok = false;
  // Stays nullopt when no file exists after the run, which is distinct from an empty file.
  std::optional<std::string> bytes;
};

// Each call gets its own TempFolder, so the single-call and batched runs start from identical
// bytes and never see each other's results.
Outcome Apply(const std::optional<std::string>& start, const Batch& batch, bool single_calls) {
  TempFolder folder;
  const auto file = folder / "file.ini";
  // A nullopt start creates no file at all, while an empty string creates an empty file; the cases
  // use both.
  if (start) WriteText(file, *start);
  Outcome outcome;
  outcome.ok = single_calls ? RunSingleCalls(batch, file) : RunBatch(batch, file);
  // The bytes are read only if a file is there, for example after a batch of deletions on a file
  // that did not exist.
  if (std::filesystem::exists(file)) outcome.bytes = ReadText(file);
  return outcome;
}

// Both runs see the same start and batch; label only names the case in failure messages.
void ExpectSameAsSingleCalls(const std::optional<std::string>& start, const Batch& batch,
                             const std::string& label) {
  Outcome single = Apply(start, batch, true);
  Outcome batched = Apply(start, batch, false);
  EXPECT_EQ(batched.ok, single.ok) << label;
  // Presence is compared on its own, because value_or alone could not tell a missing file from one
  // holding the placeholder text.
  EXPECT_EQ(batched.bytes.has_value(), single.bytes.has_value()) << label;
  EXPECT_EQ(batched.bytes.value_or("<no file>"), single.bytes.value_or("<no file>")) << label;
}

// In "replace in place", "macroname" matches [MacroName], so MACROCOUNT rewrites MacroCount=2 in
// place under the file's spelling. Key 1 goes after the last entry 0=, ahead of the blank line,
// and 0 is then rewritten to Macro_1b where it stands.
TEST(IniBatchWrite, LeavesTheFileOfTheEquivalentSingleCalls) {
  // Shared by the three UTF-16LE cases, so each starts from the same bytes.
  const std::string cht_file =
      Utf16LeFile(u"[Skins]\r\nLan=CHT\r\n[Setting-CHT]\r\nItem1=左鍵\r\nItem2=右鍵\r\n");
  struct Case {
    const char* name;
    std::optional<std::string> start;  // nullopt: no file yet
    Batch batch;
    // When nullopt, only agreement with the single calls is checked.
    std::optional<std::string> pinned;  // the expected file, where the case shows a rule
  } cases[] = {
      {"new file, keys in order", std::nullopt,
       {"Setting-EN", false, {{"Item1", "Left Click"}, {"Item2", "Right Click"}, {"Item3", ""}}},
       "[Setting-EN]\nItem1=Left Click\nItem2=Right Click\nItem3=\n"},
      {"new file, only deletions", std::nullopt, {"S", true, {{"A", std::nullopt}}}, std::nullopt},
      {"replace in place, append after the last entry", 
       "; lib\n[MacroName]\nMacroCount=1\n0=Macro_1\n\n[Macro_1]\nItemCount=1\n",
       {"macroname", false, {{"MACROCOUNT", "2"}, {"1", "Macro_2"}, {"0", "Macro_1b"}}},
       "; lib\n[MacroName]\nMacroCount=2\n0=Macro_1b\n1=Macro_2\n\n[Macro_1]\nItemCount=1\n"},
      {"CRLF file with an unterminated last line",
       "[Setting-EN]\r\nItem1=Left Click\r\n[Setting-DE]\r\nItem1=Linksklick",
       {"Setting-DE", false, {{"Item2", "Rechtsklick"}, {"Item1", "Klick"}}},
       "[Setting-EN]\r\nItem1=Left Click\r\n[Setting-DE]\r\nItem1=Klick\r\nItem2=Rechtsklick\r\n"},
      {"new section at the end of a CRLF file", "[Skins]\r\nLan=EN\r\n",
       {"Setting-EN", false, {{"Item1", "A"}, {"Item2", "B"}}},
       "[Skins]\r\nLan=EN\r\n[Setting-EN]\r\nItem1=A\r\nItem2=B\r\n"},
      {"UTF-16LE keys", cht_file,
       {"Setting-CHT", false, {{"Item1", "中鍵"}, {"Item2", std::nullopt}, {"Item3", "巨集_1"}}},
       Utf16LeFile(u"[Skins]\r\nLan=CHT\r\n[Setting-CHT]\r\nItem1=中鍵\r\nItem3=巨集_1\r\n")},
      {"UTF-16LE section replaced at the end", cht_file, {"setting-cht", true, {{"Item1", "左鍵"}}},
       Utf16LeFile(u"[Skins]\r\nLan=CHT\r\n[setting-cht]\r\nItem1=左鍵\r\n")},
      {"UTF-16LE key that is no valid UTF-8, twice", Utf16LeFile(u"[S]\r\n"),
       {"S", false, {{"\xFF", "1"}, {"\xFF", "2"}, {"k", "\xED\xA0\xBD"}, {"k", "x"}}},
       std::nullopt},
      {"UTF-8 BOM file emptied and written again", "\xEF\xBB\xBF[宏_1]\r\nItem0=A   Dn\r\n",
       {"宏_1", true, {{"ItemCount", "1"}, {"Item0", "B   Dn"}}}, std::nullopt},
      {"a key written twice, deleted and written again", "[S]\nA=0\nB=0\n",
       {"S", false, {{"A", "1"}, {"C", "1"}, {"a", "2"}, {"C", std::nullopt}, {"C", "3"}}},
       "[S]\nA=2\nB=0\nC=3\n"},
      {"deletions mixed with writes", "[S]\nA=1\n; note\nB=2\n\n[T]\nA=9\n",
       {"S", false, {{"B", std::nullopt}, {"Missing", std::nullopt}, {"D", "4"}, {"A", std::nullopt}}},
       "[S]\nD=4\n; note\n\n[T]\nA=9\n"},
      {"line breaks follow the first one left after a deletion", "[First]\r\nx=1\r\n[S]\nA=1\n",
       {"first", true, {{"x", "2"}}}, "[S]\nA=1\n[first]\nx=2\n"},
      {"replacing deletes every section of the name", "[M]\nA=1\n[Other]\nk=v\n[m]\nB=2\n",
       {"M", true, {{"A", "3"}}}, "[Other]\nk=v\n[M]\nA=3\n"},
      {"keys go into the first section of the name", "[M]\nA=1\n[Other]\nk=v\n[m]\nB=2\n",
       {"m", false, {{"B", "5"}}}, "[M]\nA=1\nB=5\n[Other]\nk=v\n[m]\nB=2\n"},
      {"names trimmed, values on one line", std::nullopt,
       {" S ", false, {{" Key ", "two\r\nlines"}, {"Q", "  \"q\"  "}}},
       "[S]\nKey=two  lines\nQ=\"  \"q\"  \"\n"},
      {"empty file", "", {"S", false, {{"A", "1"}}}, "[S]\nA=1\n"},
      {"file without a line break", "[S]", {"S", false, {{"A", "1"}, {"B", "2"}}},
       "[S]\nA=1\nB=2\n"},
  };
  // Every case is run on three fresh copies: once as single calls, once as a batch, and once more
  // as a batch for the pinned check.
  for (const Case& c : cases) {
    ExpectSameAsSingleCalls(c.start, c.batch, c.name);
    if (c.pinned) {
      // Since the batch already matched the single calls, a pinned text fixes the single-call
      // result too. In "a key written twice", A=1 and then a=2 leave A=2 under the file's
      // spelling, while C written, deleted and written again ends as C=3 at the end of [S].
      EXPECT_EQ(Apply(c.start, c.batch, false).bytes, c.pinned) << c.name;
    }
  }
}

// Random batches over files of every encoding and line-break style, against the single calls.
TEST(IniBatchWrite, RandomBatchesMatchTheSingleCalls) {
  // The starts cover no file, an empty file, a file where [S] and [s] share a name and the last
  // line has no break, a file mixing CRLF and LF with a key before any section, a UTF-8 BOM file
  // and a UTF-16LE file.
  const std::vector<std::optional<std::string>> starts = {
      std::nullopt,
      "",
      "[S]\nA=1\n; c\nb = 2\n\n[T]\nA=3\n[s]\nC=4",
      "top=1\r\n[T]\r\nItem0=x\r\n[S]\nA=1\n",
      "\xEF\xBB\xBF[宏_1]\r\nItem0=A   Dn\r\n[S]\r\n",
      Utf16LeFile(u"[S]\r\nA=宏\r\n[T]\r\nB=\"q\"\r\n"),
  };
  // "s" matches "S" case-insensitively, and "New" is in no start, so it forces a new section.
  const std::vector<std::string> sections = {"S", "s", "T", "宏_1", "New"};
  // " C " tests trimming, "\xFF" is no valid UTF-8, and "top" exists only before any section,
  // where no write can reach it.
  const std::vector<std::string> keys = {"A", "a", "B", "Item0", " C ", "\xFF", "top"};
  // The values cover an empty value, quotes, an embedded line break, a four-byte UTF-8 character
  // and a deletion.
  const std::vector<std::optional<std::string>> values = {
      "1", "", "x y", "\"q\"", "two\nlines", "中", "\xF0\x9F\x98\x80", std::nullopt};
  std::mt19937 random(20240611);  // fixed: the same batches every run
  // Gives a uniform index in [0, n-1]; n must not be zero, or n - 1 wraps, and every vector here
  // is non-empty.
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int round = 0; round < 40; ++round) {
    // pick(3) == 0 makes roughly one batch in three a replacement.
    Batch batch{sections[pick(sections.size())], pick(3) == 0, {}};
    // Between 1 and 8 entries, so no random batch is empty.
    size_t count = 1 + pick(8);
    for (size_t i = 0; i < count; ++i) {
      batch.entries.emplace_back(keys[pick(keys.size())], values[pick(values.size())]);
    }
    // The label carries the round, so a failure can be traced back to one batch under the fixed
    // seed.
    ExpectSameAsSingleCalls(starts[pick(starts.size())], batch, "round " + std::to_string(round));
  }
}

// [S] is the last section and B its last key, so a deletion followed by an append, or a
// replacement followed by an append at the end, brings back the very same bytes.
TEST(IniBatchWrite, WritesNothingWhenNothingChanges) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  const std::string text = "[A]\nx=1\n[S]\nA=1\nB=2\n";
  WriteText(file, text);
  // Every rewrite renames a new file over the old one. A second name for the original file keeps
  // it alive, so a rewritten file can never come back under the same identity.
  const auto witness = folder / "witness";
  // While the witness name exists, the original file cannot be freed, so equivalent() below can
  // only be true if no rename replaced it.
  std::filesystem::create_hard_link(file, witness);
  // "b" matches B case-insensitively and both values already read so, so the batch changes
  // nothing.
  EXPECT_TRUE(WritePrivateProfileKeys("S", std::vector<IniKeyWrite>{{"A", "1"}, {"b", "2"}}, file));
  // Steps that change the file and undo it again: the section deleted and written anew, with
  // its keys spelled as the file spells them (a replaced section takes the names it is given).
  EXPECT_TRUE(ReplacePrivateProfileSection("S", std::vector<IniKeyWrite>{{"A", "1"}, {"B", "2"}}, file));
  // Deleting B and writing it again appends it after A, which is exactly where it was.
  EXPECT_TRUE(WritePrivateProfileKeys("S", std::vector<IniKeyWrite>{{"B", std::nullopt}, {"B", "2"}},
                                      file));
  // An empty batch is a successful no-op.
  EXPECT_TRUE(WritePrivateProfileKeys("S", {}, file));
  // Equivalent paths mean the same file, so no rewrite took place, even one that produced
  // identical bytes.
  EXPECT_TRUE(std::filesystem::equivalent(file, witness)) << "the file was rewritten";
  EXPECT_EQ(ReadText(file), text);

  const auto missing = folder / "missing.ini";
  // Replacing with no entries on a missing file succeeds and creates no file.
  EXPECT_TRUE(ReplacePrivateProfileSection("S", {}, missing));
  EXPECT_TRUE(WritePrivateProfileKeys("S", std::vector<IniKeyWrite>{{"A", std::nullopt}}, missing));
  // Both deleting calls on the missing path are covered by this one check.
  EXPECT_FALSE(std::filesystem::exists(missing)) << "a deletion creates no file";
}

// The old text is 35 bytes, so the limit is 75. The new [Macro_1] header, ItemCount=124 and Item0
// reach 72 bytes, and Item1 crosses the limit, so each write fails part way.
TEST(IniBatchWrite, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const auto file = folder / "record.ini";
  const std::string old_text = "[MacroName]\nMacroCount=1\n0=Macro_1\n";
  WriteText(file, old_text);
  // The 125 entries are ItemCount=124 and then Item0 to Item123.
  std::vector<IniKeyWrite> lines = {{"ItemCount", "124"}};
  for (int i = 0; i < 124; ++i) lines.emplace_back("Item" + std::to_string(i), "A   Dn");
  {
    // The limit holds only within this block, so the retry below runs without it.
    test::FileSizeLimit limit(old_text.size() + 40);
    // Both batch forms must fail the same way.
    EXPECT_FALSE(ReplacePrivateProfileSection("Macro_1", lines, file));
    EXPECT_FALSE(WritePrivateProfileKeys("Macro_1", lines, file));
  }
  // A failed batch leaves no partial section, because the old file is replaced only after the new
  // one is fully written.
  EXPECT_EQ(ReadText(file), old_text) << "not even the first keys";
  // The partly written new file must be removed after the failure.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"record.ini"}) << "no temporary file left";
  // With the limit lifted, the same batch succeeds and reaches its last entry, Item123.
  EXPECT_TRUE(ReplacePrivateProfileSection("Macro_1", lines, file));
  EXPECT_EQ(GetPrivateProfileString("Macro_1", "Item123", "", file), "A   Dn");

  // A file that cannot be read is not replaced.
  const auto as_folder = folder / "str.ini";
  // A directory in place of the file makes the read step fail before any write.
  std::filesystem::create_directory(as_folder);
  EXPECT_FALSE(WritePrivateProfileKeys("S", lines, as_folder));
  EXPECT_FALSE(ReplacePrivateProfileSection("S", {}, as_folder));
  // Neither call removed or replaced the directory.
  EXPECT_TRUE(std::filesystem::is_directory(as_folder));
}

}  // namespace
}  // namespace qm
