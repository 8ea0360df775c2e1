// Boxes of runs of consecutive vertices of one body, so that a closest point
// query finds its nearest vertex and weighs every cell without a number per
// vertex: a tessellation lists its vertices strip by strip, so a run is a
// small patch (a body listed in random order gets large boxes, which cost
// time, never a different answer).
//
// They are made in a read of the vertices that happens anyway: the box of
// the body through its placement (ZelMeshAddToBox) fills them on the side,
// and a closest point query that finds none makes its own.
//
//   ZelMeshVertexRuns runs;
//   ZelMeshAddToBox(mesh, &placement, box, &cells, &runs);
//   ZelMeshClosestPoint(mesh, &placement, q, closest, distance, &cells, &runs);
//
// Threading: read-only once made; Build and the box that fills it are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

class ZelMeshVertexRuns {
 public:
  static constexpr std::size_t kRunSize = 32;  // vertices per run

  // Box of one run, in the body's frame.
  struct Box {
    double low[3], high[3];
  };

  // The boxes of the runs of the vertices v[0, n).
  void Build(const ZelMathPoint* v, std::size_t n);
  // Makes room for the runs of n vertices, to be filled by Set.
  void Start(std::size_t n);
  // Box of run r, from its vertices' coordinates; nan: one of them is not a
  // number.
  void Set(std::size_t r, const Box& box, bool nan);
  // Box of run r from the vertices v (as many as Start was given).
  void SetFrom(std::size_t r, const ZelMathPoint* v);

  // Whether the runs are those of mesh's vertices (made for as many).
  bool IsMadeFor(const ZelHostMesh& mesh) const { return _made && _vertices == mesh.vertices.size(); }
  // Every coordinate a number no larger than 1e150 (so that every squared
  // distance between two of them or to a point as small is finite).
  bool IsFinite() const { return _finite; }
  std::size_t GetRunCount() const { return _boxes.size(); }
  const Box* GetBoxes() const { return _boxes.data(); }
  // The lowest and highest vertex index of each group of kRunSize
  // consecutive triangles: a query passes over a group none of whose corners
  // lies in the runs it weighs without reading the group's cells. Recorded by
  // the pass that checks the cells (ZelMeshCheckAndMeasure), for a body whose
  // cells are all in range.
  struct CellSpan {
    std::uint32_t low, high;
  };
  void SetCellSpans(std::vector<CellSpan> spans, std::size_t triangles);
  // The spans, one per group, when they were recorded for as many triangles
  // as mesh has; else null.
  const CellSpan* GetCellSpans(const ZelHostMesh& mesh) const {
    return _spansMade && _spanTriangles == mesh.triangles.size() ? _spans.data() : nullptr;
  }
  // Bytes held (capacity of the arrays).
  std::size_t GetByteCount() const { return _boxes.capacity() * sizeof(Box) + _spans.capacity() * sizeof(CellSpan); }

 private:
  std::vector<Box> _boxes;
  std::vector<CellSpan> _spans;
  std::size_t _spanTriangles = 0;
  bool _spansMade = false;
  std::size_t _vertices = 0;
  bool _made = false;
  bool _finite = true;
};
