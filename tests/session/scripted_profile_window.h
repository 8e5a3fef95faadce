/*
 * Each override logs its own name to calls, so a test can check both which dialogs ran and their
 * order. Path dialogs and the unapplied-edits question take their answer from the front of a
 * queue. When the queue is empty they fall back to std::nullopt or kStay. ConfirmReset and
 * ConfirmSend both write confirm_text, so it holds whichever ran last.
 */
#pragma once
// Test double of a window's side of import, export and reset: scripted dialog answers and a log
// of every call.
#include <deque>
#include <string>
#include <vector>

#include "session/profile_window.h"

namespace qm::test {

class ScriptedProfileWindow : public ProfileWindow {
 public:
  // Consumed front first, one per AskExportPath call; an empty queue answers std::nullopt, the
  // same as a queued std::nullopt.
  std::deque<std::optional<std::filesystem::path>> export_answers;
  std::deque<std::optional<std::filesystem::path>> import_answers;
  // Returned unchanged by every ConfirmReset call.
  bool confirm = true;
  // Answers to the question about unapplied edits, in order; Stay once they run out.
  std::deque<UnappliedChoice> unapplied_answers;
  std::vector<std::string> unapplied_profiles;  // the profile each question named
  std::vector<std::string> calls;
  std::vector<std::filesystem::path> proposed;  // what each dialog proposed
  std::vector<std::filesystem::path> refused;
  std::string confirm_text, confirm_caption;

  std::optional<std::filesystem::path> AskExportPath(const std::filesystem::path& p) override {
    return Answer("AskExportPath", p, export_answers);
  }
  std::optional<std::filesystem::path> AskImportPath(const std::filesystem::path& p) override {
    return Answer("AskImportPath", p, import_answers);
  }
  bool ConfirmReset(const std::string& text, const std::string& caption) override {
    calls.push_back("ConfirmReset");
    confirm_text = text;
    confirm_caption = caption;
    return confirm;
  }
  UnappliedChoice AskUnappliedEdits(const std::string& profile_name, bool can_apply) override {
    // The logged name records can_apply, e.g. false logs "AskUnappliedEdits(no mouse)", so a test
    // can tell the two cases apart.
    calls.push_back(can_apply ? "AskUnappliedEdits" : "AskUnappliedEdits(no mouse)");
    unapplied_profiles.push_back(profile_name);
    if (unapplied_answers.empty()) return UnappliedChoice::kStay;
    const UnappliedChoice answer = unapplied_answers.front();
    unapplied_answers.pop_front();
    return answer;
  }
  bool confirm_send = true;
  bool ConfirmSend(const std::string& question) override {
    calls.push_back("ConfirmSend");
    confirm_text = question;
    return confirm_send;
  }
  void SetWaitCursor(bool on) override { calls.push_back(on ? "WaitCursorOn" : "WaitCursorOff"); }
  std::vector<std::string> normalised;  // the fields an import reset
  void ImportNormalised(const std::filesystem::path&, const std::vector<std::string>& fields) override {
    calls.push_back("ImportNormalised");
    // Overwritten rather than appended: only the fields of the latest ImportNormalised call
    // remain.
    normalised = fields;
  }
  void ImportRefused(const std::filesystem::path& file) override {
    calls.push_back("ImportRefused");
    refused.push_back(file);
  }

 private:
  // Logs the name and proposed path before answering, so calls and proposed grow together even
  // when no answers are queued.
  std::optional<std::filesystem::path> Answer(const char* name, const std::filesystem::path& p,
                                              std::deque<std::optional<std::filesystem::path>>& answers) {
    calls.push_back(name);
    proposed.push_back(p);
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace qm::test
