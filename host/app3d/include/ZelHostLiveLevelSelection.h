// Live level selection: after a pick in the 3D view, a small widget of the
// host lists the levels of the picked path (root product, sub-assembly, part,
// representation, geometry), one entry each with a text, an icon and a
// colour; the user moves the mouse over the entries (a preselection) and
// clicks one (a selection).
//
// ZelLiveLevelSelectionCmd is the command behind the widget. Applications
// derive from it to decide which levels a path has (ParsePickPathElementRGB)
// and to hear the widget (the On... methods); the command itself watches the
// current editor's CSO, keeps the path of the last pick (the buffered path),
// builds its widget for it and activates it:
//
//   class MySelector : public ZelLiveLevelSelectionCmd {
//     void ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths, ZelListValZelUnicodeString& texts,
//                                  ZelRawCollPV& icons, ZelListValInt& colours) override;
//     void OnActivation() override;   // the widget is shown
//   };
//   cso->AddElement(pickedPath, 1);   // the widget is built and active when this returns
//
// The road of a pick, all synchronous, inside the CSO's change dispatch:
//   1. the CSO publishes its change: OnCSONotification;
//   2. UpdateBufferedPathAfterCSOUpdate keeps the CSO's last path element as
//      the buffered path when it is a new one (another object than the CSO's
//      last path at the change before); then, if the modifier triggering
//      state is 1, the widget is
//      triggered (with 0 it waits for the activation modifier, played by the
//      drivers);
//   3. a widget that is active is deactivated (OnDeactivation) and destroyed;
//   4. BuildWidget asks ParsePickPathElementRGB for the levels and makes the
//      widget; when it has at least one entry it is activated: OnActivation.
// An empty CSO, or one whose last path element was there at the change
// before, changes nothing.
//
// A pick made while a trigger or a build is under way (from a filter of
// ParsePickPathElementRGB, or from a handler of OnActivation or
// OnDeactivation) is buffered at once, but its trigger waits for the one
// under way to end and then runs, for the buffered path of then; a widget
// built meanwhile for the older path is destroyed without being activated.
// So OnActivation and OnDeactivation alternate, the active widget is always
// the one GetWidget gives, and it shows the last pick. BuildWidget holds the
// path it parses for the whole parse.
//
// The widget publishes the mouse over an entry (PRESELECTION) and a click on
// one (SELECTION), each with a notification that carries the entry's path
// (GetCurrentPath) and its level (GetCurrentLevel): the entries are levels 1,
// 2, ... in the order ParsePickPathElementRGB gave them. The command hears
// them in OnLevelPreselection and OnWidgetSelection (callback methods, with
// the widget as sender); after a selection has been heard the selected path
// becomes the buffered path and the widget is deactivated (OnDeactivation).
// DestroyWidget removes the widget at once, without deactivating it: a
// command that relies on the deactivation's effects does them itself.
//
// Pre-highlight. While the mouse is over an entry, the command puts that
// entry's path into the current editor's preselected-object set, as a flag
// does for what it points to, so that the view shows what a click would
// select; it takes the path out again when the mouse leaves the entry (or
// goes onto another one), when the widget is deactivated or destroyed, and
// when the command goes. It hears the preselection after OnLevelPreselection,
// so that what the widget publishes comes first. Only the path it added is
// taken out: the same path put there by someone else (an object equal but
// not the same) is left alone.
//
// Settings. Each setter and RemoveBufferedPath is written to the command's
// journal, one line per call, whether or not the value changes
// ("SetModifierTriggeringState 1", "RemoveBufferedPath"; the drivers read
// it). Only the modifier triggering state changes what this stand-in does;
// the afterward level modification, long modifier press and mouse wheel
// activation states are kept and read back (this widget has no wheel or
// long press). Every state starts at 1.
//
// Ownership.
//   - The command holds its widget (one reference) and the buffered path
//     (one reference); GetWidget and GetBufferedPath add none.
//   - The widget holds each entry's path and icon (one reference each).
//   - A widget notification holds its path (one reference) for its life;
//     GetCurrentPath adds none.
//   - The command watches the CSO weakly: an editor closed before the
//     command leaves it watching nothing.
//   - The path it pre-highlights is held by the PSO (the set's reference);
//     the command keeps one of its own and the PSO weakly, so that it takes
//     the path out of the set it put it in, or of none when that set is gone.
//
// Threading: user-interface thread only; nothing is locked. Every dispatch
// keeps its sender alive, so a handler may release the command or have the
// widget destroyed.
#pragma once

