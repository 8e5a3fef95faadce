#pragma once
// The macro library as the macro manager edits it: a working copy of the store's name list and
// of every listed macro's section, read once when the manager opens. Edits change only the copy;
// Commit makes the store hold exactly the copy, and dropping the copy (Cancel, Escape, closing
// the window) leaves the store as it was.
//
// Buttons refer to macros by number, so the copy also remembers what its edits mean for them:
// which numbers were deleted (in the order of the deletes, each as the number was at its delete)
// and which macros carry a new name. The editing session applies both to every record when the
// copy is committed.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "macro/macro_list_rules.h"
#include "macro/macro_store.h"

namespace qm {

class MacroLibrary {
 public:
  // What the committed edits mean for the records that refer to macros by number.
  struct Renumbering {
    // The number each deleted macro had at its delete, in order. Only macros the store held
    // count: a macro added and deleted again never had buttons.
    std::vector<int> deleted;
    // Macros still listed whose name is not the one they were read with: number, new name.
    std::vector<std::pair<int, std::string>> renamed;
    bool Empty() const { return deleted.empty() && renamed.empty(); }
  };

  // A listed name the store's rules refuse (read from an older store), and why.
  struct NameProblem {
    int index = 0;
    MacroNameError error = MacroNameError::kNone;
  };

  // Reads the store at `store` (a missing file is an empty library, and so is a file that cannot
  // be read as ini text: too large, or not text; see StoreUnreadable).
  explicit MacroLibrary(std::filesystem::path store);

  const std::filesystem::path& Path() const { return path_; }
  int Count() const { return static_cast<int>(macros_.size()); }
  const MacroRecord& At(int index) const { return macros_.at(static_cast<size_t>(index)); }
  std::vector<std::string> Names() const;

  // New macro: the name NewMacroName gives, loop count "1", no lines, the record-delays option
  // off, appended at the end. Its number, or nullopt when twelve macros are listed already.
  std::optional<int> AddNew(std::string_view macro_word);
  // False for a number outside the list.
  bool Delete(int index);
  // The typed-name checks of CheckTypedMacroName against the other names; kNone when renamed
  // (a number outside the list changes nothing).
  MacroNameError Rename(int index, std::string_view name, const FitsListRow& fits_row = {});
  // The manager's save of one macro: its option, loop count text and lines (the name stays).
  // A number outside the list changes nothing.
  void SetContent(int index, bool record_delays, std::string loop_text,
                  std::vector<std::string> lines);
  // The number of the macro called `name` (exactly), or nullopt.
  std::optional<int> Find(std::string_view name) const;

  // True when the store file exists but could not be read; Commit then replaces it whole.
  bool StoreUnreadable() const { return store_unreadable_; }

  // The first listed name CheckMacroName refuses (against the names before it, so of two names
  // that differ only in case the later one), or nullopt. Names read from an older store may
  // break the rules; they are shown and can be renamed, but Commit refuses the copy until none
  // is left.
  std::optional<NameProblem> FirstNameProblem() const;

  // True when the copy differs from what was read (or last committed).
  bool Modified() const;
  // The renumbering the edits so far amount to.
  const Renumbering& Changes() const { return changes_; }

  // Writes the copy into the store, in an order that leaves every macro the copy keeps readable
  // under one of its names whatever write fails or wherever the program stops: changed and new
  // sections first (a section another kept macro held only after that macro was written under
  // its new name), then the name list, then the sections of names no longer listed (never a
  // section a listed name shares, ignoring ASCII case). Names swapped round between macros are
  // the one case no order of single-section writes keeps whole: a failure between those writes
  // can lose one of them. A section is written only when it differs from what was read (or is
  // new), and an empty copy of a store that does not exist writes nothing. On success the store
  // holds the copy, the copy counts as read again (not Modified, no Changes) and the edits'
  // renumbering is returned; nullopt when a write failed, with the name list still the old one
  // (so nothing needs renumbering) and the copy unchanged, to be committed again.
  // A copy holding a name FirstNameProblem reports writes nothing and gives nullopt. A store
  // that could not be read is never written onto: a clean store holding exactly the copy takes
  // its place in one atomic write (also for an empty copy).
  std::optional<Renumbering> Commit();

 private:
  void UpdateRenamed();
  // The macros whose sections Commit writes, in the order it writes them.
  std::vector<int> SectionWriteOrder() const;
  // Commit's writes into a readable store; false when one failed.
  bool WriteChanges();

  std::filesystem::path path_;
  std::vector<MacroRecord> macros_;
  std::vector<MacroRecord> read_;  // as the store held them when read or last committed
  // For each macro of macros_, its index in read_, or -1 for a macro added since.
  std::vector<int> origins_;
  bool store_existed_ = false;
  bool store_unreadable_ = false;
  Renumbering changes_;
};

}  // namespace qm
