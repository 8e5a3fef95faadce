#pragma once
// Test double of the edit interface the windows get from the editing session: a record and
// labels that a test sets directly (as a load would), and a count of the edits and label writes
// that came through the interface.
#include <string>
#include <utility>
#include <vector>

#include "config/profile_editor.h"

namespace qm::test {

class FakeProfileEditor final : public ProfileEditor {
 public:
  const ProfileSettings& Record() const override { return record; }
  void Edit(const RecordEdit& edit) override {
    edit(record);
    ++edits;
  }
  const ButtonLabels& Labels() const override { return labels; }
  void SetLabel(int row, std::string text) override {
    set_label_rows.push_back(row);
    if (row >= 0 && row < kButtonCount) labels[static_cast<size_t>(row)] = std::move(text);
  }

  ProfileSettings record{};
  ButtonLabels labels;
  int edits = 0;
  std::vector<int> set_label_rows;
};

}  // namespace qm::test
