// Derived data of a body: the first pass, the kept measure and boxes, and the
// closest point through the index of blocks.
#include "ZelHostMeshDerivedData.h"

#include <cstring>

const ZelMeshCellCheck& ZelMeshDerivedData::Renew(const ZelHostMesh& mesh) {
  if (const ZelMeshCellCheck* kept = _cells.Peek(mesh)) return *kept;
  _boxes.clear();
  _queries = 0;
  _hint = -1;
  _index = ZelMeshBVH();
  _runs = ZelMeshVertexRuns();
  _cells.Set(mesh, ZelMeshCheckAndMeasure(mesh, _measure, &_runs));
  return *_cells.Peek(mesh);
}

const ZelMeshCellCheck& ZelMeshDerivedData::GetCheck(const ZelHostMesh& mesh) { return Renew(mesh); }

int ZelMeshDerivedData::Volume(const ZelHostMesh& mesh, double& volume, ZelMathPoint& centroid) {
  const ZelMeshCellCheck& check = Renew(mesh);
  if (!check.valid || mesh.dimension != ZelMeshSolid) return ZelMeshVolume(mesh, nullptr, volume, centroid, &check);
  if (_measure.result == ZelMeshSucceeded) {
    volume = _measure.value;
    centroid = _measure.centroid;
  }
  return _measure.result;
}

int ZelMeshDerivedData::Area(const ZelHostMesh& mesh, double& area, ZelMathPoint& centroid) {
  const ZelMeshCellCheck& check = Renew(mesh);
  if (!check.valid || mesh.dimension != ZelMeshSurface) return ZelMeshArea(mesh, nullptr, area, centroid, &check);
  if (_measure.result == ZelMeshSucceeded) {
    area = _measure.value;
    centroid = _measure.centroid;
  }
  return _measure.result;
}

int ZelMeshDerivedData::EdgeLength(const ZelHostMesh& mesh, double& length, ZelMathPoint& first, ZelMathPoint& last,
                                   ZelMathPoint& centroid) {
  // Edges are few beside triangles: measured each time, with the check.
  return ZelMeshEdgeLength(mesh, nullptr, length, first, last, centroid, &Renew(mesh));
}

void ZelMeshDerivedData::AddToBox(const ZelHostMesh& mesh, const Zel4x4Matrix* m, ZelMathBox& box) {
  const ZelMeshCellCheck& check = Renew(mesh);
  PlacedBox key{m != nullptr, {}, ZelMathBox()};
  if (m)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) key.m[i][j] = m->GetCoef(i, j);
  for (const PlacedBox& kept : _boxes)
    // The same placement bit for bit, as it was given: a key, not a value.
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
    if (kept.placed == key.placed && std::memcmp(kept.m, key.m, sizeof key.m) == 0) {
      box.AddBox(kept.box);
      return;
    }
  // The kernel adds its box of the body to the box it is given.
  ZelMeshAddToBox(mesh, m, key.box, &check, _runs.IsMadeFor(mesh) ? nullptr : &_runs);
  if (_boxes.size() == kPlacements) _boxes.erase(_boxes.begin());
  _boxes.push_back(key);
  box.AddBox(key.box);
}

bool ZelMeshDerivedData::ClosestPoint(const ZelHostMesh& mesh, const Zel4x4Matrix* m, const ZelMathPoint& q,
                                      ZelMathPoint& closest, double& distance) {
  const ZelMeshCellCheck& check = Renew(mesh);
  // The first query searches from the nearest vertex, unless a ray cast
  // made the index; the index pays from the second on.
  const bool made = _index.IsBuiltFor(mesh);
  if ((++_queries == 1 && !made) || !check.valid)
    return ZelMeshClosestPoint(mesh, m, q, closest, distance, &check, &_runs);
  MakeIndex(mesh, check);
  _index.BuildFrames();
  return ZelMeshClosestPointIndexed(mesh, m, q, _index.GetBlocks(), _hint, closest, distance, &check);
}

void ZelMeshDerivedData::MakeIndex(const ZelHostMesh& mesh, const ZelMeshCellCheck& check) {
  if (!_index.IsBuiltFor(mesh)) _index.Build(mesh, &check);
}

const ZelMeshBVH& ZelMeshDerivedData::GetPickIndex(const ZelHostMesh& mesh) {
  MakeIndex(mesh, Renew(mesh));
  return _index;
}

std::size_t ZelMeshDerivedData::GetByteCount() const {
  return _index.GetByteCount() + _runs.GetByteCount() + _boxes.capacity() * sizeof(PlacedBox);
}
