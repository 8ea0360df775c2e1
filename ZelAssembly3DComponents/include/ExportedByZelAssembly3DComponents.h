// Marks what the ZelAssembly3DComponents module exports to its users.
#pragma once

#define ExportedByZelAssembly3DComponents __attribute__((visibility("default")))