#include <string>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

class ZelPathElement;
class ZelPixelImage;
class ZelLiveLevelSelectionCmd;

// What the widget sends with its two events: the entry under the mouse or
// clicked. Made for one dispatch; holds its path.
#define ZelDeclareLiveSelectionWidgetNotification(Cls)  \
  class Cls : public ZelNotification {                  \
    ZelDeclareClass(Cls);                               \
                                                        \
   public:                                              \
    Cls(ZelPathElement* path, int level);               \
    /* The entry's path; no reference added. */         \
    ZelPathElement* GetCurrentPath() const;             \
    void GetCurrentLevel(int& level) const;             \
                                                        \
   protected:                                           \
    ~Cls() override;                                    \
                                                        \
   private:                                             \
    ZelOmxSR<ZelPathElement> _path; /* one reference */ \
    int _level;                                         \
  }

ZelDeclareLiveSelectionWidgetNotification(ZelLiveSelectionWidget3DPreselectionNotification);
ZelDeclareLiveSelectionWidgetNotification(ZelLiveSelectionWidget3DSelectionNotification);

// The list of levels the user chooses from. The command makes it; the drivers
// play the mouse on it.
class ZelLiveSelectionWidget3D : public ZelEventSubscriber {
  ZelDeclareClass(ZelLiveSelectionWidget3D);

 public:
  struct Entry {
    ZelOmxSR<ZelPathElement> path;  // one reference
    ZelUnicodeString text;
    ZelOmxSR<ZelPixelImage> icon;         // one reference, or null
    int red = -1, green = -1, blue = -1;  // -1 in any: no colour of its own
  };

  ZelLiveSelectionWidget3D();

  int GetEntryCount() const { return static_cast<int>(_entries.size()); }
  // The entry of a level (1 to GetEntryCount()), or null.
  const Entry* GetEntry(int level) const;
  int IsActive() const { return _active ? 1 : 0; }
  // The level under the mouse, 0 for none.
  int GetPreselectedLevel() const { return _preselected; }

  // The events, sender the widget: "ZelLiveSelectionWidget3DPRESELECTIONEvt"
  // with a ZelLiveSelectionWidget3DPreselectionNotification,
  // "ZelLiveSelectionWidget3DSELECTIONEvt" with a selection notification.
  static ZelCallbackEvent PRESELECTION();
  static ZelCallbackEvent SELECTION();

 protected:
  ~ZelLiveSelectionWidget3D() override;

 private:
  friend class ZelLiveLevelSelectionCmd;
  friend class ZelHostLiveLevelSelection;
  // The mouse comes onto an entry of an active widget: publishes PRESELECTION
  // (also when it was there already: the mouse moved on it). False, nothing
  // published, for an inactive widget or a level out of range.
  bool Preselect(int level);
  // A click on an entry of an active widget: publishes SELECTION.
  bool Select(int level);
  // The mouse leaves the entries: no level under it. False when there was none.
  bool Unpreselect();

  std::vector<Entry> _entries;
  bool _active = false;
  int _preselected = 0;
};

class ZelLiveLevelSelectionCmd : public ZelCommand {
  ZelDeclareClass(ZelLiveLevelSelectionCmd);

 public:
  // Watches the CSO of the current editor, if there is one.
  ZelLiveLevelSelectionCmd();

  // ---- settings (see the header comment)
  void SetModifierTriggeringState(unsigned char state);
  unsigned char GetModifierTriggeringState() const { return _modifierTriggering; }
  void SetAfterwardLevelModificationState(unsigned char state);
  unsigned char GetAfterwardLevelModificationState() const { return _afterwardModification; }
  void SetLongModifierPressState(unsigned char state);
  unsigned char GetLongModifierPressState() const { return _longModifierPress; }
  void SetMouseWheelActivationState(unsigned char state);
  unsigned char GetMouseWheelActivationState() const { return _mouseWheelActivation; }

