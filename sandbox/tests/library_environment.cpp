/*
 * Expands one macro of the host's testing header at file scope.
 */
#include "ZelHostTesting.h"

ZEL_TEST_LOADS_LIBRARY();
