#include "store/profile_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/private_profile.h"
#include "store/profile_files.h"
#include "store/profile_list_file.h"
#include "store/profile_names.h"
#include "store_fixture.h"

namespace qm {
namespace {

using test::SameRecord;
using Names = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;

const Names kSix{"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"};

// What one stored profile is made of: its name and the contents of its two files.
struct StoredProfile {
  std::string name;
  Bytes settings;
  Bytes labels;
};

class ProfileListTest : public test::StoreFolderTest {
 protected:
  ProfileSettings record_ = Filled(0xEE);
  ProfileStore store_{record_};
  ProfileList list_{store_};

  // Stored profiles named `names`, each with settings and a label of its own.
  std::vector<StoredProfile> Prepare(const Names& names, int current) {
    std::vector<StoredProfile> profiles;
    for (int i = 0; i < kMaxProfiles; ++i) {
      WriteBytes(File(Config(i)), SettingsFileBytes(Distinct(i)));
      WritePrivateProfileString("Setting-EN", "Item1", "Label of " + std::to_string(i), File(Ini(i)));
      if (i < static_cast<int>(names.size()))
        profiles.push_back({names[i], ReadBytes(File(Config(i))), ReadBytes(File(Ini(i)))});
    }
    EXPECT_TRUE(WriteProfileListFile(File("str.ini"), names, names[current]));
    store_.SetCurrentProfileIndex(current);
    list_.Load();
    return profiles;
  }

  // Valid settings of their own for profile n.
  static ProfileSettings Distinct(int n) {
    ProfileSettings record = Defaults();
    record.SensitivityX = static_cast<uint8_t>(n + 1);
    return record;
  }

  static std::string Config(int n) { return "config" + std::to_string(n) + ".bin"; }
  static std::string Ini(int n) { return "str" + std::to_string(n) + ".ini"; }

  Names ListedNames() const { return ReadProfileListFile(File("str.ini")).names; }
  std::string ListedCurrent() const { return ReadProfileListFile(File("str.ini")).current_name; }

  // Profile n holds `profile`: its name is listed there and both files are its own.
  ::testing::AssertionResult Holds(int n, const StoredProfile& profile) const {
    const Names names = ListedNames();
    if (n >= static_cast<int>(names.size()) || names[n] != profile.name)
      return ::testing::AssertionFailure() << profile.name << " is not listed at " << n;
    if (ReadBytes(File(Config(n))) != profile.settings)
      return ::testing::AssertionFailure() << Config(n) << " is not " << profile.name << "'s";
    if (ReadBytes(File(Ini(n))) != profile.labels)
      return ::testing::AssertionFailure() << Ini(n) << " is not " << profile.name << "'s";
    return ::testing::AssertionSuccess();
  }

  // Profile n's files hold the default settings and the default labels.
  void ExpectDefaults(int n) const {
    EXPECT_EQ(ReadBytes(File(Config(n))), DefaultSettingsFileBytes()) << n;
    EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File(Ini(n))), "Click") << n;
    EXPECT_EQ(GetPrivateProfileString("Setting-DE", "Item1", "", File(Ini(n))), "Klick") << n;
    EXPECT_EQ(GetPrivateProfileString("Skins", "Lan", "", File(Ini(n))), "EN") << n;
  }
};

TEST_F(ProfileListTest, ListFileCounts) {
  struct Case {
    std::string count;
    size_t entries;
  } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},
               {"7", 0}, {"-1", 0}, {"", 0}, {"two", 0}, {"4 ", 4}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteProfileListFile(File("str.ini"), kSix, "Charlie"));
    WritePrivateProfileString("Profile", "ItemCount", c.count, File("str.ini"));
    const ProfileListFile read = ReadProfileListFile(File("str.ini"));
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.names, Names(kSix.begin(), kSix.begin() + c.entries)) << c.count;
    EXPECT_EQ(read.current_name, "Charlie");
  }

  // Written back: the section holds the current name, the count and the names, nothing else;
  // the labels in the same file stay.
  ASSERT_TRUE(WriteProfileListFile(File("str.ini"), Names{"One", "Two"}, "Two"));
  EXPECT_EQ(GetPrivateProfileKeys("Profile", File("str.ini")),
            (Names{"CurProfileName", "ItemCount", "Item0", "Item1"}));
  EXPECT_EQ(ReadProfileListFile(File("str.ini")).names, (Names{"One", "Two"}));
  EXPECT_EQ(GetPrivateProfileString("Setting-EN", "Item1", "", File("str.ini")), "Click");

  // A missing list reads empty and is never created.
  std::filesystem::remove(File("str.ini"));
  EXPECT_FALSE(ReadProfileListFile(File("str.ini")).exists);
  EXPECT_TRUE(ReadProfileListFile(File("str.ini")).names.empty());
  EXPECT_FALSE(WriteProfileListFile(File("str.ini"), kSix, "Alpha"));
  EXPECT_FALSE(std::filesystem::exists(File("str.ini")));
}

