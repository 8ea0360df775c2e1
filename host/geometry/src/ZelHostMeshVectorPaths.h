// The choice between the mesh kernels' vector loops and their plain ones,
// inside the host. A vector loop is taken when the processor has its
// instructions and it is allowed; both give the same bits, which is what the
// tests compare by turning the vector loops off.
#pragma once

// Where the 4-wide (and 8-wide) loops can be compiled: x86-64 with the GNU
// extensions, each such loop built for AVX2 alone and chosen when the program
// runs.
#if defined(__x86_64__) && defined(__GNUC__)
#define ZEL_MESH_AVX2 1
#else
#define ZEL_MESH_AVX2 0
#endif

// Allows (the default) or forbids the vector loops; forbidden, every kernel
// runs its plain loop.
void ZelMeshAllowVectorPaths(bool allowed);

// True when the 4-wide loops run: allowed, and the processor has AVX2.
bool ZelMeshUsesVectorPaths();
