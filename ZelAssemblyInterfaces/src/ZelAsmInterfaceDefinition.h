// One line per interface of this module: its identifier, its metaclass (kind
// 8, framework "ZelAssemblyInterfaces"), its handle's question, and its entry
// into the host's dictionary when the module is loaded, so that the
// interface is known by name before any object answers it.
#pragma once

#include "ZelHostObjectModel.h"

#define ZelAsmDefineInterface(Itf, ...)                                   \
  const IID IID_##Itf = __VA_ARGS__;                                      \
  ZelImplementInterfaceWithHandler(Itf, "ZelAssemblyInterfaces")          \
  namespace {                                                             \
  [[maybe_unused]] ZelMetaClass* const kEntered##Itf = Itf::MetaObject(); \
  }
