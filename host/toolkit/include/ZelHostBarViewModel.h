// The bar view's two partners: the model it asks what to draw, and the
// controller it tells what the user did.
//
// A bar view holds a ZelIBarViewModel_var and a ZelIBarViewController_var. A
// library class answers them through a TIE adapter: it derives from the base
// ZelExtIBarViewModel (or ZelExtIBarViewController), overrides the operations
// it answers itself, and registers the adapter TIEZelIBarViewModel<ItsClass>
// (or TIEZelIBarViewController<ItsClass>) with the dictionary:
//
//   class MyModel : public ZelExtIBarViewModel { ... GetChildren(...) override; };
//   ZelBaseUnknown* CreateTIEZelIBarViewModelMyModel(ZelBaseUnknown* o, ZelBaseUnknown* s) {
//     return ZelCreateTIE<TIEZelIBarViewModel<MyModel>, ZelIBarViewModel, MyModel>(o, s);
//   }
//   ZelFillDictionary(MyModel::MetaObject(), ZelIBarViewModel::MetaObject(), &CreateTIEZelIBarViewModelMyModel);
//   ZelIBarViewModel_var model(myModel);   // the adapter, holding a reference on myModel
//
// Updates. The bar view redraws when its model raises the update event: it
// subscribes with RegisterUpdateEvent, and the model's Update() calls every
// subscriber synchronously (see ZelHostCommands.h for what subscribers may do
// during the call). The subscription is held weakly: a bar view that is gone
// is not called, and UnRegisterUpdateEvent ends the subscription.
//
// Items are the model's own objects (components of the bar), passed as
// ZelBaseUnknown_var: the bar view never looks inside them.
//
// Threading: the user-interface thread only.
#pragma once

#include "ZelHostCommands.h"
#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"

extern const IID IID_ZelIBarViewModel;

class ZelIBarViewModel : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIBarViewModel);

 public:
  // The items under parent (null: the bar itself), in display order.
  virtual void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) = 0;
  virtual void GetItemType(ZelBaseUnknown_var item, int& type) = 0;
  // The icon name of the item in the given drawing state.
  virtual void GetIcon(ZelBaseUnknown_var item, int state, ZelUnicodeString& icon) = 0;
  virtual void GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip) = 0;
  virtual void GetHelp(ZelBaseUnknown_var item, ZelUnicodeString& help) = 0;
  virtual void GetLongHelp(ZelBaseUnknown_var item, ZelUnicodeString& longHelp) = 0;
  virtual void GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name) = 0;
  virtual void GetTitle(ZelBaseUnknown_var item, ZelUnicodeString& title) = 0;
  virtual int GetItemState(ZelBaseUnknown_var item, int state) = 0;
  // The catalog and key that the item's tooltip comes from.
  virtual void GetTooltipResourcesInfo(ZelBaseUnknown_var item, ZelUnicodeString& catalog, ZelUnicodeString& key) = 0;
  // The 3D point the bar is attached to (model coordinates).
  virtual void GetBarAnchorPoint(ZelMathPointf& anchor) = 0;
  // The 2D point of the bar where its line to the anchor starts (pixels).
  virtual void GetBarConnectionPoint(ZelMathPoint2Df& connection) = 0;
  virtual void SetBarAnchorPoint(const ZelMathPointf& anchor) = 0;
  virtual void SetBarConnectionPoint(const ZelMathPoint2Df& connection) = 0;
  // Where the user left the bar's right corner (pixels).
  virtual void SetBarRightCornerPosition(int x, int y) = 0;
  // Subscribes method of subscriber to the update event, with data as client
  // data; returns the subscription's identifier, or 0.
  virtual int RegisterUpdateEvent(ZelEventSubscriber* subscriber, ZelSubscriberMethod method,
                                  ZelSubscriberData data) = 0;
  virtual void UnRegisterUpdateEvent(ZelEventSubscriber* subscriber, int subscription) = 0;
};
ZelDeclareHandler(, ZelIBarViewModel);

// The base of bar-view models. It keeps the anchor point, the connection point
// and the right corner position, publishes the update event, and answers every
// other question with nothing: empty texts and lists, 0.
class ZelExtIBarViewModel : public ZelEventSubscriber {
  ZelDeclareClass(ZelExtIBarViewModel);

 public:
  ZelExtIBarViewModel();

