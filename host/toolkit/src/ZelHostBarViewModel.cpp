/*
 * Defines the interface a bar reads its items from, and a base model that has no items and answers
 * with empty texts and zeros. A model derives from the base, overrides the getters for what it
 * shows and calls Update after a change. Update notifies the subscribers, and a bar view among
 * them then reads everything again through the getters. The notification carries no details of
 * what changed.
 */
#include "ZelHostBarViewModel.h"

const IID IID_ZelIBarViewModel = {0x6A1E0B31, 0x52C4, 0x4D0E, {0x9B, 0x21, 0x3C, 0x5D, 0x7E, 0x10, 0x42, 0x01}};

ZelImplementInterfaceFW(ZelIBarViewModel, IID_ZelIBarViewModel, "ZelHost")
ZelImplementHandler(ZelIBarViewModel, IID_ZelIBarViewModel)

// ---------------------------------------------------------------- model base

ZelImplementHostClass(ZelExtIBarViewModel, TypeOfClass_Implementation, ZelEventSubscriber, "ZelNull")

ZelExtIBarViewModel::ZelExtIBarViewModel() = default;
ZelExtIBarViewModel::~ZelExtIBarViewModel() = default;

// Registration, removal and dispatch must name the same event, so all of them take it from here.
// The metaclass is retrieved once, on the first call.
const char* ZelExtIBarViewModel::UPDATE() {
  // An event class of the model base, like every publisher's events.
  static ZelMetaClass* const meta = fct_RetrieveMetaObject("ZelExtIBarViewModelUPDATEEvt", TypeOfClass_Implementation,
                                                           ZelNotification::MetaObject(), "ZelNull", "ZelHost", 0);
  return meta->GetClassName();
}

// The bar view's operations take the item's handle by value, as the
// interface declares them and every override does.
// NOLINTBEGIN(performance-unnecessary-value-param)
void ZelExtIBarViewModel::GetChildren(ZelBaseUnknown_var, ZelListValZelBaseUnknown_var& children) {
  // The caller may pass a list that is already filled; emptying it makes "no children" hold for
  // any parent.
  children.RemoveAll();
}
void ZelExtIBarViewModel::GetItemType(ZelBaseUnknown_var, int& type) { type = 0; }
void ZelExtIBarViewModel::GetIcon(ZelBaseUnknown_var, int, ZelUnicodeString& icon) { icon = ""; }
void ZelExtIBarViewModel::GetTooltip(ZelBaseUnknown_var, ZelUnicodeString& tooltip) { tooltip = ""; }
void ZelExtIBarViewModel::GetHelp(ZelBaseUnknown_var, ZelUnicodeString& help) { help = ""; }
void ZelExtIBarViewModel::GetLongHelp(ZelBaseUnknown_var, ZelUnicodeString& longHelp) { longHelp = ""; }
void ZelExtIBarViewModel::GetItemName(ZelBaseUnknown_var, ZelUnicodeString& name) { name = ""; }
void ZelExtIBarViewModel::GetTitle(ZelBaseUnknown_var, ZelUnicodeString& title) { title = ""; }
int ZelExtIBarViewModel::GetItemState(ZelBaseUnknown_var, int) { return 0; }
void ZelExtIBarViewModel::GetTooltipResourcesInfo(ZelBaseUnknown_var, ZelUnicodeString& catalog,
                                                  ZelUnicodeString& key) {
  catalog = "";
  key = "";
}
// NOLINTEND(performance-unnecessary-value-param)

void ZelExtIBarViewModel::GetBarAnchorPoint(ZelMathPointf& anchor) { anchor = _anchor; }
void ZelExtIBarViewModel::GetBarConnectionPoint(ZelMathPoint2Df& connection) { connection = _connection; }
// Only stores the point: a bar moves to it when it next reads the model, so Update has to follow.
void ZelExtIBarViewModel::SetBarAnchorPoint(const ZelMathPointf& anchor) { _anchor = anchor; }
void ZelExtIBarViewModel::SetBarConnectionPoint(const ZelMathPoint2Df& connection) { _connection = connection; }
void ZelExtIBarViewModel::SetBarRightCornerPosition(int x, int y) {
  _rightCornerX = x;
  _rightCornerY = y;
}
void ZelExtIBarViewModel::GetBarRightCornerPosition(int& x, int& y) const {
  x = _rightCornerX;
  y = _rightCornerY;
}

int ZelExtIBarViewModel::RegisterUpdateEvent(ZelEventSubscriber* subscriber, ZelSubscriberMethod method,
                                             ZelSubscriberData data) {
  // 0 stands for no subscription; the bar view then skips the removal later.
  if (!subscriber || !method) return 0;
  return subscriber->AddCallback(this, UPDATE(), method, data);
}

void ZelExtIBarViewModel::UnRegisterUpdateEvent(ZelEventSubscriber* subscriber, int subscription) {
  // The number was given out by the subscriber's own AddCallback, so it must come back with that
  // same subscriber.
  if (subscriber) subscriber->RemoveCallback(this, subscription);
}

// Change the data before calling this, since a bar view reads the model again from within its
// callback.
HRESULT ZelExtIBarViewModel::Update() {
  ZelNotification* notification = new ZelNotification;  // one reference, ours; subscribers add their own
  GetDefaultCallbackManager(this)->DispatchCallbacks(UPDATE(), notification, this);
  notification->Release();
  return S_OK;
}
