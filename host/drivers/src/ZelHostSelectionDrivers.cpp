/*
 * Gives a driver program access to the current layout's editor: opening and closing it, reading
 * its selection sets as text, and moving its compass. The editor and compass are looked up again
 * on each call, so nothing is cached between calls. Without an editor the reads give an empty
 * string and the compass calls give false. A layout must be current before an editor can be
 * opened.
 */
#include "ZelHostSelectionDrivers.h"

#include "ZelHost3DCompass.h"
#include "ZelHostPathElement.h"
#include "ZelHostScene.h"
#include "ZelHostVisualization.h"

// ---------------------------------------------------------------- editor

ZelFrmEditor* ZelHostEditor::Open() {
  if (!ZelFrmLayout::GetCurrentLayout()) return nullptr;
  ZelOmxSR<ZelFrmEditor> editor(new ZelFrmEditor);
  ZelFrmEditor::SetEditorOfCurrentLayout(editor.Get());
  return ZelFrmEditor::GetCurrentEditor();
}

void ZelHostEditor::Close() { ZelFrmEditor::SetEditorOfCurrentLayout(nullptr); }

namespace {
std::string ObjectText(ZelBaseUnknown* object) {
  ZelBaseUnknown* impl = object->GetImpl();
  // A scene object is shown by its own name; an object of another kind falls back to its class
  // name.
  if (ZelHostSceneObject* named = ZelSysDynamicCast(ZelHostSceneObject, impl)) return named->GetName();
  return impl->IsA();
}
}  // namespace

std::string ZelHostEditor::ElementText(ZelBaseUnknown* element) {
  if (!element) return "";
  ZelPathElement* path = ZelSysDynamicCast(ZelPathElement, element->GetImpl());
  if (!path) return ObjectText(element);
  std::string text;
  // A path of Part then Box reads "Part/Box", and a path without elements reads as an empty
  // string.
  for (int i = 0; i < path->GetSize(); ++i) {
    if (i) text += '/';
    text += ObjectText((*path)[i]);
  }
  return text;
}

std::string ZelHostEditor::Read(const ZelSO* set) {
  // No set reads as "" but a set without elements reads as "{}", so the two can be told apart.
  if (!set) return "";
  std::string text = "{";
  for (int i = 0; i < set->GetSize(); ++i) {
    if (i) text += ", ";
    text += ElementText(set->GetElement(i));
  }
  return text + "}";
}

std::string ZelHostEditor::ReadCSO() {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  return editor ? Read(editor->GetCSO()) : "";
}

std::string ZelHostEditor::ReadPSO() {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  return editor ? Read(editor->GetPSO()) : "";
}

// ---------------------------------------------------------------- compass

namespace {
// Calls act on the current editor's compass, held for the call; false without one.
template <class Act>
bool OnCompass(Act act) {
  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  auto* compass = editor ? dynamic_cast<Zel3DCompass*>(editor->GetCompass(0)) : nullptr;
  if (!compass) return false;
  ZelBaseUnknown_var held(compass);
  return act(*compass);
}
}  // namespace

bool ZelHostCompass::Begin(Interaction interaction) {
  return OnCompass([interaction](Zel3DCompass& compass) {
    // A value other than Manipulation or Move is passed on as None.
    return compass.Begin(interaction == Manipulation ? Zel3DCompass::Manipulation
                         : interaction == Move       ? Zel3DCompass::Move
                                                     : Zel3DCompass::None);
  });
}

bool ZelHostCompass::Drag() {
  return OnCompass([](Zel3DCompass& compass) { return compass.Step(); });
}

bool ZelHostCompass::End() {
  return OnCompass([](Zel3DCompass& compass) { return compass.End(); });
}

bool ZelHostCompass::IsInteracting() {
  // False also covers the case where there is no editor or compass.
  return OnCompass([](Zel3DCompass& compass) { return compass.GetInteraction() != Zel3DCompass::None; });
}
