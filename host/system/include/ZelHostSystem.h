// The host's system facilities: record and replay, environment, development
// stage, fatal error, abend log and stack trace.
//
// Record and replay. A session of the host may run under a main record: it
// either replays a recording made by an earlier session, captures a new one,
// or both at once. A recording stores, among other things, integer software
// record levels per key, so that a library replayed under a recording can
// behave as the software level that made the recording did:
//
//   if (ZelRecord* record = ZelRecord::GetMain()) {
//     int level = kMyLevel;
//     if (record->IsReplay()) record->GetSoftwareRecordLevel("MyLib_RecordLevel", &level);
//     if (record->IsCapture()) record->SetSoftwareRecordLevel("MyLib_RecordLevel", kMyLevel);
//   }
//
// The main record belongs to the host: callers never delete it, and do not
// keep the pointer beyond the call that fetched it (the host may end the
// record between two commands).
//
// Stack trace. A ZelStackTrace takes the trace of the calling thread when it
// is constructed. Its frames are, from index 0: the host routine that captures
// the trace, the ZelStackTrace constructor, the function that constructed the
// ZelStackTrace, that function's caller, and so on. A report routine that
// builds a trace therefore skips frames 0 and 1 and its own frame 2.
//
// Everything here runs on the host's user-interface thread; nothing is locked.
#pragma once

// Marks a function whose own frame must show in a stack trace taken below it,
// whatever the optimisation level: it is neither inlined, cloned, nor does it
// leave through a tail call (on g++, where no attribute forbids tail calls,
// do not end the function with the call whose frame matters; keep some work
// after it).
#if defined(__clang__)
#define ZEL_HOST_STACK_FRAME __attribute__((noinline, disable_tail_calls))
#else
#define ZEL_HOST_STACK_FRAME __attribute__((noipa))
#endif

namespace ZelHostSystemState {
bool EndMainRecord();  // the host's own: ends the main record
}

// ---------------------------------------------------------------- record and replay
class ZelRecord {
 public:
  // The session's main record, or null when the session runs without one.
  // Not counted; owned by the host.
  static ZelRecord* GetMain();

  // Non-zero while the record replays a recording.
  int IsReplay() const;
  // Non-zero while the record captures a recording.
  int IsCapture() const;

  // Returns 0 and sets *level when the recording being replayed stores a
  // level under the key. Returns non-zero and leaves *level alone otherwise:
  // the key is not stored, the record does not replay, or an argument is null.
  int GetSoftwareRecordLevel(const char* key, int* level) const;
  // Stores the level under the key in the recording being captured, replacing
  // an earlier level of that key, and writes the recording to its file at
  // once, so that a process that dies later loses nothing. Returns 0 on
  // success; non-zero when the record does not capture, the key is null,
  // empty or holds '=', a carriage return or a line feed, or the file could
  // not be written (the level is kept and written again with the next level
  // or when the record ends).
  int SetSoftwareRecordLevel(const char* key, int level);

  ZelRecord(const ZelRecord&) = delete;
  ZelRecord& operator=(const ZelRecord&) = delete;

 private:
  friend class ZelHostRecord;
  friend bool ZelHostSystemState::EndMainRecord();
  struct Recordings;  // the replayed and the captured levels, and the capture file
  ZelRecord();
  ~ZelRecord();
  Recordings* _recordings;  // owned
};

// ---------------------------------------------------------------- environment
// The value of the process's environment variable, or null when it is not set
// (or the name is null or empty). The text belongs to the environment and
// stays valid until the variable is changed.
const char* ZelGetEnv(const char* name);

// ---------------------------------------------------------------- development stage
// Non-zero in a development process, 0 in a production process. The argument
// is not used.
int ZelDevelopmentStage(int);

// ---------------------------------------------------------------- fatal error
// Writes the message, each non-null one of t1, t2 and t3, and the source path
// and line to standard error, and ends the process at once with a non-zero
// status (ZelFatalErrorStatus). Null texts are skipped. Nothing
// after the call runs: no exit handler and no static destructor, since the
// state that led here cannot be trusted.
inline constexpr int ZelFatalErrorStatus = 70;
[[noreturn]] void ZelFatalError(const char* message, const char* t1, const char* t2, const char* t3,
                                const char* sourcePath, int line);

// ---------------------------------------------------------------- abend log
// Appends one entry, the message, to the process's abend log. A null message
// is ignored.
void ZelSysLogAbend(const char* message);

// ---------------------------------------------------------------- stack trace
class ZelBasicStackTrace {
 public:
  // Frames of a trace, at most; the outermost frames of a deeper stack are
  // left out.
  static constexpr int kMaxFrames = 128;

  // The number of frames.
  int GetDepth() const;
  // Writes the text of the frame at index to buffer, NUL-terminated and cut to
  // size - 1 characters, and returns the number of characters written (the
  // NUL not counted); -1 when the index is out of range, the buffer is null or
  // size is less than 1. The text is the demangled function name when it is
  // known, followed by the module and the offset in it in parentheses
  // ("Foo::Bar(int) (libfoo.so+0x1a2b)"); "libfoo.so+0x1a2b" when only the
  // module is known; the address otherwise.
  int Read(int index, char* buffer, int size) const;

 private:
  friend class ZelStackTrace;
  void* _frames[kMaxFrames] = {};  // return addresses, innermost first
  int _depth = 0;
};

class ZelStackTrace {
 public:
  // Takes the trace of the calling thread.
  ZelStackTrace();
  const ZelBasicStackTrace& GetTrace() const;

 private:
  ZelBasicStackTrace _trace;
};
