// The library's assertion report: what every class calls when it meets an
// inner inconsistency (a missing interface, a null that must not be null, a
// lookup that must succeed). The caller goes on afterwards and returns what its
// contract says for that case (E_FAIL, null, or skips the element at hand).
// A check that reports and returns is one line that keeps the return in
// sight:
//
//   if (ZelAsmCheckFailed(!viewer)) return E_FAIL;
//
// ZelAsmCheckFailed(failure) reports when failure holds and gives it back, so
// it reads as the condition it guards; the report is the caller's own (its
// file, line and function), as with ZelAsmReportAssertion().
//
// What a report does is decided once per process, at the first report:
//   - a production process (no development stage, "ADL_ODT_IN" unset) ignores it;
//   - a development process logs the full message as an abend and returns;
//   - a test run ("ADL_ODT_IN" set) ends the process with a fatal error;
//   - "CP_NO_ABEND" silences every mode.
// The message is "AssertionFailed: ", "File: <path>", "Line: <line>", one line
// each, then, from the macros below, "Function: <name>" (the reporting
// function's own name, which the compiler gives at the call site, so that it
// stays the same from build to build where the frames do not), then one line
// per calling frame. A pointer check names the pointer that was null after
// "AssertionFailed: ":
//
//   ZelSYPEventFactory* pEventFactory = ZelVidWidget::GetEventFactory();
//   if (ZelAsmNullPointer(pEventFactory)) return nullptr;   // "AssertionFailed: pEventFactory"
//
// (ZelAsmReportNullPointer(pointer) is the same report on its own, where the
// caller does more than return.)
#pragma once

#include "ExportedByZelAssemblyUIBase.h"

// Reports that a check failed at line of the source file sourcePath.
ExportedByZelAssemblyUIBase void ReportAssertion(const char* sourcePath, int line);
// The same report for the failed check named check (null: unnamed).
ExportedByZelAssemblyUIBase void ReportAssertion(const char* sourcePath, int line, const char* check);
// The same report made in the function named function (null: not said).
ExportedByZelAssemblyUIBase void ReportAssertion(const char* sourcePath, int line, const char* check,
                                                 const char* function);

// The one way call sites report: with their own source path, line and
// function name.
#define ZelAsmReportAssertion() ReportAssertion(__FILE__, __LINE__, nullptr, __func__)
// A pointer that must not be null was null; the report carries its name.
#define ZelAsmReportNullPointer(pointer) ReportAssertion(__FILE__, __LINE__, #pointer, __func__)

// The failed check and the report in one: true (after the report) when
// failure holds. A macro, so that the report names the caller's file, line
// and function.
#define ZelAsmCheckFailed(failure) ((failure) ? (ZelAsmReportAssertion(), true) : false)
// True (after a report naming the pointer) when pointer is null.
#define ZelAsmNullPointer(pointer) (!(pointer) ? (ZelAsmReportNullPointer(pointer), true) : false)
