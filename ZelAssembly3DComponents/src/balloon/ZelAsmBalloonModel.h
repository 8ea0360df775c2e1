// The data behind one balloon: the component objects of its buttons and
// combos, its two generic buttons, and what the bar showed last.
//
// The host's bar view asks its model, through ZelIBarViewModel, which items
// the bar holds and how to draw them; this class answers from the component
// objects. It is reached as ZelIBarViewModel through a tie adapter
// (TIEZelIBarViewModel<ZelAsmBalloonModel>, its load step); the adapter holds a
// reference on the model, so the bar view's handle keeps it alive:
//
//   ZelOmxSR<ZelAsmBalloonModel> model(new ZelAsmBalloonModel);  // one reference, ours
//   ZelIBarViewModel_var asModel(model.Get());                   // the adapter, for the bar view
//   model->AddButton(button);
//   model->Refresh();                                            // redraws only on a visible change
//
// What the bar shows. The buttons and combos in the order they were added,
// then the replace and the close button, each only while its visible flag is
// set. A combo shows as its selected item, and not at all while that item is
// hidden; opening it (children of that item) lists its visible items.
//
// Redraw. Refresh compares the components with deep copies taken at the last
// redraw, and the anchor point with the one shown then; only when something
// visible differs does it raise the bar view's update. The preselected
// (mouse-over) flag is not visible in that sense.
//
// Identifiers. Every button, combo and combo item of one model has its own
// identifier, with one exception let through on purpose: an item of a combo
// added later may be named like an earlier combo. An identifier therefore
// means the component first found by the lookups below; the combo of an item
// is always the combo that lists an item of that identifier.
//
// Nothing here notifies anybody but Refresh. Runs on the user-interface
// thread; Refresh dispatches synchronously to the bar view, which must not
// change the model's components while it is called.
#pragma once

#include "ZelAsmBalloonButton.h"
#include "ZelAsmBalloonCombo.h"
#include "ZelHostBarViewModel.h"
#include "ZelIAsmBalloonButton.h"
#include "ZelIAsmBalloonCombo.h"
#include "ZelIAsmBalloonComponent.h"
#include "ZelIAsmBalloonGenericComponent.h"

class ZelAsmBalloonModel : public ZelExtIBarViewModel {
  ZelDeclareClass(ZelAsmBalloonModel);

 public:
  // No buttons or combos; a hidden replace button and a hidden close button.
  ZelAsmBalloonModel();

