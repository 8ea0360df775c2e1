// Marks what the ZelAssemblyUIBase module exports to its users.
#pragma once

#define ExportedByZelAssemblyUIBase __attribute__((visibility("default")))
