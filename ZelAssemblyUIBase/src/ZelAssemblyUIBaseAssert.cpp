#include "ZelAssemblyUIBaseAssert.h"

#include "ZelHostStrings.h"
#include "ZelHostSystem.h"

namespace {
// Process-wide: computed at the first report and kept.
bool g_computed = false;
bool g_developmentStage = false;
bool g_testRun = false;
bool g_noAbend = false;

// The trace's own frames (its capture routine and constructor) and this
// report's frame come first; the callers follow.
constexpr int kReportFrames = 3;
constexpr int kFrameTextSize = 1024;

// Whether a report does anything in this process; the mode is computed at
// the first report.
bool Reporting() {
  if (!g_computed) {
    g_developmentStage = ZelDevelopmentStage(0) != 0;
    g_testRun = ZelGetEnv("ADL_ODT_IN") != nullptr;
    g_noAbend = ZelGetEnv("CP_NO_ABEND") != nullptr;
    g_computed = true;
  }
  return (g_developmentStage || g_testRun) && !g_noAbend;
}

// Builds the message from the trace taken by the report itself, then ends
// the process (test run) or logs it.
void Deliver(const char* check, const char* sourcePath, int line, const char* function,
             const ZelBasicStackTrace& trace) {
  const char* path = sourcePath ? sourcePath : "";
  ZelUnicodeString message("AssertionFailed: ");
  if (check) message.Append(check);
  message.Append("\n");
  message.Append("File: ");
  message.Append(path);
  message.Append("\n");
  message.Append("Line: ");
  message.Append(ZelUnicodeString::BuildFromNum(line, "%d"));
  message.Append("\n");
  if (function) {
    message.Append("Function: ");
    message.Append(function);
    message.Append("\n");
  }

  for (int i = kReportFrames; i < trace.GetDepth(); ++i) {
    char frame[kFrameTextSize];
    if (trace.Read(i, frame, kFrameTextSize) < 0) continue;
    message.Append(frame);
    message.Append("\n");
  }

  if (g_testRun) ZelFatalError(message.ConvertToChar(), nullptr, nullptr, nullptr, path, line);
  ZelSysLogAbend(message.ConvertToChar());
}
}  // namespace

// Each report takes the trace in its own frame, so that its callers follow it.
ZEL_HOST_STACK_FRAME void ReportAssertion(const char* sourcePath, int line) {
  if (!Reporting()) return;
  ZelStackTrace stack;
  Deliver(nullptr, sourcePath, line, nullptr, stack.GetTrace());
}

ZEL_HOST_STACK_FRAME void ReportAssertion(const char* sourcePath, int line, const char* check) {
  if (!Reporting()) return;
  ZelStackTrace stack;
  Deliver(check, sourcePath, line, nullptr, stack.GetTrace());
}

ZEL_HOST_STACK_FRAME void ReportAssertion(const char* sourcePath, int line, const char* check, const char* function) {
  if (!Reporting()) return;
  ZelStackTrace stack;
  Deliver(check, sourcePath, line, function, stack.GetTrace());
}
