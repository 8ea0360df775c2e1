// Where a 3D label attaches to an element of the assembly, and which way it
// stands off.
//
// For a path element (a picked or chosen product, part or geometric element)
// the operator computes, from the representations that the visualization
// manager shows for it in the main 3D viewpoint of the current viewer:
//   - the anchor: a point in model coordinates on the element's visible
//     geometry, on the side that faces the centre of the view;
//   - the direction: a unit 2D vector in flag space, opposite to the screen
//     direction from the element's barycenter to the anchor, along which the
//     label is set off from the anchor.
//
//   ZelAsmAnchorOperator op;
//   path->InitToLeafElement();
//   if (SUCCEEDED(op.SetPathElement(path)) && SUCCEEDED(op.UpdateComputation())) {
//     ZelMathPointf anchor;
//     ZelMathDirection2Df direction;
//     op.GetAnchor(anchor);
//     op.GetDirection(direction);
//   }
//
// Ownership: the operator holds one reference on its path element (the caller
// keeps its own) and owns its stored anchor and direction. Between calls it
// keeps nothing else: representations, matrices and the viewer are looked up
// afresh by every computation.
//
// State: the anchor and direction are readable only once a computation has
// succeeded for the current path element. Setting a path element forgets that;
// a computation that fails leaves the state and the results as they were.
//
// Threading: user-interface thread only; the operator reads the host's
// current viewer and keeps no other shared state.
#pragma once

#include "ExportedByZelAssemblyUIBase.h"
#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"

class ZelPathElement;
class ZelPolyBody;
class ZelRep;
class ZelRepPath;

class ExportedByZelAssemblyUIBase ZelAsmAnchorOperator {
 public:
  // No path element, direction (1, 0), anchor (0, 0, 0), nothing computed.
  ZelAsmAnchorOperator();
  virtual ~ZelAsmAnchorOperator();
  ZelAsmAnchorOperator(const ZelAsmAnchorOperator&) = delete;
  ZelAsmAnchorOperator& operator=(const ZelAsmAnchorOperator&) = delete;

  // Holds element (one reference) instead of the element held so far and
  // forgets the last computation. E_INVALIDARG for null, nothing changed.
  HRESULT SetPathElement(ZelPathElement* element);
  // The held element (null when none) with one reference for the caller.
  // E_INVALIDARG when element is not null on entry.
  HRESULT GetPathElement(ZelPathElement*& element);
  // Computes the anchor and the direction of the held element. E_INVALIDARG
  // without an element; E_FAIL when the element shows nothing to compute
  // with (or there is no viewer to see it through), or when the results are
  // not finite numbers in single precision (coordinates too large to square,
  // about 1e150 and above, or to store), after a report; nothing is written
  // on failure.
  HRESULT UpdateComputation();
  // The last results; E_FAIL, output untouched, until a computation has
  // succeeded for the current element.
  HRESULT GetAnchor(ZelMathPointf& anchor);
  HRESULT GetDirection(ZelMathDirection2Df& direction);

 private:
  // The computation, one step each. All in double precision; only the two
  // results are narrowed.
  static HRESULT _ComputeAnchorAndDirectionFrom3DGeometry(ZelPathElement* element, ZelMathPointf& anchor,
                                                          ZelMathDirection2Df& direction);
  static void _PathElementToRepPath(ZelPathElement* element, ZelRepPath& path);
  static void _ComputeAbsMatrix(ZelRepPath& path, Zel4x4Matrix& abs);
  static void _GetMatrix(ZelRep* rep, Zel4x4Matrix& matrix);
  static void _MatrixToTransformation(const Zel4x4Matrix& matrix, ZelMathTransformation& transformation);
  static void _GetBarycenter(ZelRep* rep, ZelMathPoint& barycenter);
  static void _GetBarycenterAndCharacteristicVolume(ZelPolyBody* body, ZelMathPoint& barycenter, double& volume);
  static unsigned int _GetDomainDimension(ZelPolyBody* body);
  static void _ConvertLengthIntoCharacteristicArea(double length, double& area);
  static void _ConvertAreaIntoCharacteristicVolume(double area, double& volume);
  static void _ComputeBoundingBox(ZelRep* rep, ZelMathBox& box);
  static void _ComputeBoxDiagonalLength(const ZelMathBox& box, double& length);
  static void _GetCameraAxis(ZelMathAxis& axis);
  // The screen offset of vector, stretched to the viewer's width, from the
  // model point at (the model origin unless said otherwise).
  static void _ProjectVectorOnScreen(const ZelMathVector& vector, ZelMathVector2D& screen,
                                     const ZelMathPoint& at = ZelMathPoint());
  static void _ComputePixelFromModel(const ZelMathPoint& model, ZelMathPoint2D& pixel);
  static void _ScreenSpaceToFlagSpace(const ZelMathVector2D& screen, ZelMathVector2D& flag);

  ZelOmxSR<ZelPathElement> _pathElement;
  ZelMathDirection2Df* _direction;  // owned
  ZelMathPointf* _anchor;           // owned
  bool _computed = false;
};
