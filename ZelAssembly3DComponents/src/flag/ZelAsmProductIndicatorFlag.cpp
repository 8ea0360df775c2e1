#include "ZelAsmProductIndicatorFlag.h"

#include "ZelAsmClassQuestions.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostMath.h"
#include "ZelHostPathElement.h"
#include "ZelHostProduct.h"
#include "ZelHostVisualization.h"

ZelAsmImplementClass(ZelAsmProductIndicatorFlag, TypeOfClass_Implementation, ZelAsmTextIndicatorFlag, "ZelNull")

namespace {

// The bag that shows object, through the accessor given; null after a report.
Zel3DBagRep* PlacementBag(ZelBaseUnknown* object, ZelRep* (ZelI3DGeoVisu::*give)()) {
  ZelI3DGeoVisu_var visu(object);
  ZelRep* rep = visu ? (visu.operator ZelI3DGeoVisu*()->*give)() : nullptr;
  if (ZelAsmNullPointer(rep)) return nullptr;
  auto* bag = ZelSysDynamicCast(Zel3DBagRep, rep);
  if (!bag) ZelAsmReportNullPointer(bag);
  return bag;
}

}  // namespace

ZelAsmProductIndicatorFlag::ZelAsmProductIndicatorFlag(ZelCommand* father, const ZelString& name)
    : ZelAsmTextIndicatorFlag(father, name) {}

ZelAsmProductIndicatorFlag::~ZelAsmProductIndicatorFlag() = default;

HRESULT ZelAsmProductIndicatorFlag::SetPointedOccurrence(ZelBaseUnknown* occurrence) {
  // The content's changes are announced to handlers that may release the flag.
  ZelKeepAlive self(this);
  // Held before the old one goes: pointing again to the occurrence already
  // pointed must not destroy it when the flag held its last reference.
  ZelIPLMNavOccurrence_var navigation(occurrence);
  _occurrence.Reset();
  if (!occurrence) return S_OK;
  if (!navigation) return E_INVALIDARG;
  _occurrence = ZelOmxRetain(occurrence);
  UpdateContentFromInternalOccurrence();
  return S_OK;
}

void ZelAsmProductIndicatorFlag::GetPointedOccurrence(ZelBaseUnknown*& occurrence) { occurrence = _occurrence.Share(); }

unsigned char ZelAsmProductIndicatorFlag::IsPointingAnOccurrence() const { return _occurrence ? 1 : 0; }

void ZelAsmProductIndicatorFlag::UpdateContentFromInternalOccurrence() {
  ZelBaseUnknown* occurrence = _occurrence.Get();
  if (!occurrence) return;
  // A handler of the new text may release the flag before the icon is set.
  ZelKeepAlive self(this);
  if (ZelIAlias_var alias{occurrence}) {
    ZelUnicodeString text;
    alias->GetAlias(text);
    SetText(text);
  } else {
    ZelAsmReportNullPointer(alias);
  }
  if (ZelIIcon_var icon{occurrence}) {
    ZelUnicodeString name;
    icon->GetIconName(name);
    SetIcon(name);
  } else {
    ZelAsmReportNullPointer(icon);
  }
}

void ZelAsmProductIndicatorFlag::UpdatePosition() {
  if (!_occurrence || !GetVisibleFlag()) return;
  // The frame may move from under the pointer, whose reports may release the
  // flag before the line is attached.
  ZelKeepAlive self(this);
  ZelMathPointf anchor(0, 0, 0);
  _ComputeVisibleBoundingSphereCenter(_occurrence.Get(), anchor);
  SetAnchorAndConnectionPoint(anchor, ZelMathPoint2Df(100, 100));
  ConnectToFrame();
}

void ZelAsmProductIndicatorFlag::GetPathElementForPreHighlight(ZelPathElement*& element) {
  element = nullptr;
  if (!_occurrence) return;
  ZelPLMOccurrenceWrapper wrapper{ZelIPLMNavOccurrence_var(_occurrence.Get())};
  element = wrapper.BuildPathElement();
}

void ZelAsmProductIndicatorFlag::_ComputeVisibleBoundingSphereCenter(ZelBaseUnknown* occurrence,
                                                                     ZelMathPointf& center) {
  if (ZelAsmNullPointer(occurrence)) return;
  // The sphere lies in the frame of the occurrence's father: the
  // occurrence's own matrix is applied to it.
  ZelMathPoint local;
  if (Zel3DBagRep* bag = PlacementBag(occurrence, &ZelI3DGeoVisu::BuildRep))
    local = bag->GetBoundingSphere().GetCenter();
  Zel4x4Matrix absolute, own;
  _ComputeAbsMatrixPosition(occurrence, absolute);
  _ComputeLocalMatrixPosition(occurrence, own);
  bool invertible = false;
  const Zel4x4Matrix back = own.Inverse(&invertible);
  if (!invertible) {
    // A flattened own placement has no inverse: the absolute one alone
    // still puts the anchor in the model rather than nowhere.
    ZelAsmReportNullPointer(invertible);
    center = ZelMathPointf(absolute * local);
    return;
  }
  center = ZelMathPointf((back * absolute) * local);
}

void ZelAsmProductIndicatorFlag::_ComputeAbsMatrixPosition(ZelBaseUnknown* occurrence, Zel4x4Matrix& matrix) {
  matrix = Zel4x4Matrix();
  if (ZelAsmNullPointer(occurrence)) return;
  // The handle releases only what the walk took: the fathers it was given,
  // never the caller's reference on the occurrence it starts from.
  ZelIPLMNavOccurrence_var visited(occurrence);
  if (!visited) ZelAsmReportNullPointer(visited);
  while (visited) {
    if (Zel3DBagRep* bag = PlacementBag(visited, &ZelI3DGeoVisu::GiveRep))
      if (const Zel4x4Matrix* placement = bag->GetMatrix()) matrix *= *placement;
    ZelIPLMNavOccurrence* given = nullptr;
    visited->GetFather(given);
    const ZelOmxSR<ZelIPLMNavOccurrence> father(given);  // the accessor's reference, for this step
    visited = static_cast<ZelBaseUnknown*>(father.Get());
  }
}

void ZelAsmProductIndicatorFlag::_ComputeLocalMatrixPosition(ZelBaseUnknown* occurrence, Zel4x4Matrix& matrix) {
  matrix = Zel4x4Matrix();
  ZelIPLMNavOccurrence_var navigation(occurrence);
  if (ZelAsmNullPointer(navigation)) return;
  if (Zel3DBagRep* bag = PlacementBag(occurrence, &ZelI3DGeoVisu::GiveRep))
    if (const Zel4x4Matrix* placement = bag->GetMatrix()) matrix = *placement;
}
