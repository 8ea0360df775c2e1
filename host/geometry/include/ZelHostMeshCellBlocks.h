// Boxes of runs of consecutive triangles of one body, and a tree over them,
// so that the closest point to a query looks at the few triangles near it.
//
// The boxes are made in a pass of their own and the tree over them from them
// alone, both when a body is asked a second time: a single query on a fresh
// body searches from its nearest vertex instead, which needs no index.
// Tessellations list their triangles face by face and strip by strip, so a
// run of consecutive triangles is a small patch; a body listed in random
// order gets large boxes, which cost time, never a different answer.
//
// Each block also has a frame turned along its normal (see Frame).
//
// Every answer is the one of the plain search over all cells: the nearest
// (squared distance as the exact test computes it), the first in cell order
// among equals; boxes and bounds only skip cells that lie farther than the
// best found by far more than any rounding.
//
// Threading: a built index is read-only; Build and BuildTree are not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZelHostMath.h"
#include "ZelHostMesh.h"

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
  // unusable: such a body is searched plainly, and so is a body with edges.
  void Build(const ZelHostMesh& mesh);

  // Whether queries may use the index: every corner finite and small enough
  // to square, and the body has no edges (edges are searched plainly).
  bool IsUsable() const { return _usable; }
  bool HasTree() const { return !_nodes.empty(); }
  // The tree over the block boxes (halves of the blocks ordered along a
  // space-filling curve through their centres; blocks whose box has no finite
  // centre all share the curve's last place).
  void BuildTree();

  // The closest point of the body's triangles to q (the body's frame): the
  // point and its squared distance; false without a usable index. hint: a
  // triangle to start from (the answer to a query nearby), updated to the
  // answer; out of range: none.
  bool ClosestPoint(const ZelHostMesh& mesh, const ZelMathPoint& q, int& hint, ZelMathPoint& point,
                    double& squareDistance) const;

  std::size_t GetBlockCount() const { return _boxes.size(); }
  // Bytes held (capacity of the arrays).
  std::size_t GetByteCount() const;

 private:
  // A node of the tree: an inner node's second child is at first (its first
  // child follows it); a leaf (count 1) holds the block _order[first].
  struct Node {
    Box box;
    int first, count;
  };
  // The node over the count blocks from _order[first], and those below it.
  // codes: each block's place on the curve, in _order's order.
  int BuildNode(const std::vector<std::uint64_t>& codes, int first, int count);
  void AddBlock(const double (&low)[3], const double (&high)[3]);
  // The frame of the block just added: frame with its axes set (turned) or
  // left unbounded, and the span of the block's corners along the first axis.
  void AddFrame(Frame frame, bool turned, double lowAlong, double highAlong);

  std::vector<Box> _boxes;
  std::vector<Frame> _frames;  // one per box
  std::vector<Node> _nodes;
  std::vector<int> _order;
  double _magnitude = 0.0;  // largest absolute coordinate of a corner
  std::size_t _triangles = 0;
  bool _usable = false;
  bool _finite = true;  // every corner added so far is finite and small enough
};
