// Marks what the ZelAssemblyInterfaces module exports to its users.
#pragma once

#define ExportedByZelAssemblyInterfaces __attribute__((visibility("default")))
