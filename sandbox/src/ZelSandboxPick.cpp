/*
 * Turns a pixel into a picked path and, separately, that path into a caption. The caption reads
 * the stored path through objectIndex, so the path must not be trimmed or changed between the two
 * calls.
 */
#include "ZelSandboxPick.h"

#include "ZelHostScene.h"
#include "ZelHostSceneObjects.h"
#include "ZelSandboxTranscript.h"
#include "ZelSandboxWorld.h"

ZelSandboxPickResult ZelSandboxPick(ZelSandboxWorld& world, double x, double y, ZelSandboxPickDepth depth) {
  ZelSandboxPickResult result;
  // Part depth falls into the last branch: it is picked as Element, then trimmed below.
  result.path.Reset(world.Scene().Pick(x, y,
                                       depth == ZelSandboxPickDepth::Face   ? ZelHostScene::ToPrimitive
                                       : depth == ZelSandboxPickDepth::Edge ? ZelHostScene::ToEdge
                                                                            : ZelHostScene::ToElement));
  ZelPathElement* path = result.path.Get();
  if (!path) return result;
  // The scene's path reads part (or occurrence), representation, element: a
  // pick of the part stops above the representation.
  if (depth == ZelSandboxPickDepth::Part)
    for (int i = 0; i < 2; ++i) path->RemoveLeafElement();
  // There is no break, so the deepest object of kind Part wins: index 2 in Root, Sub, Bolt.1,
  // Bolt.1.Rep, Head.
  for (int i = 0; i < path->GetSize(); ++i) {
    auto* object = ZelSysDynamicCast(ZelHostSceneObject, (*path)[i]);
    if (object && object->GetKind() == ZelHostSceneObject::Part) {
      result.object = object->GetName();
      result.objectIndex = i;
    }
  }
  result.hit = true;
  ZelOmxSR<ZelBaseUnknown> record(path->SearchObject("ZelGraphicElementIntersection"));
  // Without a record, point keeps its default although hit is true.
  if (auto* pick = ZelSysDynamicCast(ZelGraphicElementIntersection, record.Get())) result.point = pick->GetPoint();
  return result;
}

std::string ZelSandboxPickCaption(const ZelSandboxPickResult& pick) {
  ZelPathElement* path = pick.path.Get();
  if (!pick.hit || !path || pick.objectIndex < 0) return std::string();
  std::string caption = ZelSandboxElementText((*path)[pick.objectIndex]);
  // With index 2, a path of three elements ends on the part and gets no slash.
  if (pick.objectIndex + 1 < path->GetSize()) {
    caption += '/';
    caption += ZelSandboxElementText(path->FindLeaf());
  }
  return caption;
}
