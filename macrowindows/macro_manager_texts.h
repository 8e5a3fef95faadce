#pragma once
// The macro manager's own texts, one column per language; a language code other than "EN",
// "DE", "CHS" and "CHT" leaves every text empty.
#include <string_view>

namespace qm {

struct MacroManagerTexts {
  std::string_view ok;
  std::string_view cancel;
  std::string_view start_recording;
  std::string_view stop_recording;
  std::string_view title;
  std::string_view name_header;
  std::string_view event_header;
  std::string_view options_header;
  std::string_view record_delays;
  std::string_view loops;
  std::string_view new_macro;
  std::string_view delete_macro;  // the Delete button and the menu's delete item
  std::string_view insert_left;
  std::string_view insert_middle;
  std::string_view insert_right;
  std::string_view insert_delay;
  std::string_view limit_caption;
  std::string_view limit_text;
  std::string_view macro_word;  // names of new macros: "<word>_<number>"
  std::string_view save_failed;  // OK could not write the macro file; the window stays open
  // Under the record button while recording: "%1" events recorded of at most "%2".
  std::string_view recorded_events;
  // A recording ended because the macro is full; "%1": the key events it holds.
  std::string_view recording_full;
  // Keys the mouse cannot play were pressed during a recording and left out.
  std::string_view keys_left_out;
  // OK with a name the store's rules refuse; "%1": the name. The rule it breaks follows.
  std::string_view rename_first;
  // The macro file could not be read; "%1": its file name.
  std::string_view store_unreadable;
};

const MacroManagerTexts& MacroManagerTextsFor(std::string_view language_code);

}  // namespace qm
