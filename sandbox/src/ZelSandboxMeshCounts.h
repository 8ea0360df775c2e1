// Checks of the counts a mesh file declares in its header against what the
// file holds, made before the mesh importer sees it: that importer sizes its
// arrays by the declared counts and then trusts them, so a short file with a
// large count makes it allocate gigabytes, spin for minutes, or abort on its
// own assertion when it finds fewer elements than it made room for.
#pragma once

#include <string>

// An OFF file (text): the vertex and face counts of its header against the
// lines that follow it. False with the reason in error when they do not fit.
bool ZelSandboxCheckOffCounts(const std::string& text, std::string& error);

// A PLY file (text or binary): every element instance its header declares,
// with its properties and list lengths, must be in the body. False with the
// reason in error when the body ends first.
bool ZelSandboxCheckPlyCounts(const std::string& text, std::string& error);
