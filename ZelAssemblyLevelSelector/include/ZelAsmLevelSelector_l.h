// The library's level selector: the host's live level selection command
// taught which levels a picked path has, that its widget's preselection and
// selection are the library's own events, that every balloon is forbidden
// while its widget is active, and that the widget goes as soon as the user
// starts moving the 3D compass.
//
//   ZelOmxSR<ZelAsmLevelSelector_l> selector(new ZelAsmLevelSelector_l);   // ours
//   selector->AddLevelType("ZelIPLMNavOccurrence");
//   subscriber->AddCallback(selector.Get(), ZelAsmLevelSelector_l::ASM_LEVEL_SELECTOR_LEVEL_SELECTION(),
//                           &Cls::OnSelect, nullptr);
//   ...                                  // the user picks, hovers and clicks a level
//
// Events, each dispatched on the selector's own callback manager,
// synchronously, so listeners are valued before the widget's call returns:
//   ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION  the preselection notification, sender the selector
//   ASM_LEVEL_SELECTOR_LEVEL_SELECTION     the selection notification, sender the selector
//   ASM_LEVEL_SELECTOR_ACTIVATED           no notification, no sender: the widget is active
//   ASM_LEVEL_SELECTOR_DEACTIVATED         no notification, no sender: it is no longer
// The two notifications belong to the selector for its life and carry the last
// level and path (a listener that keeps the path takes its own reference).
//
// Balloons. The activation forbids every balloon through the balloon manager;
// the deactivation allows them again, and so does the destruction of a
// selector whose widget is still active. A selector allows balloons only when
// it forbade them itself: one that was never active, or whose activation
// found no manager, leaves them as they are when it is deactivated or goes.
// The manager keeps no count of who forbade them, so with two active
// selectors the first deactivated shows them again while the other's widget
// is still active. The activation, the deactivation and the destruction each
// look the manager up and report an assertion when there is none.
//
// Compass. When the user begins to manipulate or to move the compass of the
// editor the selector was made in, the widget is destroyed and, when it was
// active, the selector is deactivated (balloons allowed, DEACTIVATED
// published). The selector watches the compass's publisher weakly.
//
// Levels. ParsePickPathElementRGB cuts the picked path into levels, the
// nearest the leaf first: without level types every element is a level (the
// whole path, then without its leaf, down to the root alone); with types, a
// level is each element that answers one of them, its path cut just below
// it. The filter, when its object still lives and a method is set, drops the
// levels it answers 0 for; the filter set when a build begins is the one it
// runs to its end (one changed meanwhile applies from the next build). Each
// level is shown by its leaf element:
//   - text: its alias, else the catalog "ZelAsmLevelSelector_l"'s
//     "GeometricElement" or "GeometricPrimitive" for geometry, else its class
//     name;
//   - icon: the image of its icon name, else that of the default icon name of
//     its geometry, which for anything but geometry is the empty name (the
//     image of a file ".png", if a folder holds one). A name is the image's
//     path below the image folders, a backslash before each sub-folder
//     ("sub\\Icon"), tried as given and then below the folder "large"; the
//     host's lookup refuses a name that would reach outside the folders
//     (".." or '/' in it, an empty segment, a control character);
//   - colour: its characteristic colour when all three components lie in
//     0..255, else the default of a representation (10, 250, 50), of an
//     occurrence (140, 250, 250) or of anything else (250, 250, 10).
//
// Ownership: each level path and each non-null icon handed to the host in
// the lists holds one reference that the host takes over; the paths the
// filter drops are released here. The selector holds its two notifications and the editor's compass
// (one reference each); the filter object is held weakly, and for the length
// of a build. Dispatches and builds keep the selector alive, so a listener or
// a filter may release the last reference.
//
// Threading: user-interface thread only.
#pragma once

#include "ExportedByZelAssemblyLevelSelector.h"
#include "ZelAsmClassQuestions.h"
#include "ZelHostLiveLevelSelection.h"
#include "ZelHostSelection.h"
#include "ZelIAsmLevelSelector.h"

class ZelAsmLevelSelectorPreselectionNotification;
class ZelAsmLevelSelectorSelectionNotification;

