// Polyhedral operators of the host: the body of a representation, its
// measures (volume, area, edge length, each with its centroid) and the
// projection of a point onto the shown geometry under a representation.
//
// A body is the polyhedral data that one representation carries, in the frame
// of that representation's contents (its own matrix not applied); it shares
// the data with the representation instead of copying it. Bodies are counted:
// whoever gets one releases it.
//
//   ZelPolyBodyRepAdapter adapter;
//   ZelPolyBody* body = nullptr;
//   ZelPolyBodyDiagnosis* diagnosis = nullptr;
//   adapter.Run(rep, body, diagnosis, ZelPolyBodyRepAdapter::AllCells);
//   ... measure body ...
//   if (body) body->Release();
//   delete diagnosis;
//
// A measure that fails returns a failure code and leaves its outputs as they
// were. All results are in the body's frame.
//
// Threading: user-interface thread only.
#pragma once

#include <memory>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"
#include "ZelHostObjectModel.h"

class ZelRep;
class ZelMeshDerivedData;

// What a body is made of.
class ZelPolyBodyAttributes {
 public:
  explicit ZelPolyBodyAttributes(int dimension) : _dimension(dimension) {}
  // True when the body's domain has this dimension: 3 a closed solid, 2 a
  // surface, 1 a wire, 0 points.
  bool HasDimension(unsigned int dimension) const {
    return _dimension >= 0 && static_cast<unsigned int>(_dimension) == dimension;
  }

 private:
  int _dimension;
};

class ZelPolyBody : public ZelBaseUnknown {
  ZelDeclareClass(ZelPolyBody);

 public:
  // A body over mesh (shared, not copied); null: an empty body. cells: a
  // check of mesh's cells kept by whoever holds mesh (copied; null: none),
  // which the measures use for as long as it fits the mesh.
  explicit ZelPolyBody(std::shared_ptr<const ZelHostMesh> mesh, const ZelMeshCellCheckCache* cells = nullptr);
  // A body over mesh that shares what the queries of mesh keep (null: none).
  ZelPolyBody(std::shared_ptr<const ZelHostMesh> mesh, std::shared_ptr<ZelMeshDerivedData> data);

  // Null for a body with nothing in it (no vertex at all).
  const ZelPolyBodyAttributes* GetAttributes() const { return _hasAttributes ? &_attributes : nullptr; }
  // The polyhedral data, or null for an empty body.
  const ZelHostMesh* GetMesh() const { return _mesh.get(); }
  // The check of the mesh's cells if one was handed over and still fits the
  // mesh, else null (nothing is worked out).
  const ZelMeshCellCheck* GetCellCheck() const;
  // What the queries of the mesh keep, if handed over (and still of the
  // mesh as it is now), else null.
  ZelMeshDerivedData* GetDerivedData() const;

 protected:
  ~ZelPolyBody() override;

 private:
  std::shared_ptr<const ZelHostMesh> _mesh;
  ZelMeshCellCheckCache _cells;
  std::shared_ptr<ZelMeshDerivedData> _data;
  ZelPolyBodyAttributes _attributes;
  bool _hasAttributes;
};

// Why a body was or was not made. Owned by whoever gets it (delete it).
class ZelPolyBodyDiagnosis {
 public:
  ZelPolyBodyDiagnosis(HRESULT result, const char* message) : _result(result), _message(message) {}
  HRESULT GetResult() const { return _result; }
  const ZelString& GetMessage() const { return _message; }

 private:
  HRESULT _result;
  ZelString _message;
};

// Makes the body of one representation: its own polyhedral data, without its
// children's.
class ZelPolyBodyRepAdapter {
 public:
  // The cells a body takes from the representation: triangles, edges and
  // isolated vertices. Only all of them together are offered.
  static constexpr int AllCells = 7;

  ZelPolyBodyRepAdapter() = default;

  // On S_OK, body holds a new body (one reference for the caller; empty when
  // the representation carries no data) and diagnosis a new diagnosis. A
  // representation whose data names vertices that do not exist gives no body
  // (E_FAIL) and a diagnosis that says so; an unknown mode gives no body
  // (E_INVALIDARG) and a diagnosis; a null representation gives neither
  // (E_INVALIDARG). body and diagnosis are overwritten: pass them empty.
  HRESULT Run(ZelRep* rep, ZelPolyBody*& body, ZelPolyBodyDiagnosis*& diagnosis, int mode);
};

// Volume and centroid of a closed solid.
class ZelPolyBodyVolume {
 public:
  // orientation 0: the volume enclosed, whichever way the faces turn;
  // orientation 1: signed, negative for faces turned inwards.
  explicit ZelPolyBodyVolume(int orientation) : _orientation(orientation) {}

  // E_FAIL (outputs untouched) for a null or empty body, a body without
  // triangles, and one that encloses no volume above the tolerance's length
  // cubed.
  HRESULT ComputeBodyVolumeAndInertia(ZelPolyBody* body, ZelMathPoint& centroid, double& volume,
                                      const ZelMathTolerance& tolerance) const;

 private:
  int _orientation;
};

// Total area of the triangles and their area-weighted centroid.
class ZelPolyBodyArea {
 public:
  // E_FAIL (outputs untouched) for a null or empty body, a body without
  // triangles, and one whose triangles have no area.
  static HRESULT ComputeBodyArea(ZelPolyBody* body, ZelMathPoint& centroid, double& area);
};

// Total length of the edges: the first edge's start, the last edge's end and
// the length-weighted centroid of the edges.
class ZelPolyBodyLength {
 public:
  // E_FAIL (outputs untouched) for a null or empty body, a body without
  // edges, and one whose edges have no length.
  static HRESULT ComputeEdgesLength(ZelPolyBody* body, double& length, ZelMathPoint& first, ZelMathPoint& last,
                                    ZelMathPoint& centroid);
};

// The closest points of a point projection, nearest first: one per shown body
// that has triangles or edges.
//
//   for (int more = set->Begin(); more; more = set->Next()) set->GetPoint(p);
class ZelRepIntersectionSet {
 public:
  struct Intersection {
    ZelMathPoint point;
    double distance;
  };
  explicit ZelRepIntersectionSet(std::vector<Intersection> intersections);

  int GetCount() const { return static_cast<int>(_intersections.size()); }
  // Moves to the nearest intersection; 0 when there is none.
  int Begin();
  // Moves to the next one; 0 past the last.
  int Next();
  // The point and the distance of the current intersection; E_FAIL (outputs
  // untouched) when there is none.
  HRESULT GetPoint(ZelMathPoint& point) const;
  HRESULT GetDistance(double& distance) const;

 private:
  std::vector<Intersection> _intersections;
  std::size_t _current = 0;
  bool _started = false;
};

// Projects points onto the shown triangles and edges under a representation,
// in the frame in which the representation lies: its own matrix and the
// matrices of everything under it applied.
class ZelRepPointProjectionOperImpl {
 public:
  explicit ZelRepPointProjectionOperImpl(ZelRep* rep);  // holds a reference while it lives
  ZelRepPointProjectionOperImpl(const ZelRepPointProjectionOperImpl&) = delete;
  ZelRepPointProjectionOperImpl& operator=(const ZelRepPointProjectionOperImpl&) = delete;
  ~ZelRepPointProjectionOperImpl();

  // intersections receives a new set (the caller deletes it), empty when there
  // is no geometry to project onto; S_OK. Without a representation: no set,
  // E_INVALIDARG.
  HRESULT ProjectPoint(const ZelMathPoint& point, ZelRepIntersectionSet*& intersections);

 private:
  ZelOmxSR<ZelRep> _rep;
};
