// The introspection builders of the indicator flags' widgets: the functions
// the toolkit creates by the names "ZelAsmFlagButtonSYPMetaClassBuilder" and
// "ZelAsmIndicatorTextContentSYPMetaClassBuilder" (entered at load) the first
// time a style file or a question names the class. Each makes a
// ZelSYPMetaClassBuilder, fills it with the class's published properties,
// events and handlers, registers the class with the toolkit
// (CreateMetaClass) and hands the builder to the caller, who releases it.
#pragma once

#include "ExportedByZelAssembly3DComponents.h"

class ZelBaseUnknown;

extern "C" ExportedByZelAssembly3DComponents ZelBaseUnknown* fctCreateZelAsmFlagButtonSYPMetaClassBuilder();
extern "C" ExportedByZelAssembly3DComponents ZelBaseUnknown* fctCreateZelAsmIndicatorTextContentSYPMetaClassBuilder();
