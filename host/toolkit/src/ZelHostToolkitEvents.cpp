// SYP events: descriptors, the factory, argument objects and handler objects.
#include <map>
#include <string>
#include <utility>

#include "ZelHostToolkit.h"

// ---------------------------------------------------------------- descriptors

ZelSYPEvent::ZelSYPEvent(const char* name, Propagation propagation, ZelMetaClass* argumentMeta, ZelMetaClass* ownerMeta)
    : _name(name), _propagation(propagation), _argumentMeta(argumentMeta), _ownerMeta(ownerMeta) {}

bool ZelSYPEventFactory::_removed = false;

ZelSYPEventFactory& ZelSYPEventFactory::Instance() {
  // Never destroyed: descriptors are handed out as plain pointers that must
  // stay valid while statics of other libraries go away at exit.
  static auto* factory = new ZelSYPEventFactory;
  return *factory;
}

ZelSYPEvent* ZelSYPEventFactory::NewEvent(const ZelString& name, ZelSYPEvent::Propagation propagation,
                                          ZelMetaClass* argumentMeta, ZelMetaClass* ownerMeta) {
  if (name.IsNull() || !argumentMeta) return nullptr;
  // Keyed by the publisher's class as well: two classes may each have their
  // own "Click".
  using Key = std::pair<std::string, const ZelMetaClass*>;
  static auto* events = new std::map<Key, ZelSYPEvent*>;  // the descriptors, never destroyed
  Key key(name.ConvertToChar(), ownerMeta);
  auto it = events->find(key);
  if (it != events->end()) return it->second;
  auto* event = new ZelSYPEvent(name.ConvertToChar(), propagation, argumentMeta, ownerMeta);
  events->emplace(std::move(key), event);
  return event;
}

// ---------------------------------------------------------------- arguments

ZelImplementHostClass(ZelSYPEventArgs, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelSYPEventArgs::ZelSYPEventArgs(ZelSYPEvent* event) : _event(event) {}
ZelSYPEventArgs::~ZelSYPEventArgs() = default;

ZelVidWidget* ZelSYPEventArgs::GetOrigin() const { return _originWeak.IsAlive() ? _origin : nullptr; }

// ---------------------------------------------------------------- handlers

ZelImplementHostClass(ZelSYPEventHandler, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull")

ZelSYPEventHandler::ZelSYPEventHandler() = default;
ZelSYPEventHandler::~ZelSYPEventHandler() = default;
