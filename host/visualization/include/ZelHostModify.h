// The model's notification of a change, sent through the model events
// (ZelHostModelEvents.h) of the object that changed.
#pragma once

#include "ZelHostCommands.h"
#include "ZelHostObjectModel.h"

// The notification of a change of a model object (its attributes, its
// placement or its contents).
class ZelModify : public ZelNotification {
  ZelDeclareClass(ZelModify);

 public:
  // object: what changed (a weak watch: the notification keeps nothing alive).
  explicit ZelModify(ZelBaseUnknown* object = nullptr);
  // What changed, one reference for the caller, or null (none, or gone).
  ZelBaseUnknown* GetObject() const { return _object.GetComponent(); }

 protected:
  ~ZelModify() override;

 private:
  ZelBaseUnknown_WR _object;
};
