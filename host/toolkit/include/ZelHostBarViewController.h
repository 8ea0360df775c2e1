// The bar view's controller: what the bar view tells of the user's actions
// (see ZelHostBarViewModel.h for how a library class answers it, the same
// way as the model). Threading: the user-interface thread only.
#pragma once

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

extern const IID IID_ZelIBarViewController;

class ZelIBarViewController : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIBarViewController);

 public:
  // The user chose the item (a click).
  virtual void OnSelect(ZelBaseUnknown_var item) = 0;
  virtual void OnActivate(ZelBaseUnknown_var item) = 0;
  // The user asked for the item's context menu.
  virtual void OnContext(ZelBaseUnknown_var item) = 0;
  // The mouse entered the item.
  virtual void OnMouseOver(ZelBaseUnknown_var item) = 0;
  virtual int IsSelected(ZelBaseUnknown_var item) = 0;
  virtual int IsPreSelected(ZelBaseUnknown_var item) = 0;
  virtual int IsActive(ZelBaseUnknown_var item) = 0;
  // The mouse left the item.
  virtual void OnEndMouseOver(ZelBaseUnknown_var item) = 0;
};
ZelDeclareHandler(, ZelIBarViewController);

// The base of bar-view controllers: a command, so that a controller can
// publish callback events of its own (GetDefaultCallbackManager(this)). The
// base reacts to nothing and answers 0 to every question.
class ZelExtIBarViewController : public ZelCommand {
  ZelDeclareClass(ZelExtIBarViewController);

 public:
  explicit ZelExtIBarViewController(ZelCommand* father = nullptr, const ZelString& name = ZelString());

  virtual void OnSelect(ZelBaseUnknown_var item);
  virtual void OnActivate(ZelBaseUnknown_var item);
  virtual void OnContext(ZelBaseUnknown_var item);
  virtual void OnMouseOver(ZelBaseUnknown_var item);
  virtual int IsSelected(ZelBaseUnknown_var item);
  virtual int IsPreSelected(ZelBaseUnknown_var item);
  virtual int IsActive(ZelBaseUnknown_var item);
  virtual void OnEndMouseOver(ZelBaseUnknown_var item);

 protected:
  ~ZelExtIBarViewController() override;
};

// The adapter that answers ZelIBarViewController for an Impl derived from
// ZelExtIBarViewController, forwarding every operation to it.
template <class Impl>
class TIEZelIBarViewController : public ZelTieAdapter<ZelIBarViewController, Impl> {
 public:
  using ZelTieAdapter<ZelIBarViewController, Impl>::ZelTieAdapter;

  void OnSelect(ZelBaseUnknown_var item) override { this->_impl->OnSelect(static_cast<ZelBaseUnknown_var&&>(item)); }
  void OnActivate(ZelBaseUnknown_var item) override {
    this->_impl->OnActivate(static_cast<ZelBaseUnknown_var&&>(item));
  }
  void OnContext(ZelBaseUnknown_var item) override { this->_impl->OnContext(static_cast<ZelBaseUnknown_var&&>(item)); }
  void OnMouseOver(ZelBaseUnknown_var item) override {
    this->_impl->OnMouseOver(static_cast<ZelBaseUnknown_var&&>(item));
  }
  int IsSelected(ZelBaseUnknown_var item) override {
    return this->_impl->IsSelected(static_cast<ZelBaseUnknown_var&&>(item));
  }
  int IsPreSelected(ZelBaseUnknown_var item) override {
    return this->_impl->IsPreSelected(static_cast<ZelBaseUnknown_var&&>(item));
  }
  int IsActive(ZelBaseUnknown_var item) override {
    return this->_impl->IsActive(static_cast<ZelBaseUnknown_var&&>(item));
  }
  void OnEndMouseOver(ZelBaseUnknown_var item) override {
    this->_impl->OnEndMouseOver(static_cast<ZelBaseUnknown_var&&>(item));
  }
};
