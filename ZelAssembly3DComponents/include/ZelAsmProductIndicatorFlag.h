// The text flag that points to an occurrence of the assembly structure (an
// object answering ZelIPLMNavOccurrence): it shows the occurrence's alias and
// icon, anchors itself at the centre of the bounding sphere of the
// occurrence's 3D representation in model coordinates, and, while the mouse
// is over it, pre-highlights the occurrence's path (root first down to it).
//
//   auto* flag = new ZelAsmProductIndicatorFlag(command, "Flag");
//   if (SUCCEEDED(flag->SetPointedOccurrence(occurrence)))  // alias and icon shown
//     flag->UpdatePosition();                               // anchored, when visible
//
// The flag neither listens to the model nor follows it: the caller refreshes
// the content (UpdateContentFromInternalOccurrence) and the position
// (UpdatePosition) when it knows they changed. The connection point is
// always (100, 100) from the anchor, in flag space.
//
// A missing alias, icon or representation is reported and leaves what was
// there: the text and icon stay, a product without a 3D representation is
// anchored at its absolute origin. A flattened own placement (no inverse) is
// reported and the absolute placement is used alone.
//
// Lifetime: the flag holds one reference on the pointed occurrence.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelAsmTextIndicatorFlag.h"

class Zel4x4Matrix;

class ExportedByZelAssembly3DComponents ZelAsmProductIndicatorFlag : public ZelAsmTextIndicatorFlag {
  ZelDeclareClass(ZelAsmProductIndicatorFlag);

 public:
  ZelAsmProductIndicatorFlag(ZelCommand* father, const ZelString& name);

  // Forgets the occurrence pointed before in every case. Null: S_OK, nothing
  // pointed. An object that is no occurrence: E_INVALIDARG, nothing pointed.
  // Otherwise points to it and updates the content (not the position): S_OK.
  HRESULT SetPointedOccurrence(ZelBaseUnknown* occurrence);
  // Null, or the occurrence with one reference for the caller.
  void GetPointedOccurrence(ZelBaseUnknown*& occurrence);
  unsigned char IsPointingAnOccurrence() const;

  // The occurrence's alias as text and its icon; nothing without an occurrence.
  virtual void UpdateContentFromInternalOccurrence();
  // Anchors the flag on the occurrence and attaches the line to the frame;
  // nothing without an occurrence or while the flag is hidden.
  void UpdatePosition();

 protected:
  ~ZelAsmProductIndicatorFlag() override;
  void GetPathElementForPreHighlight(ZelPathElement*& element) override;

 private:
  static void _ComputeVisibleBoundingSphereCenter(ZelBaseUnknown* occurrence, ZelMathPointf& center);
  static void _ComputeAbsMatrixPosition(ZelBaseUnknown* occurrence, Zel4x4Matrix& matrix);
  static void _ComputeLocalMatrixPosition(ZelBaseUnknown* occurrence, Zel4x4Matrix& matrix);

  ZelOmxSR<ZelBaseUnknown> _occurrence;  // holds one reference; always an occurrence
};
