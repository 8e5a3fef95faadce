#include "store/profile_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Names = std::vector<std::string>;

TEST(ProfileNamesTest, NewNames) {
  struct Case {
    Names names;
    std::string base;
    std::string expected;
  } cases[] = {
      {{}, "Profile", "Profile 1"},
      {{"Profile 1"}, "Profile", "Profile 2"},
      {{"Profile 1", "Profile 2"}, "Profile", "Profile 3"},
      // The text after the first blank, "Profile 2", reads as 0.
      {{"Profile 2", "Copy Profile 2"}, "Profile", "Profile 1"},
      // No blank: the last entry and the count.
      {{"A", "B", "Gaming"}, "Profile", "Gaming 3"},
      {{"Profil 4"}, "Profil", "Profil 5"},
      {{"Spiel  7"}, "Profil", "Profil 8"},  // blanks before the number are skipped
      // A name that is taken already: the number goes on until the name is free.
      {{"Profile 1", "Copy Profile 2"}, "Profile", "Profile 2"},
      {{"gaming 3", "B", "Gaming"}, "Profile", "Gaming 4"},
      {{"PROFILE 2", "profile 3", "Profile 1"}, "Profile", "Profile 4"},
      // Without texts for the language only the number is left.
      {{}, "", "1"},
      // A long last entry is shortened so the number still fits.
      {{std::string(70, 'x')}, "Profile", std::string(62, 'x') + " 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NewProfileName(c.names, c.base), c.expected) << ::testing::PrintToString(c.names);
  }
}

TEST(ProfileNamesTest, CopyNames) {
  EXPECT_EQ(CopyProfileName(Names{"Profile 2"}, "Copy", "Profile 2"), "Copy Profile 2");
  EXPECT_EQ(CopyProfileName(Names{"Profile 2", "copy profile 2"}, "Copy", "Profile 2"),
            "Copy Profile 2 (2)");
  EXPECT_EQ(CopyProfileName(Names{"A", "Kopieren A", "Kopieren A (2)"}, "Kopieren", "A"),
            "Kopieren A (3)");
  EXPECT_EQ(CopyProfileName(Names{"A"}, "", "A"), "A (2)");
  const std::string long_name(64, 'y');
  EXPECT_EQ(CopyProfileName(Names{long_name}, "Copy", long_name), "Copy " + std::string(59, 'y'));
}

TEST(ProfileNamesTest, NamesAreOneTrimmedLineOfAtMost64Characters) {
  struct Case {
    std::string typed;
    std::string kept;
  } cases[] = {
      {"  Gaming  ", "Gaming"},
      {"\"Quoted\"", "\"Quoted\""},
      {"Two\nLines\r", "Two Lines"},
      {"Tab\there", "Tab here"},
      {std::string(70, 'z'), std::string(64, 'z')},
      // 64 characters, not bytes: a two-byte character is never cut in half.
      {std::string(63, 'a') + "\xC3\xA4\xC3\xA4", std::string(63, 'a') + "\xC3\xA4"},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeProfileName(c.typed), c.kept) << c.typed;
}

TEST(ProfileNamesTest, CurrentProfileIsFoundByItsWholeName) {
  struct Case {
    Names names;
    std::string current;
    std::optional<int> expected;
  } cases[] = {
      {{"Profile 1", "Profile 2"}, "Profile 2", 1},
      {{"Profile 1", "Profile 2"}, "PROFILE 2", 1},  // case does not matter ...
      {{"GAMING", "Gaming"}, "Gaming", 1},           // ... unless an entry matches exactly
      {{"Gaming 3", "Gaming"}, "Gaming", 1},         // a prefix is not the name
      {{"Gaming 3"}, "Gaming", std::nullopt},
      {{"A", "B"}, "", std::nullopt},                // an empty name names no entry
      {{"Same", "Same"}, "Same", 0},                 // duplicates: the first
      {{}, "Profile 1", std::nullopt},
      {{"Profil \xC3\x84"}, "profil \xC3\xA4", std::nullopt},  // only ASCII letters fold
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCurrentProfile(c.names, c.current), c.expected) << c.current;
  }
}

TEST(ProfileNamesTest, RenameRefusesEmptyAndTakenNames) {
  const Names names{"Profile 1", "Gaming", "Office"};
  struct Case {
    int row;
    std::string typed;
    RenameCheck expected;
  } cases[] = {
      {0, "Work", RenameCheck::kAccepted},
      {1, "GAMING", RenameCheck::kAccepted},  // its own name in another case
      {1, "Gaming", RenameCheck::kAccepted},
      {0, "", RenameCheck::kEmpty},
      {0, " \t\n ", RenameCheck::kEmpty},
      {0, "gaming", RenameCheck::kDuplicate},
      {2, " Profile 1 ", RenameCheck::kDuplicate},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckRename(names, c.row, c.typed), c.expected) << c.row << " " << c.typed;
  }
}

}  // namespace
}  // namespace qm