TEST_F(ProfileListTest, PageSelectsTheCurrentProfileByTheSharedRule) {
  Prepare(kSix, 0);
  WritePrivateProfileString("Profile", "CurProfileName", "delta", File("str.ini"));
  list_.Load();
  EXPECT_EQ(list_.CurrentRow(), 3);
  WritePrivateProfileString("Profile", "CurProfileName", "Del", File("str.ini"));
  list_.Load();
  EXPECT_EQ(list_.CurrentRow(), std::nullopt);
}

TEST_F(ProfileListTest, NewEntriesGetDefaultFilesAndNumberedNames) {
  const auto profiles = Prepare(Names{"Alpha"}, 0);
  WritePrivateProfileString("Profile", "ItemCount", "0", File("str.ini"));
  list_.Load();
  ASSERT_EQ(list_.Count(), 0);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(list_.Add("Profile"), ProfileList::Result::kDone);
  EXPECT_EQ(ListedNames(), (Names{"Profile 1", "Profile 2", "Profile 3"}));
  // Without a usable list the first profile is the live one: the first entry takes it over
  // rather than wiping the files the window shows.
  EXPECT_TRUE(Holds(0, {"Profile 1", profiles[0].settings, profiles[0].labels}));
  EXPECT_EQ(ListedCurrent(), "Profile 1");
  for (int n = 1; n < 3; ++n) ExpectDefaults(n);
  EXPECT_NE(ReadBytes(File(Config(3))), DefaultSettingsFileBytes());  // not touched

  for (int i = 3; i < kMaxProfiles; ++i) ASSERT_EQ(list_.Add("Profile"), ProfileList::Result::kDone);
  const Bytes list_before = ReadBytes(File("str.ini"));
  EXPECT_EQ(list_.Add("Profile"), ProfileList::Result::kFull);
  EXPECT_EQ(list_.Count(), kMaxProfiles);
  EXPECT_EQ(ReadBytes(File("str.ini")), list_before);
}

TEST_F(ProfileListTest, CopyWritesTheCopiedProfilesFilesIntoTheNewEntry) {
  const auto profiles = Prepare(Names{"Alpha", "Bravo", "Charlie"}, 0);
  ASSERT_EQ(list_.Copy(1, "Copy"), ProfileList::Result::kDone);
  EXPECT_TRUE(Holds(3, {"Copy Bravo", profiles[1].settings, profiles[1].labels}));
  for (int n = 0; n < 3; ++n) EXPECT_TRUE(Holds(n, profiles[n]));

  ASSERT_EQ(list_.Copy(1, "Copy"), ProfileList::Result::kDone);
  EXPECT_EQ(ListedNames().back(), "Copy Bravo (2)");
  ASSERT_EQ(list_.Copy(0, "Copy"), ProfileList::Result::kDone);
  ASSERT_EQ(list_.Count(), kMaxProfiles);
  const Bytes list_before = ReadBytes(File("str.ini"));
  EXPECT_EQ(list_.Copy(0, "Copy"), ProfileList::Result::kNotAllowed);  // six entries: silently nothing
  EXPECT_EQ(list_.Copy(-1, "Copy"), ProfileList::Result::kNotAllowed);
  EXPECT_EQ(ReadBytes(File("str.ini")), list_before);
}

