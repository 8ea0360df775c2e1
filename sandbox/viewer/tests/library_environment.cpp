/*
 * Passes three library names to a host testing macro and defines no test.
 */
#include "ZelHostTesting.h"

ZEL_TEST_LOADS_LIBRARY("ZelAssemblyUIBase", {"ZelAssembly3DComponents", "ZelAssemblyLevelSelector"});