  // Forgets the path kept from the last pick: the next pick is new, whatever
  // it is.
  void RemoveBufferedPath();
  ZelPathElement* GetBufferedPath() const { return _buffered.Get(); }    // no reference added
  ZelLiveSelectionWidget3D* GetWidget() const { return _widget.Get(); }  // no reference added

  // ---- what derived commands may change
  // The CSO changed (a callback method, the CSO as sender): steps 2 to 4 of
  // the header comment.
  virtual void OnCSONotification(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                 ZelSubscriberData data, ZelCallback callback);
  // The levels of picked, without colours: the base gives one level, a copy
  // of the whole path, with the leaf's class name and no icon. paths and
  // icons come back holding one reference per non-null pointer, which the
  // caller takes over.
  virtual void ParsePickPathElement(ZelPathElement* picked, ZelRawCollPV& paths, ZelListValZelUnicodeString& texts,
                                    ZelRawCollPV& icons);
  // The same with three integers (red, green, blue) per level in colours; the
  // base calls ParsePickPathElement and gives each level -1, -1, -1 (no
  // colour of its own).
  virtual void ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths, ZelListValZelUnicodeString& texts,
                                       ZelRawCollPV& icons, ZelListValInt& colours);
  // The widget's SELECTION and PRESELECTION (callback methods, the widget as
  // sender). The base keeps nothing; after OnWidgetSelection the command
  // buffers the selected path and deactivates the widget.
  virtual void OnWidgetSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                 ZelSubscriberData data, ZelCallback callback);
  virtual void OnLevelPreselection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                   ZelSubscriberData data, ZelCallback callback);
  // The widget became active, or inactive. The base does nothing.
  virtual void OnActivation();
  virtual void OnDeactivation();
  // The modifier keys (ZelMouseEvent::KeyState bits) that trigger the widget
  // while the modifier triggering state is 0: the Shift key.
  virtual int GetActivationModifier();
  // Makes the widget for the buffered path (nothing without one), inactive,
  // in place of the one there was; that one, when active, is deactivated
  // first (OnDeactivation).
  virtual void BuildWidget();
  // Removes the widget at once (not deactivated); nothing without one.
  virtual void DestroyWidget();
  // Keeps the CSO's last path element as the buffered path, when it is
  // another object than at the change before.
  virtual void UpdateBufferedPathAfterCSOUpdate();

 protected:
  ~ZelLiveLevelSelectionCmd() override;

 private:
  friend class ZelHostLiveLevelSelection;
  void _Note(std::string line);
  // Deactivates (when active), destroys, builds and activates (when it has
  // entries) the widget for the buffered path.
  void _Trigger();
  void _Activate();
  void _Deactivate();
  // The widget's SELECTION, heard after OnWidgetSelection.
  void _AfterSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                       ZelCallback callback);
  // Pre-highlights the path of the entry under the mouse (see above).
  void _AfterPreselection(ZelCallbackEvent event, void* sender, ZelNotification* notification, ZelSubscriberData data,
                          ZelCallback callback);
  // The mouse leaves the entries of the active widget; false when none was under it.
  bool _LeaveEntries();
  // Puts path (null: none) into the PSO in place of the one put there before.
  void _PreHighlight(ZelPathElement* path);

  unsigned char _modifierTriggering = 1;
  unsigned char _afterwardModification = 1;
  unsigned char _longModifierPress = 1;
  unsigned char _mouseWheelActivation = 1;
  ZelBaseUnknown_WR _cso;  // the CSO watched, weakly
  ZelCallback _csoCallback = 0;
  ZelBaseUnknown_WR _seen;                     // the CSO's last path element at the last change, weakly
  ZelOmxSR<ZelPathElement> _buffered;          // one reference
  ZelOmxSR<ZelLiveSelectionWidget3D> _widget;  // one reference
  ZelOmxSR<ZelPathElement> _preHighlighted;    // one reference: the path put into the PSO, or null
  ZelBaseUnknown_WR _preHighlightSet;          // the PSO it was put into, weakly
  bool _newPick = false;                       // set by UpdateBufferedPathAfterCSOUpdate
  bool _busy = false;                          // a trigger or a build is under way
  bool _triggerWaits = false;                  // a trigger came meanwhile: run when it ends
  std::vector<std::string> _journal;           // read by the drivers
};
