#pragma once
// Counts the ini files read and the lines parsed while it lives, so tests bound an operation's
// cost by what it reads rather than by its time.
#include <cstdint>

#include "ini/ini_text.h"

namespace qm::test {

class ReadCounter {
 public:
  ReadCounter() : start_(ini_text::Counts()) {}
  uint64_t Files() const { return ini_text::Counts().files - start_.files; }
  uint64_t Lines() const { return ini_text::Counts().lines - start_.lines; }

 private:
  ini_text::ReadCounts start_;
};

}  // namespace qm::test