  // ---------------------------------------------------------------- bar view questions
  // The bar (null parent): see the header comment. A combo item as parent:
  // the visible items of its combo. Any other parent: nothing.
  void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) override;
  // 1 for every item.
  void GetItemType(ZelBaseUnknown_var item, int& type) override;
  // The value of "<identifier>.Icon" in the resource catalog named by the
  // item's resource file, or "I_ZelAsmBalloon_GenericIcon" when it has none;
  // state is not used.
  void GetIcon(ZelBaseUnknown_var item, int state, ZelUnicodeString& icon) override;
  // The message "<identifier>.Tooltip" of the item's message catalog.
  void GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip) override;
  // The item's identifier; empty for an object that is no component.
  void GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name) override;
  int GetItemState(ZelBaseUnknown_var item, int state) override;     // 0
  void GetBarConnectionPoint(ZelMathPoint2Df& connection) override;  // (0, 0)

  // ---------------------------------------------------------------- content
  // Appends a new component object made from the description. E_INVALIDARG,
  // leaving the model as it was, when an identifier of it is already used
  // (see the header comment) or, for a combo, when it has no items: a combo
  // is drawn as its selected item, so one without items could neither be
  // shown nor chosen from. E_FAIL (reported) when it cannot be made.
  HRESULT AddButton(const ZelAsmBalloonButton& button);
  HRESULT AddCombo(const ZelAsmBalloonCombo& combo);
  // Drops every button and combo. The generic buttons keep their state, and
  // the last shown content is kept, so the next Refresh redraws.
  void RemoveAllComponents();
  // Raises the bar view's update when the components or the anchor point
  // differ from what was shown last, and remembers them as shown: the
  // update's result then, else S_OK (0) without any call. The update may
  // reach the balloon's owner, who may release the balloon and so this
  // model: the model holds itself until Refresh returns.
  HRESULT Refresh();

  // ---------------------------------------------------------------- lookups
  // 1 when component is this very object among the buttons, the combos, the
  // items (and selected or preselected items) of the combos and the generic
  // buttons; 0 for anything else, null included. What the bar view or a
  // pending call still knows may have been removed meanwhile.
  unsigned char Holds(const ZelIAsmBalloonComponent_var& component) const;
  // 1 when one of the combos has a preselected (hovered) item, that is while
  // the list of a combo of this model is open under the mouse.
  unsigned char HasPreselectedComboItem() const;
  // The combo of component: for a combo item, the first combo that lists an
  // item of its identifier; otherwise the first combo whose own identifier,
  // or that of one of its items, is the component's. When none matches, a
  // null handle of the model's own (reported when component is null). The
  // reference is valid until the combos change.
  ZelIAsmBalloonCombo_var& FindComboOwner(const ZelIAsmBalloonComponent_var& component);
  // result (cleared first) becomes component when its identifier is id;
  // otherwise, with depth non-zero and component a combo, the first of its
  // items of that identifier. A null component is reported.
  static void FindById(ZelIAsmBalloonComponent_var& result, const ZelIAsmBalloonComponent_var& component,
                       const ZelUnicodeString& id, unsigned char depth);
  // FindById on each element in order; the first match wins.
  static void FindInList(ZelIAsmBalloonComponent_var& result, const ZelListValZelIAsmBalloonComponent_var& list,
                         const ZelUnicodeString& id, unsigned char depth);
  // The first generic button of that kind (1 close, 2 replace); an element
  // that is no generic button is reported and skipped.
  static void FindGeneric(ZelIAsmBalloonGenericComponent_var& result,
                          const ZelListValZelIAsmBalloonGenericComponent_var& list, int kind);

  // ---------------------------------------------------------------- state by identifier
  // Results: S_OK done, S_FALSE nothing to change (for checked states: also a
  // push button, whose state is kept but not shown), E_INVALIDARG for an
  // identifier that matches nothing, E_FAIL for an inner inconsistency
  // (reported). Buttons are searched among the buttons; "components" among
  // the buttons, then the combos and their items; combos by their own
  // identifiers. The generic buttons are reached by kind only.

  // mode is 0 before the search.
  HRESULT GetButtonCheckMode(const ZelUnicodeString& id, int& mode);
  // state is left alone when nothing matches.
  HRESULT GetButtonCheckedState(const ZelUnicodeString& id, unsigned char& state);
  // flag is 0 before the search.
  HRESULT GetComponentVisibleFlag(const ZelUnicodeString& id, int& flag);
  HRESULT SetButtonCheckMode(const ZelUnicodeString& id, int mode);
  HRESULT SetButtonCheckedState(const ZelUnicodeString& id, unsigned char state);
  // Hiding the selected item of a combo selects the nearest visible item
  // before it, else after it; when none is left the combo itself is hidden
  // and keeps its selection. Showing an item changes nothing else.
  HRESULT SetComponentVisibleFlag(const ZelUnicodeString& id, int flag);
  // The identifier of the combo's preselected item (S_FALSE and empty when
  // it has none); item is emptied first.
  HRESULT GetPreselectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& item);
  // The identifier of the combo's selected item; item is emptied first. A
  // combo without selected item is reported (E_FAIL).
  HRESULT GetSelectedItemCombo(const ZelUnicodeString& comboId, ZelUnicodeString& item);
  // Selects the item of the combo and shows it if it was hidden; S_FALSE
  // when it was selected already. The combo's own visible flag is kept.
  HRESULT SetSelectedItemCombo(const ZelUnicodeString& comboId, const ZelUnicodeString& itemId);

  // ---------------------------------------------------------------- state by generic kind
  // kind 1 close, 2 replace: E_INVALIDARG for 0, E_FAIL when the model has
  // no generic button of the kind (outputs then left alone).
  HRESULT GetGenericButtonCheckModeState(int kind, int& mode);
  HRESULT GetGenericButtonCheckedState(int kind, unsigned char& state);
  HRESULT GetGenericButtonVisibleFlag(int kind, int& flag);
  HRESULT SetGenericButtonCheckModeState(int kind, int mode);
  HRESULT SetGenericButtonCheckedState(int kind, unsigned char state);
  HRESULT SetGenericButtonVisibleFlag(int kind, int flag);

 protected:
  ~ZelAsmBalloonModel() override;

 private:
  // The components followed by the generic buttons: what the bar is made of.
  void _CurrentComponents(ZelListValZelIAsmBalloonComponent_var& current) const;
  HRESULT _Add(const ZelIAsmBalloonComponent_var& component);
  // Appends a newly created button or combo to its list and to the
  // components, unless it is missing or its identifiers collide.
  template <class Handle>
  HRESULT _AddCreated(const Handle& object, ZelListVal<Handle>& kindList);
  void _FindButton(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const;
  void _FindComponent(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const;
  void _FindCombo(const ZelUnicodeString& id, ZelIAsmBalloonComponent_var& found) const;
  // The identifier of the item in a slot of the combo of that identifier,
  // its preselected one or its selected one, for the two getters above.
  HRESULT _GetComboSlotItem(const ZelUnicodeString& comboId, bool preselected, ZelUnicodeString& item);
  // The generic button of kind through Handle's interface; a null handle
  // when there is none or it does not answer.
  template <class Handle>
  HRESULT _FindGeneric(int kind, Handle& found) const;

  // Every list holds one reference per element.
  ZelListValZelIAsmBalloonComponent_var _components;       // buttons and combos, in order of addition
  ZelListValZelIAsmBalloonCombo_var _combos;               // the combos, in order of addition
  ZelListValZelIAsmBalloonButton_var _buttons;             // the buttons, in order of addition
  ZelListValZelIAsmBalloonGenericComponent_var _generics;  // replace, then close; never removed
  ZelIAsmBalloonCombo_var _nullCombo;                      // always null: FindComboOwner's "none"
  ZelListValZelIAsmBalloonComponent_var _shownComponents;  // deep copies, as last shown
  ZelMathPointf _shownAnchor;                              // as last shown; (0, 0, 0) at first
};
