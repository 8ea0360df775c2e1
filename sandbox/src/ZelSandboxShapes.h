// Bodies of the sandbox's shapes that the host's builders do not make.
#pragma once

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

// A closed cylinder: its bottom disc centred on base, its top on base + axis
// (the axis's length is the height), segments sides (at least 3), the
// vertices on the true circles. Outward triangles; a solid.
ZelHostMesh ZelSandboxMakeCylinder(const ZelMathPoint& base, const ZelMathVector& axis, double radius, int segments);