TEST_F(ProfileListTest, DeleteMovesTheFilesWithTheirNames) {
  // (deleted row, live profile before, live profile after, the live one was deleted)
  struct Case {
    int row;
    int edited;
    int edited_after;
    bool edited_deleted;
  } cases[] = {
      {2, 0, 0, false}, {2, 4, 3, false}, {0, 5, 4, false}, {2, 2, 2, true}, {5, 5, 4, true},
      {0, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delete " << c.row << " editing " << c.edited);
    auto profiles = Prepare(kSix, c.edited);
    ASSERT_EQ(list_.Delete(c.row), ProfileList::Result::kDone);
    profiles.erase(profiles.begin() + c.row);
    for (int n = 0; n < 5; ++n) EXPECT_TRUE(Holds(n, profiles[n]));
    ExpectDefaults(5);
    EXPECT_EQ(list_.Count(), 5);
    EXPECT_EQ(store_.CurrentProfileIndex(), c.edited_after);
    EXPECT_EQ(list_.EditedProfileDeleted(), c.edited_deleted);
    // The list file names the live profile as current, by the rule the load uses.
    EXPECT_EQ(FindCurrentProfile(ListedNames(), ListedCurrent()), c.edited_after);

    // An Apply now lands in the live profile's own file and nowhere else. (When the live
    // profile itself went, the page loads the one that took its place first.)
    if (!c.edited_deleted) {
      record_ = Filled(0x5A);
      ASSERT_TRUE(store_.SaveCurrentProfile());
      EXPECT_EQ(ReadBytes(File(Config(c.edited_after))), SettingsFileBytes(Filled(0x5A)));
      for (int n = 0; n < 5; ++n) {
        if (n != c.edited_after) {
          EXPECT_TRUE(Holds(n, profiles[n]));
        }
      }
    }
    EXPECT_TRUE(StrayFiles().empty());
  }
}

TEST_F(ProfileListTest, DeleteThenSwitchLoadsTheRightSettings) {
  auto profiles = Prepare(kSix, 0);
  ASSERT_EQ(list_.Delete(1), ProfileList::Result::kDone);  // Bravo goes
  ASSERT_EQ(list_.Close(2), 2);                            // Delta, once fourth
  EXPECT_EQ(store_.CurrentProfileIndex(), 2);
  EXPECT_EQ(ListedCurrent(), "Delta");
  store_.LoadProfileSlot(2);
  EXPECT_EQ(ReadBytes(File(Config(2))), profiles[3].settings);
  EXPECT_TRUE(SameRecord(record_, Distinct(3)));
}

TEST_F(ProfileListTest, DeleteKeepsTheLastEntry) {
  const auto profiles = Prepare(Names{"Alpha"}, 0);
  EXPECT_EQ(list_.Delete(0), ProfileList::Result::kNotAllowed);
  EXPECT_TRUE(Holds(0, profiles[0]));
  Prepare(kSix, 0);
  EXPECT_EQ(list_.Delete(6), ProfileList::Result::kNotAllowed);
  EXPECT_EQ(list_.Delete(-1), ProfileList::Result::kNotAllowed);
  EXPECT_EQ(list_.Count(), 6);
}

// A delete stopped after any of its steps (a crash, a full disk) loses no profile: every
// profile that was to stay is still listed under its name with both its files, and the list's
// current name still finds the live profile's files.
TEST_F(ProfileListTest, DeleteStoppedAfterAnyStepLosesNoProfile) {
  for (int edited : {1, 4}) {
    int steps = 0;
    Prepare(kSix, edited);
    list_.SetStepGate([&] { return ++steps, true; });
    ASSERT_EQ(list_.Delete(1), ProfileList::Result::kDone);
    const int total = steps;
    ASSERT_GT(total, 8);

    for (int allowed = 0; allowed < total; ++allowed) {
      SCOPED_TRACE(::testing::Message() << "editing " << edited << ", stopped after step " << allowed);
      auto profiles = Prepare(kSix, edited);
      const StoredProfile live = profiles[edited];
      int done = 0;
      list_.SetStepGate([&] { return done++ < allowed; });
      EXPECT_EQ(list_.Delete(1), ProfileList::Result::kFailed);
      profiles.erase(profiles.begin() + 1);

      const Names names = ListedNames();
      for (const StoredProfile& profile : profiles) {
        bool found = false;
        for (int n = 0; n < static_cast<int>(names.size()) && !found; ++n) found = Holds(n, profile);
        EXPECT_TRUE(found) << profile.name << " lost";
      }
      // The list's current name finds the profile an Apply writes to. That is the live one,
      // or, once the deleted live profile's name has left its place, the one taking it over.
      const std::optional<int> current = FindCurrentProfile(names, ListedCurrent());
      ASSERT_TRUE(current.has_value());
      EXPECT_EQ(store_.CurrentProfileIndex(), *current);
      if (edited == 1) {
        EXPECT_TRUE(names[*current] == "Bravo" || names[*current] == "Charlie") << names[*current];
      } else {
        EXPECT_EQ(names[*current], live.name);
      }
      if (names[*current] != "Bravo") {
        for (const StoredProfile& profile : profiles) {
          if (profile.name == names[*current]) {
            EXPECT_TRUE(Holds(*current, profile));
          }
        }
      }
      EXPECT_EQ(Names(list_.Names().begin(), list_.Names().end()), names);
      EXPECT_TRUE(StrayFiles().empty());
    }
    list_.SetStepGate(nullptr);
  }
}

TEST_F(ProfileListTest, RenameWritesTheListAndRefusesEmptyOrTakenNames) {
  const auto profiles = Prepare(Names{"Alpha", "Bravo", "Charlie"}, 1);
  const Bytes before = ReadBytes(File("str.ini"));
  EXPECT_EQ(list_.Rename(0, "  "), ProfileList::Result::kEmptyName);
  EXPECT_EQ(list_.Rename(0, "charlie"), ProfileList::Result::kDuplicateName);
  EXPECT_EQ(list_.Rename(3, "Delta"), ProfileList::Result::kNotAllowed);
  EXPECT_EQ(ReadBytes(File("str.ini")), before);

  ASSERT_EQ(list_.Rename(0, " \"Work\" "), ProfileList::Result::kDone);
  ASSERT_EQ(list_.Rename(1, "Gaming"), ProfileList::Result::kDone);  // the live profile
  EXPECT_EQ(ListedNames(), (Names{"\"Work\"", "Gaming", "Charlie"}));  // read back as kept
  EXPECT_EQ(ListedCurrent(), "Gaming");
  ASSERT_EQ(list_.Rename(1, "GAMING"), ProfileList::Result::kDone);
  EXPECT_EQ(ListedNames()[1], "GAMING");
  EXPECT_TRUE(Holds(2, profiles[2]));
}

TEST_F(ProfileListTest, CloseWritesTheSelectedEntryAsCurrent) {
  Prepare(kSix, 1);
  EXPECT_EQ(list_.Close(3), 3);
  EXPECT_EQ(store_.CurrentProfileIndex(), 3);
  EXPECT_EQ(ListedCurrent(), "Delta");
  EXPECT_EQ(list_.Close(std::nullopt), 0);  // nothing selected: the first entry
  EXPECT_EQ(store_.CurrentProfileIndex(), 0);
  EXPECT_EQ(ListedCurrent(), "Alpha");
  EXPECT_EQ(ListedNames(), kSix);

  // An empty list writes nothing and names no profile.
  WritePrivateProfileString("Profile", "ItemCount", "7", File("str.ini"));
  list_.Load();
  store_.SetCurrentProfileIndex(4);
  const Bytes before = ReadBytes(File("str.ini"));
  EXPECT_EQ(list_.Close(std::nullopt), std::nullopt);
  EXPECT_EQ(store_.CurrentProfileIndex(), 4);
  EXPECT_EQ(ReadBytes(File("str.ini")), before);
}

TEST_F(ProfileListTest, WithoutAListFileNothingIsWritten) {
  const auto profiles = Prepare(Names{"Alpha", "Bravo"}, 0);
  std::filesystem::remove(File("str.ini"));
  list_.Load();
  EXPECT_FALSE(list_.HasFile());
  ASSERT_EQ(list_.Add("Profile"), ProfileList::Result::kDone);
  ASSERT_EQ(list_.Add("Profile"), ProfileList::Result::kDone);
  ASSERT_EQ(list_.Delete(0), ProfileList::Result::kDone);
  EXPECT_EQ(list_.Names().size(), 1u);
  EXPECT_EQ(list_.Close(0), 0);
  EXPECT_FALSE(std::filesystem::exists(File("str.ini")));
  EXPECT_EQ(ReadBytes(File(Config(0))), profiles[0].settings);
  EXPECT_EQ(ReadBytes(File(Config(1))), profiles[1].settings);
}

}  // namespace
}  // namespace qm
