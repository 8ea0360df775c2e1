#include "ZelSandboxRunner.h"

#include <cstdio>

#include "ZelAsmFlagLayout.h"
#include "ZelHostCommands.h"
#include "ZelHostCommandsDrivers.h"
#include "ZelHostSystemDrivers.h"
#include "ZelHostToolkit.h"
#include "ZelSandboxActions.h"
#include "ZelSandboxAgentCommand.h"
#include "ZelSandboxBalloon.h"
#include "ZelSandboxCommand.h"
#include "ZelSandboxEditorWatch.h"
#include "ZelSandboxLevels.h"
#include "ZelSandboxScript.h"
#include "ZelSandboxTranscript.h"

ZelSandboxBalloons::ZelSandboxBalloons(ZelSandboxTranscript& transcript) : _transcript(transcript) {}

ZelSandboxBalloons::~ZelSandboxBalloons() { CloseAll(); }

ZelSandboxBalloon* ZelSandboxBalloons::Find(const std::string& name) const {
  for (const ZelOmxSR<ZelSandboxBalloon>& b : _open)
    if (b->GetName() == name) return b.Get();
  return nullptr;
}

ZelSandboxBalloon* ZelSandboxBalloons::Open(const std::string& name) {
  _open.emplace_back(new ZelSandboxBalloon(name, _transcript));
  return _open.back().Get();
}

void ZelSandboxBalloons::Close(const std::string& name) {
  for (auto it = _open.begin(); it != _open.end(); ++it) {
    if ((*it)->GetName() != name) continue;
    ZelOmxSR<ZelSandboxBalloon> balloon = std::move(*it);
    _open.erase(it);
    balloon->Close();
    return;  // released here
  }
}

void ZelSandboxBalloons::CloseAll() {
  while (!_open.empty()) Close(_open.back()->GetName());
}

std::vector<ZelSandboxBalloon*> ZelSandboxBalloons::All() const {
  std::vector<ZelSandboxBalloon*> all;
  all.reserve(_open.size());
  for (const ZelOmxSR<ZelSandboxBalloon>& b : _open) all.push_back(b.Get());
  return all;
}

ZelSandboxRunner::ZelSandboxRunner(ZelSandboxWorld& w, ZelSandboxTranscript& t, std::string out)
    : world(w),
      transcript(t),
      outFolder(std::move(out)),
      balloons(t),
      _reportsSeen(ZelHostAbendLog::Entries().size()),
      _editorWatch(new ZelSandboxEditorWatch(t)) {
  // The engine's journal of the command comes into the transcript before any
  // other line, so that each stands where it happened.
  transcript.SetPending([this] {
    if (command) command->Flush();
  });
}

ZelSandboxRunner::~ZelSandboxRunner() {
  // The flags' layout goes with the run (and gives the flags their own places back).
  ZelAsmFlagLayout::Reset();
  levels.reset();
  // The run is over: nothing more is written.
  transcript.SetPending(nullptr);
  _editorWatch->Close();
  command.reset();
  agents.reset();
  balloons.CloseAll();
  widgets.placed.clear();
  widgets.listeners.clear();
  ZelHostApplication::ProcessPendingWork();
}

bool ZelSandboxRunner::Play(const ZelSandboxScript& script) {
  for (const ZelSandboxAction& action : script.actions)
    if (!PlayOne(action)) return false;
  return true;
}

bool ZelSandboxRunner::PlayOne(const ZelSandboxAction& action) {
  transcript.SetScriptLine(action.line, action.text);
  action.kind->run(*this, action);
  ZelHostApplication::ProcessPendingWork();
  transcript.Flush();
  CollectReports();
  return !transcript.Differs();
}

void ZelSandboxRunner::Miss(const std::string& reason) { transcript.Add("miss", reason); }

void ZelSandboxRunner::Result(const ZelSandboxAction& action, HRESULT result) {
  // S_FALSE counts as worth a line too, since only S_OK is silent.
  if (result != S_OK) transcript.Add("result", action.text + " " + ZelSandboxResultName(result));
}

// An assertion report is logged as "AssertionFailed: <check>", "File: <path>",
// "Line: <n>", "Function: <name>" and the calling frames. The frames change
// from build to build, so the transcript keeps the place, the function (its
// name as the compiler gave it at the report) and what was checked, when the
// report names it.
void ZelSandboxRunner::CollectReports() {
  const std::vector<std::string>& entries = ZelHostAbendLog::Entries();
  for (std::size_t i = _reportsSeen; i < entries.size(); ++i)
    transcript.Add("report", ZelSandboxReportText(entries[i]));
  _reportsSeen = entries.size();
}

std::string ZelSandboxReportText(const std::string& entry) {
  auto field = [&entry](const std::string& key) {
    const std::size_t at = entry.rfind(key, 0) == 0 ? 0 : entry.find("\n" + key);
    if (at == std::string::npos) return std::string();
    const std::size_t start = entry.find(key, at) + key.size();
    return entry.substr(start, entry.find('\n', start) - start);
  };
  const std::string file = field("File: "), line = field("Line: ");
  if (file.empty()) return entry.substr(0, entry.find('\n'));
  std::string text = file + ":" + line;
  const std::string function = field("Function: "), check = field("AssertionFailed: ");
  if (!function.empty()) text += " in " + function;
  if (!check.empty()) {
    text += " \"AssertionFailed: ";
    for (char c : check) {
      if (c == '"' || c == '\\') text += '\\';
      text += c;
    }
    text += '"';
  }
  return text;
}

std::string ZelSandboxResultName(HRESULT result) {
  switch (result) {
    case S_OK:
      return "S_OK";
    case S_FALSE:
      return "S_FALSE";
    case E_INVALIDARG:
      return "E_INVALIDARG";
    case E_FAIL:
      return "E_FAIL";
    default: {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(result));
      return buffer;
    }
  }
}
