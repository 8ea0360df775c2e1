// Selection group of the host: the editor of the open layout, its two sets of
// objects, the current selection (CSO) and the pre-selection (PSO), and its 3D
// compass.
//
//   ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();   // no reference added
//   if (editor) {
//     ZelCSO* cso = editor->GetCSO();                           // no reference added
//     cso->Empty(1);
//     cso->AddElement(path, 1);                                 // the set holds path
//     ZelI3DCompass* compass = ZelOmxQI<ZelI3DCompass>(editor->GetCompass(0));  // ours to release
//   }
//
// Ownership.
//   - Each open layout has one editor, which the layout holds: it is made with
//     the layout and goes with it. The editor holds its CSO, its PSO and its
//     compass (one reference each) and releases them when it goes.
//   - GetCurrentEditor, GetCSO, GetPSO and GetCompass add no reference: what
//     they give is valid while the layout stays open and keeps its editor.
//     Whoever keeps one of them longer holds a reference of its own (a
//     handle, or the reference that ZelOmxQI gives).
//   - A set holds one reference on each of its elements, released when the
//     element leaves the set (RemoveElement, Empty) or the set goes. An
//     element never holds the set it is in.
//   - The compass holds its event publisher (one reference); GetPublisher adds
//     none: the publisher lives as long as the compass.
//
// Sets. A set holds each element once. A path element is the same element as
// another path element with the same elements in the same order (the objects
// attached to the paths, such as pick records, are not compared), so that a
// path built anew for each pick or each mouse entry finds the one in the set;
// any other object is the same element as itself only, seen through its
// extensions and adapters. Adding an element that is there already, removing
// one that is not there and emptying an empty set change nothing: no
// reference is taken or released and nothing is published.
//
// Change notification. A set that changes, when the call's notify flag is not
// 0, publishes CHANGED() once the change is complete: synchronously, with
// the set as sender and no notification object (subscribers read the set).
// The dispatch keeps the set alive (ZelHostCommands.h), and the set touches
// nothing of its own once it has published, so a subscriber may change the set
// again (the set publishes anew, inside the first dispatch) or close the
// editor; the set then goes when the dispatch returns.
//
// Compass. The compass answers ZelI3DCompass. It publishes the events of two
// interactions of the user, each a triple: the first when the interaction
// begins, the second at each step of the drag, the third when it ends.
//   - manipulation: the user drags the compass to move what it is attached to
//     (the view, or the objects it is placed on);
//   - move: the user drags the compass itself to place it elsewhere.
// The events are published on the compass's publisher, synchronously, with the
// publisher as sender and no notification object. Only one interaction runs
// at a time; the drivers of ZelHostSelectionDrivers.h play the user.
//
// Threading: the user-interface thread only; nothing is locked.
#pragma once

#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

// ---------------------------------------------------------------- sets of objects

// What the CSO and the PSO have in common: a set of counted objects that
// publishes its changes.
class ZelSO : public ZelEventSubscriber {
  ZelDeclareClass(ZelSO);

 public:
  ZelSO();

  // Adds element (the set takes one reference). S_OK when added; S_FALSE,
  // nothing changed, when the same element is there already; E_INVALIDARG for
  // null. notify 0: the change is not published.
  HRESULT AddElement(ZelBaseUnknown* element, int notify);
  // Removes the element that is the same as element (the set releases its
  // reference). S_OK when removed; S_FALSE, nothing changed, when it is not
  // there; E_INVALIDARG for null.
  HRESULT RemoveElement(ZelBaseUnknown* element, int notify);
  // Removes every element, releasing each; an empty set stays as it is.
  void Empty(int notify);

  // The content, in the order the elements were added.
  int GetSize() const { return static_cast<int>(_elements.size()); }
  // 0-based; null out of range. No reference added: valid while the set holds it.
  ZelBaseUnknown* GetElement(int index) const;
  // Whether the same element as element is in the set.
  bool Contains(ZelBaseUnknown* element) const;

  // The event a change publishes ("ZelSOCHANGEDEvt").
  static ZelCallbackEvent CHANGED();

 protected:
  ~ZelSO() override;

 private:
  // Position of the same element as element, or -1.
  int Find(ZelBaseUnknown* element) const;
  // Last step of a change: nothing of the set is touched after it.
  void Publish(int notify);

  std::vector<ZelBaseUnknown_var> _elements;  // each holds one reference
};

// The current set of objects: what the user selected. Its class name is
// "ZelCSO", under which libraries declare extensions of it.
class ZelCSO : public ZelSO {
  ZelDeclareClass(ZelCSO);

 public:
  ZelCSO();

 protected:
  ~ZelCSO() override;
};

// The pre-selected set of objects: what is pre-highlighted in the viewer, such
// as the object a label points to while the mouse is over the label.
class ZelPSO : public ZelSO {
  ZelDeclareClass(ZelPSO);

 public:
  ZelPSO();

 protected:
  ~ZelPSO() override;
};

// ---------------------------------------------------------------- compass

extern const IID IID_ZelI3DCompass;

class ZelI3DCompass : public ZelBaseUnknown {
  ZelDeclareInterface(ZelI3DCompass);

 public:
  // The object on which the compass publishes its events (subscribe with
  // AddCallback on it). No reference added; never null.
  virtual ZelEventSubscriber* GetPublisher() = 0;
  // Manipulation: begins ("Zel3DCompassBEGIN_MANIPULATEEvt"), each step of
  // the drag ("Zel3DCompassMANIPULATEEvt"), ends ("Zel3DCompassEND_MANIPULATEEvt").
  virtual ZelCallbackEvent GetBeginManipulateEventName() = 0;
  virtual ZelCallbackEvent GetManipulateEventName() = 0;
  virtual ZelCallbackEvent GetEndManipulateEventName() = 0;
  // Move of the compass itself: begins, each step, ends ("Zel3DCompassBEGIN_MOVEEvt",
  // "Zel3DCompassMOVEEvt", "Zel3DCompassEND_MOVEEvt").
  virtual ZelCallbackEvent GetBeginMoveEventName() = 0;
  virtual ZelCallbackEvent GetMoveEventName() = 0;
  virtual ZelCallbackEvent GetEndMoveEventName() = 0;
};
ZelDeclareHandler(, ZelI3DCompass);

// ---------------------------------------------------------------- editor

// The editor of a layout: what the user works on in it, with its sets of
// objects and its compass. See the ownership rules above.
class ZelFrmEditor : public ZelBaseUnknown {
  ZelDeclareClass(ZelFrmEditor);

 public:
  // The editor of the current layout, or null (no layout, or its editor was
  // closed). No reference added.
  static ZelFrmEditor* GetCurrentEditor();

  // Never null. No reference added.
  ZelCSO* GetCSO() const { return _cso.Get(); }
  ZelPSO* GetPSO() const { return _pso.Get(); }
  // The compass of the editor's 3D viewer for index 0 (ask it for
  // ZelI3DCompass); null for any other index. No reference added.
  ZelBaseUnknown* GetCompass(int index) const;

 protected:
  ~ZelFrmEditor() override;

 private:
  friend class ZelHostEditor;
  ZelFrmEditor();
  // Gives the current layout this editor (null: none), releasing the one it
  // had; nothing without a current layout.
  static void SetEditorOfCurrentLayout(ZelFrmEditor* editor);

  ZelOmxSR<ZelCSO> _cso;              // holds one reference
  ZelOmxSR<ZelPSO> _pso;              // holds one reference
  ZelOmxSR<ZelBaseUnknown> _compass;  // holds one reference
};
