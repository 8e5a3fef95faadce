/*
 * Tests the trace log. Trace and TraceF hand each line to every TraceCapture alive at that moment,
 * nested ones included. They copy it to stderr only when QUELLMARK_TRACE is 1. TraceF formats
 * printf-style without cutting long output, and lines from several threads all arrive.
 */
#include "base/trace.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Built twice; the second program names its suite apart so ctest sees distinct tests.
#ifndef TRACE_SUITE
#define TRACE_SUITE Trace
#endif

namespace qm {
namespace {

// QUELLMARK_TRACE is set per test program: 0 (silent) or 1 (copy to stderr).
bool StderrWanted() {
  // Unset, or any value other than "1", means no copy to stderr.
  const char* value = std::getenv("QUELLMARK_TRACE");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The line traced in the inner scope reaches both captures, while "after inner" reaches only the
// outer one because the inner capture is gone. Lines are kept as given, embedded line breaks
// included.
TEST(TRACE_SUITE, CapturesSeeEveryLineWhileTheyLive) {
  TraceCapture outer;
  Trace("Config file is not exist.\n");
  std::vector<std::string> inner_lines;
  {
    TraceCapture inner;
    TraceF("Program First Run Flag:%d\nRead Size is: %d", 1, 99);
    inner_lines = inner.Lines();
  }
  Trace("after inner");
  EXPECT_EQ(inner_lines, std::vector<std::string>{"Program First Run Flag:1\nRead Size is: 99"});
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"Config file is not exist.\n",
                                                     "Program First Run Flag:1\nRead Size is: 99",
                                                     "after inner"}));
  EXPECT_TRUE(outer.Contains("Read Size is: 99"));
  EXPECT_FALSE(outer.Contains("Read Size is: 98"));
  outer.Clear();
  EXPECT_TRUE(outer.Lines().empty());
}

TEST(TRACE_SUITE, FormatsLongLinesWhole) {
  TraceCapture capture;
  // The formatted line is compared whole, so losing any of the 5000 characters fails the test.
  const std::string long_text(5000, 'x');
  TraceF("Error Code is: %d %s", 5, long_text.c_str());
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0], "Error Code is: 5 " + long_text);
}

TEST(TRACE_SUITE, LinesFromManyThreadsAllArrive) {
  TraceCapture capture;
  std::vector<std::thread> threads;
  // 4 threads of 200 lines each must give exactly 800 captured lines.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) TraceF("thread %d line %d", t, i);
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(capture.Lines().size(), 800u);
  EXPECT_TRUE(capture.Contains("thread 3 line 199"));
}

TEST(TRACE_SUITE, GoesToStderrOnlyWhenAsked) {
  testing::internal::CaptureStderr();
  Trace("Data num:1 BYTE -1790 BYTE\n Struct size:1790 BYTE");
  Trace("no line break");
  std::string err = testing::internal::GetCapturedStderr();
  // On stderr each line is followed by a line break, even when its text does not end in one.
  if (StderrWanted()) {
    EXPECT_EQ(err, "Data num:1 BYTE -1790 BYTE\n Struct size:1790 BYTE\nno line break\n");
  } else {
    EXPECT_EQ(err, "");
  }
}

}  // namespace
}  // namespace qm