  virtual void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children);
  virtual void GetItemType(ZelBaseUnknown_var item, int& type);
  virtual void GetIcon(ZelBaseUnknown_var item, int state, ZelUnicodeString& icon);
  virtual void GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip);
  virtual void GetHelp(ZelBaseUnknown_var item, ZelUnicodeString& help);
  virtual void GetLongHelp(ZelBaseUnknown_var item, ZelUnicodeString& longHelp);
  virtual void GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name);
  virtual void GetTitle(ZelBaseUnknown_var item, ZelUnicodeString& title);
  virtual int GetItemState(ZelBaseUnknown_var item, int state);
  virtual void GetTooltipResourcesInfo(ZelBaseUnknown_var item, ZelUnicodeString& catalog, ZelUnicodeString& key);
  virtual void GetBarAnchorPoint(ZelMathPointf& anchor);
  virtual void GetBarConnectionPoint(ZelMathPoint2Df& connection);
  virtual void SetBarAnchorPoint(const ZelMathPointf& anchor);
  virtual void SetBarConnectionPoint(const ZelMathPoint2Df& connection);
  virtual void SetBarRightCornerPosition(int x, int y);
  virtual int RegisterUpdateEvent(ZelEventSubscriber* subscriber, ZelSubscriberMethod method, ZelSubscriberData data);
  virtual void UnRegisterUpdateEvent(ZelEventSubscriber* subscriber, int subscription);

  // Raises the update event: every registered subscriber is called once,
  // before the return, with a new notification and this model as sender.
  HRESULT Update();
  // The event that Update raises ("ZelExtIBarViewModelUPDATEEvt").
  static const char* UPDATE();

  // The last right corner position set (0, 0 at first).
  void GetBarRightCornerPosition(int& x, int& y) const;

 protected:
  ~ZelExtIBarViewModel() override;

 private:
  ZelMathPointf _anchor;
  ZelMathPoint2Df _connection;
  int _rightCornerX = 0;
  int _rightCornerY = 0;
};

// The adapter that answers ZelIBarViewModel for an Impl derived from
// ZelExtIBarViewModel, forwarding every operation to it.
template <class Impl>
class TIEZelIBarViewModel : public ZelTieAdapter<ZelIBarViewModel, Impl> {
 public:
  using ZelTieAdapter<ZelIBarViewModel, Impl>::ZelTieAdapter;

  void GetChildren(ZelBaseUnknown_var parent, ZelListValZelBaseUnknown_var& children) override {
    this->_impl->GetChildren(static_cast<ZelBaseUnknown_var&&>(parent), children);
  }
  void GetItemType(ZelBaseUnknown_var item, int& type) override {
    this->_impl->GetItemType(static_cast<ZelBaseUnknown_var&&>(item), type);
  }
  void GetIcon(ZelBaseUnknown_var item, int state, ZelUnicodeString& icon) override {
    this->_impl->GetIcon(static_cast<ZelBaseUnknown_var&&>(item), state, icon);
  }
  void GetTooltip(ZelBaseUnknown_var item, ZelUnicodeString& tooltip) override {
    this->_impl->GetTooltip(static_cast<ZelBaseUnknown_var&&>(item), tooltip);
  }
  void GetHelp(ZelBaseUnknown_var item, ZelUnicodeString& help) override {
    this->_impl->GetHelp(static_cast<ZelBaseUnknown_var&&>(item), help);
  }
  void GetLongHelp(ZelBaseUnknown_var item, ZelUnicodeString& longHelp) override {
    this->_impl->GetLongHelp(static_cast<ZelBaseUnknown_var&&>(item), longHelp);
  }
  void GetItemName(ZelBaseUnknown_var item, ZelUnicodeString& name) override {
    this->_impl->GetItemName(static_cast<ZelBaseUnknown_var&&>(item), name);
  }
  void GetTitle(ZelBaseUnknown_var item, ZelUnicodeString& title) override {
    this->_impl->GetTitle(static_cast<ZelBaseUnknown_var&&>(item), title);
  }
  int GetItemState(ZelBaseUnknown_var item, int state) override {
    return this->_impl->GetItemState(static_cast<ZelBaseUnknown_var&&>(item), state);
  }
  void GetTooltipResourcesInfo(ZelBaseUnknown_var item, ZelUnicodeString& catalog, ZelUnicodeString& key) override {
    this->_impl->GetTooltipResourcesInfo(static_cast<ZelBaseUnknown_var&&>(item), catalog, key);
  }
  void GetBarAnchorPoint(ZelMathPointf& anchor) override { this->_impl->GetBarAnchorPoint(anchor); }
  void GetBarConnectionPoint(ZelMathPoint2Df& connection) override { this->_impl->GetBarConnectionPoint(connection); }
  void SetBarAnchorPoint(const ZelMathPointf& anchor) override { this->_impl->SetBarAnchorPoint(anchor); }
  void SetBarConnectionPoint(const ZelMathPoint2Df& connection) override {
    this->_impl->SetBarConnectionPoint(connection);
  }
  void SetBarRightCornerPosition(int x, int y) override { this->_impl->SetBarRightCornerPosition(x, y); }
  int RegisterUpdateEvent(ZelEventSubscriber* subscriber, ZelSubscriberMethod method, ZelSubscriberData data) override {
    return this->_impl->RegisterUpdateEvent(subscriber, method, data);
  }
  void UnRegisterUpdateEvent(ZelEventSubscriber* subscriber, int subscription) override {
    this->_impl->UnRegisterUpdateEvent(subscriber, subscription);
  }
};
