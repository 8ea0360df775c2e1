/*
 * Completes the class declaration that AgentTestCommand opens with ZelDeclareClass in its header.
 */
#include "agent_test_support.h"

ZelImplementClassFW(AgentTestCommand, TypeOfClass_Implementation, ZelStateCommand, "ZelNull", "ZelAssemblyUIBase")
