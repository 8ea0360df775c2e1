/*
 * Gives an event's class name from its metaclass, which is looked up once and kept in the caller's
 * slot, so one slot must serve one publisher and event pair.
 */
#include "ZelAsmClassQuestions.h"

#include <string>

const char* ZelAsmEventClassName(ZelMetaClass*& slot, const char* publisher, const char* event) {
  if (!slot) {
    std::string name = std::string(publisher ? publisher : "") + (event ? event : "") + "Evt";
    slot = fct_RetrieveMetaObject(name.c_str(), TypeOfClass_Implementation, ZelNotification::MetaObject(), "ZelNull",
                                  ZelAsmFrameworkName, sizeof(ZelNotification));
  }
  return slot->GetClassName();
}
