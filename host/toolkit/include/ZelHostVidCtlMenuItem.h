// An item of a contextual menu: a button with a title; choosing it is its
// click (ZelVidCtlButton::Click).
#pragma once

#include "ZelHostVidCtlButton.h"

class ZelVidCtlMenuItem : public ZelVidCtlButton {
  ZelDeclareClass(ZelVidCtlMenuItem);

 public:
  explicit ZelVidCtlMenuItem(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // The text shown for the item.
  void SetTitle(const ZelUnicodeString& title) { _title = title; }
  const ZelUnicodeString& GetTitle() const { return _title; }

 protected:
  ~ZelVidCtlMenuItem() override;

 private:
  ZelUnicodeString _title;
};