class ExportedByZelAssemblyLevelSelector ZelAsmLevelSelector_l : public ZelLiveLevelSelectionCmd {
  ZelDeclareClass(ZelAsmLevelSelector_l);

 public:
  using FilterMethod = ZelIAsmLevelSelector::FilterMethod;

  // Default settings (see ResetSettings); watches the current editor's
  // compass (an assertion is reported without an editor).
  ZelAsmLevelSelector_l();

  // The names of the interfaces whose elements are levels, in order.
  void AddLevelType(const char* interfaceName);
  void RemoveAllLevelTypes();
  const ZelListValZelString& GetLevelTypes() const { return _levelTypes; }
  // Keeps object weakly (null: none) and method, also when object is null.
  void SetFilter(ZelBaseUnknown* object, FilterMethod method);
  FilterMethod GetFilterMethod() const { return _filterMethod; }
  // The filter object with one reference for the caller, or null.
  ZelBaseUnknown* GetFilterObject() const { return _filterObject.GetComponent(); }
  // Passed on to the host command only when it changes.
  void SetModifierTriggeringState(unsigned char state);
  unsigned char GetModifierTriggeringState() const { return _modifierTriggeringState; }
  // No types, no filter, modifier triggering 1; the host's afterward level
  // modification, long modifier press and mouse wheel activation set to 1, in
  // this order; the buffered path removed.
  void ResetSettings();
  // 1 between the widget's activation and its deactivation (OnActivation,
  // OnDeactivation), else 0.
  int IsActive() const { return _active ? 1 : 0; }

  ZelAsmDeclareEvent(ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION);
  ZelAsmDeclareEvent(ASM_LEVEL_SELECTOR_LEVEL_SELECTION);
  ZelAsmDeclareEvent(ASM_LEVEL_SELECTOR_ACTIVATED);
  ZelAsmDeclareEvent(ASM_LEVEL_SELECTOR_DEACTIVATED);

  void ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths, ZelListValZelUnicodeString& texts,
                               ZelRawCollPV& icons, ZelListValInt& colours) override;
  void OnWidgetSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                         ZelCallback callback) override;
  void OnLevelPreselection(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                           ZelCallback callback) override;
  void OnActivation() override;
  void OnDeactivation() override;

 protected:
  ~ZelAsmLevelSelector_l() override;

 private:
  // The first event of a compass interaction: the widget goes.
  void _OnCompassInteractionBegins(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                   ZelSubscriberData data, ZelCallback callback);
  // The other compass events: nothing.
  void _OnCompassInteraction(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                             ZelSubscriberData data, ZelCallback callback);
  // Forbids (0) the balloons through the manager or, when this selector
  // forbade them, allows them (1); reports when there is no manager.
  void _EnableBalloons(unsigned char enable);
  void _Publish(ZelCallbackEvent event, ZelNotification* notification, void* sender);
  // What the host widget's notification of class Widget tells (its current
  // level and path), put into published with its two setters and published
  // as event(); nothing for a notification of another kind or none, and a
  // report without published.
  template <class Widget, class Published>
  void _PassOnLevel(ZelNotification* notification, Published* published, void (Published::*setPath)(ZelPathElement*),
                    void (Published::*setLevel)(int), const char* (*event)());

  unsigned char _modifierTriggeringState = 0;  // the reset of the construction makes it 1
  FilterMethod _filterMethod = nullptr;
  ZelBaseUnknown_WR _filterObject;
  ZelListValZelString _levelTypes;
  ZelOmxSR<ZelAsmLevelSelectorPreselectionNotification> _preselection;  // one reference
  ZelOmxSR<ZelAsmLevelSelectorSelectionNotification> _selection;        // one reference
  ZelOmxSR<ZelI3DCompass> _compass;                                     // one reference
  ZelBaseUnknown_WR _compassPublisher;                                  // weakly: it goes with its editor's compass
  ZelCallback _compassCallbacks[6] = {};
  bool _active = false;           // between OnActivation and OnDeactivation
  bool _forbadeBalloons = false;  // this selector's activation forbade them
};
