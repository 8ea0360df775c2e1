// Marks what the ZelAssemblyLevelSelector module exports to its users.
#pragma once

#define ExportedByZelAssemblyLevelSelector __attribute__((visibility("default")))
