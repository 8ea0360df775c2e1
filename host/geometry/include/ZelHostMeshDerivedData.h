// What the queries of one body keep from call to call, so that a body asked
// the same questions again (its measures, its box through a placement, the
// closest point to a query moving a little) is not read whole each time.
//
// Everything here is derived from the body as it is now and gives, to the
// last bit, what the kernels of ZelHostMesh.h give without it:
//   - the check of its cells and the measure of its own dimension, made
//     together on first use;
//   - its box through each of the last few placements asked for, and with
//     the first of them the boxes of runs of its vertices, from which the
//     first closest point query starts;
//   - the boxes of its blocks of triangles and the tree over them, built on
//     the second closest point query (the first searches from the nearest
//     vertex: a single query on a fresh body never pays for the index), and
//     the triangle of the last answer, where the next query starts.
// A body whose arrays change length or place is found out and everything is
// worked out again; whoever rewrites cells in place, with the same lengths,
// sets the body again (its representation then makes a new one of these).
// The data takes a few bytes per triangle (GetByteCount), far below the
// body's own size.
//
// Threading: nothing is locked; one thread at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"
#include "ZelHostMeshBVH.h"
#include "ZelHostMeshCellBlocks.h"
#include "ZelHostMeshVertexRuns.h"

class ZelMeshDerivedData {
 public:
  // The check of mesh's cells, worked out (with the rest of the first pass)
  // unless kept.
  const ZelMeshCellCheck& GetCheck(const ZelHostMesh& mesh);
  // The check kept for mesh as it is now, or null: nothing is worked out.
  const ZelMeshCellCheck* PeekCheck(const ZelHostMesh& mesh) const { return _cells.Peek(mesh); }

  // ZelMeshVolume, ZelMeshArea and ZelMeshEdgeLength in the body's frame.
  int Volume(const ZelHostMesh& mesh, double& volume, ZelMathPoint& centroid);
  int Area(const ZelHostMesh& mesh, double& area, ZelMathPoint& centroid);
  int EdgeLength(const ZelHostMesh& mesh, double& length, ZelMathPoint& first, ZelMathPoint& last,
                 ZelMathPoint& centroid);
  // ZelMeshAddToBox.
  void AddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box);
  // ZelMeshClosestPoint.
  bool ClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q, ZelMathPoint& closest,
                    double& distance);

  // The index that ray casts use, built unless kept (its closest point
  // queries use it from then on).
  const ZelMeshBVH& GetPickIndex(const ZelHostMesh& mesh);

  bool HasTree() const { return _index.GetBlocks().HasTree(); }
  // The index of blocks the closest point queries use (built or not).
  const ZelMeshCellBlocks& GetBlocks() const { return _index.GetBlocks(); }
  // Bytes held besides the object itself.
  std::size_t GetByteCount() const;

 private:
  // The first pass, unless its results still fit mesh.
  const ZelMeshCellCheck& Renew(const ZelHostMesh& mesh);
  // Makes the index for mesh unless made (check: its cells').
  void MakeIndex(const ZelHostMesh& mesh, const ZelMeshCellCheck& check);

  struct PlacedBox {
    bool placed;     // through a matrix
    double m[4][4];  // its coefficients
    ZelMathBox box;
  };
  static constexpr std::size_t kPlacements = 4;

  ZelMeshCellCheckCache _cells;
  ZelMeshMeasure _measure;
  ZelMeshBVH _index;              // the blocks and their tree, made when first needed
  ZelMeshVertexRuns _runs;        // made with the first box, for the first closest point
  std::vector<PlacedBox> _boxes;  // the latest last
  int _queries = 0;
  int _hint = -1;
};
