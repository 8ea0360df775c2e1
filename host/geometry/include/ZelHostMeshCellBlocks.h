// Boxes of runs of consecutive triangles of one body, and a tree over them,
// so that the closest point to a query, and the nearest triangle a ray meets,
// look at the few triangles near them. One index serves both queries.
//
// The boxes are made in a pass of their own and the tree over them from them
// alone. A single closest point query on a fresh body searches from its
// nearest vertex instead, which needs no index (ZelHostMeshDerivedData.h
// builds it on the second query, or on the first ray cast).
// Tessellations list their triangles face by face and strip by strip, so a
// run of consecutive triangles is a small patch; a body listed in random
// order gets large boxes, which cost time, never a different answer.
//
// Each block, and each inner node of the tree, also has a frame turned along
// its normal (see Frame): seen from a source far away, a box stands tilted
// across a patch of a curved surface and lets through many nodes that the
// frame keeps out.
//
// Every answer is the one of the plain search over all cells: the nearest
// (squared distance as the exact test computes it), the first in cell order
// among equals; boxes and bounds only skip cells that lie farther than the
// best found by far more than any rounding. A ray cast gives what
// ZelMeshCastRay gives (ZelHostMeshBVH.h): the tests that skip a node are the
// kernel's own box test, on boxes that hold the triangle's box.
//
// Threading: a built index is read-only; Build, BuildTree and BuildFrames
// are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

struct ZelMeshRayHit;

class ZelMeshCellBlocks {
 public:
  static constexpr int kBlockSize = 8;  // triangles per block

  // Box of one block, in single precision widened outwards. On an axis on
  // which none of its corners is a number it spans nothing (low +inf, high
  // -inf); bounds beyond the range of a float are infinite.
  struct Box {
    float low[3], high[3];
    // Whether it spans something on every axis. A block whose box does not
    // has a corner that is not a number in each of its triangles: none of
    // them is ever an answer, and the searches pass the block over.
    bool Spans() const { return low[0] <= high[0] && low[1] <= high[1] && low[2] <= high[2]; }
  };
  // Frame of one block: three axes, the first along its first triangle's
  // normal, and how far its corners lie from its box's centre along each.
  // Seen from afar, a patch of a curved surface lies in a thin slab of its
  // normal where its box stands tilted across it: the frame bounds the
  // distance to its triangles much more closely. Infinite extents (nothing
  // bounded) for a block whose first triangle has no normal.
  struct Frame {
    float axis[3][3];
    float extent[3];
  };

  // The boxes of the blocks of kBlockSize triangles of mesh, in order (the
  // last may hold fewer), over cells known to be in range. A box with a
  // corner that is not finite, or too large to square, makes the index
  // unusable: such a body is searched plainly. A body with edges is indexed
  // for rays only (its edges are searched plainly for the closest point).
  void Build(const ZelHostMesh& mesh);

  // Whether closest point queries may use the index: every corner finite and
  // small enough to square, and the body has no edges.
  bool IsUsable() const { return _usable && !_edges; }
  // Whether ray casts may use it: the boxes made and the tree over them.
  bool CanCastRays() const { return _usable && _tree; }
  bool HasTree() const { return _tree; }
  // The tree over the block boxes (halves of the blocks ordered along a
  // space-filling curve through their centres; blocks whose box has no finite
  // centre all share the curve's last place). Once.
  void BuildTree();
  // The frames of the tree's inner nodes, from those of the blocks: closest
  // point searches weigh nodes by them too (a ray cast needs none, so a
  // first pick does not pay for them). Once; nothing without a tree.
  void BuildFrames();
  bool HasFrames() const { return _tree && _nodeFrames.size() == _nodes.size(); }

  // The closest point of the body's triangles to q (the body's frame): the
  // point and its squared distance; false without a usable index. hint: a
  // triangle to start from (the answer to a query nearby), updated to the
  // answer; out of range: none. visited, when given, is increased by the
  // nodes of the tree (and blocks, without one) whose bound was weighed.
  bool ClosestPoint(const ZelHostMesh& mesh, const ZelMathPoint& q, int& hint, ZelMathPoint& point,
                    double& squareDistance, std::size_t* visited = nullptr) const;

  // ZelMeshCastRay (ZelHostMeshBVH.h) over the tree, for a body whose cells
  // are all in range; false, hit untouched, without a tree (CanCastRays).
  bool CastRay(const ZelHostMesh& mesh, const ZelMathPoint& origin, const ZelMathVector& direction, ZelMeshRayHit& hit,
               double tMax) const;

  std::size_t GetBlockCount() const { return _boxes.size(); }
  // Inner nodes of the tree and blocks (its leaves).
  std::size_t GetNodeCount() const { return _nodes.size() + (_tree ? _boxes.size() : 0); }
  // Bytes held (capacity of the arrays).
  std::size_t GetByteCount() const;

 private:
  // An inner node of the tree: its box and its two children, each either an
  // inner node (its index, >= 0) or a block (~its place in _boxes, < 0). Its
  // frame, once made, is _nodeFrames at the same index.
  struct Node {
    Box box;
    int child[2];
  };
  // The child over the count blocks from _boxes[first], and those below it.
  // codes: each block's place on the curve, in _boxes' order.
  int BuildNode(const std::vector<std::uint64_t>& codes, int first, int count);
  void AddBlock(const double (&low)[3], const double (&high)[3]);
  // The frame of the block just added: frame with its axes set (turned) or
  // left unbounded, and the span of the block's corners along the first axis.
  void AddFrame(Frame frame, bool turned, double lowAlong, double highAlong);
  // The frame of inner node index, from its children's.
  void SetNodeFrame(int index);
  // The first triangle of the block whose box is _boxes[place].
  std::size_t FirstTriangle(int place) const {
    return static_cast<std::size_t>(_tree ? _blockOf[place] : place) * kBlockSize;
  }
  const Box& BoxOf(int child) const { return child < 0 ? _boxes[~child] : _nodes[child].box; }
  const Frame& FrameOf(int child) const { return child < 0 ? _frames[~child] : _nodeFrames[child]; }
  // Asks for the bounds of child to be read ahead.
  void Fetch(int child) const {
    __builtin_prefetch(&BoxOf(child));
    if (child < 0 || !_nodeFrames.empty()) __builtin_prefetch(&FrameOf(child));
  }

  // In the order of the triangles until the tree is made, then in the
  // tree's (the curve's) order, _blockOf telling which block each is.
  std::vector<Box> _boxes;
  std::vector<Frame> _frames;      // one per box
  std::vector<int> _blockOf;       // with the tree: the block of each box
  std::vector<Node> _nodes;        // the root first, when there is more than one block
  std::vector<Frame> _nodeFrames;  // one per node, once made (else none)
  int _root = 0;                   // a child, as in Node
  double _magnitude = 0.0;         // largest absolute coordinate of a corner
  std::size_t _triangles = 0;
  bool _usable = false;
  bool _edges = false;  // the body has edges
  bool _tree = false;   // BuildTree made the tree
  bool _finite = true;  // every corner added so far is finite and small enough
};
