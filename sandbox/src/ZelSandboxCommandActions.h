// The script actions that play a state command, the editor's selection sets
// and its compass (their entries are in the table of ZelSandboxActions.cpp):
//
//   command start NAME | stop | read     the command of ZelSandboxCommand.h
//   press [X Y] [KEYS], move X Y, release, key CODE
//   cursor IMAGE [corner|centre]
//   cso add|remove OBJECT|pick, cso empty, cso read (pso the same)
//   compass begin manipulate|move, compass drag, compass end
//
// Each has a run function and, where the kinds of its arguments do not say
// everything, a check (ZelSandboxActionKind::check) and a declaration.
#pragma once

#include <string>
#include <vector>

class ZelSandboxRunner;
struct ZelSandboxAction;
struct ZelSandboxCheckState;
struct ZelSandboxPicture;

void ZelSandboxRunCommand(ZelSandboxRunner& r, const ZelSandboxAction& a);
void ZelSandboxDeclareCommand(ZelSandboxCheckState& s, const std::vector<std::string>& args);
bool ZelSandboxCheckCommand(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);

void ZelSandboxRunPress(ZelSandboxRunner& r, const ZelSandboxAction& a);
void ZelSandboxDeclarePress(ZelSandboxCheckState& s, const std::vector<std::string>& args);
bool ZelSandboxCheckPress(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
void ZelSandboxRunMove(ZelSandboxRunner& r, const ZelSandboxAction& a);
// "release" without a balloon: the mouse button.
void ZelSandboxRunMouseRelease(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckRelease(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
void ZelSandboxRunKey(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckKey(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
void ZelSandboxRunCursor(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckCursor(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);
// Move needs a command started, and nothing more.
bool ZelSandboxCheckCommandStarted(const ZelSandboxCheckState& s, const std::vector<std::string>& args,
                                   std::string& why);

void ZelSandboxRunCSO(ZelSandboxRunner& r, const ZelSandboxAction& a);
void ZelSandboxRunPSO(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckSet(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);

void ZelSandboxRunCompass(ZelSandboxRunner& r, const ZelSandboxAction& a);
bool ZelSandboxCheckCompass(const ZelSandboxCheckState& s, const std::vector<std::string>& args, std::string& why);

// What a picture shows of the editor and the command: the sets' marks and
// notes, the command's note and its cursor.
void ZelSandboxDescribeEditor(const ZelSandboxRunner& r, ZelSandboxPicture& picture);

// The key code of a "key" word: Enter, Escape, or a whole number written in
// decimal or in hexadecimal after 0x, from 0 to 0x7FFFFFFF; false for any other.
bool ZelSandboxParseKeyCode(const std::string& word, int& code);
