// Bodies read from mesh files (OBJ, STL, PLY, OFF, glTF, known by their
// extension and read by that format's importer only), every mesh of the file
// in one body, node placements applied, polygons split into triangles and
// shared corners joined.
#pragma once

#include <string>

#include "ZelHostMesh.h"

// Reads path into mesh as a body of the given dimension (ZelMeshSurface or
// ZelMeshSolid); false, mesh untouched and the reason in error, when the file
// cannot be read, is not of an accepted format, declares counts it does not
// hold, is not a mesh, holds no triangle or a vertex that is not finite.
bool ZelSandboxReadMeshFile(const std::string& path, int dimension, ZelHostMesh& mesh, std::string& error);
