// The script actions on text contents (the content widget of a text flag):
// make one over the view, set its text, crop state and max length, click its
// buttons, read it back. Their entries are in the action table
// (ZelSandboxActions.cpp).
#pragma once

#include <string>
#include <vector>

class ZelSandboxRunner;
struct ZelSandboxAction;
struct ZelSandboxCheckState;

void ZelSandboxRunContent(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxDeclareContent(ZelSandboxCheckState& state, const std::vector<std::string>& args);
void ZelSandboxRunContentText(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunContentCrop(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunContentMax(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunContentClick(ZelSandboxRunner& runner, const ZelSandboxAction& action);
void ZelSandboxRunContentRead(ZelSandboxRunner& runner, const ZelSandboxAction& action);
