// One line per registration: what a class of the library enters into the
// host's dictionary at load, written once, beside the class, in its source.
//
//   ZelAsmRegisterInterface(ZelIAsmThing, {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}})
//   ZelAsmRegisterBOA(ZelIAsmThing, ZelAsmThingImpl)
//   ZelAsmRegisterTIE(ZelIBarViewModel, ZelAsmThingModel)         // adapter TIEZelIBarViewModel<ZelAsmThingModel>
//   ZelAsmRegisterExtension(ZelIAsmOther, ZelEAsmThingOther)
//   ZelAsmRegisterByName(ZelAsmThingImpl)
//   ZelAsmRegisterByNameFunction(ZelAsmThingSYPMetaClassBuilder)  // fctCreate<Name> written beside it
//
// Each line makes the creation function the host calls (CreateBOA<Itf><Cls>,
// CreateTIE<Itf><Cls>, fctCreate<Cls>; declare it with ZelAsmDeclareBOA or
// ZelAsmDeclareTIE where another source calls it), the function that enters
// it into the dictionary, and the filler of its load step, which it finds by
// name in ZelAsmLoadTable.h. It does not compile when the table has no such
// step, when the step is of another kind, when the class did not declare its
// own class questions (ZelDeclareClass) or does not derive from what the
// mechanism needs (a BOA class or an extension from its interface, a TIE
// adapter from the interface it answers).
//
// The class questions themselves stay a line of their own
// (ZelAsmImplementClass in ZelAsmClassQuestions.h): the declared base and
// extended class are the class's, whatever it registers.
//
// Each line belongs at namespace scope in exactly one source of the module
// that builds the class.
#pragma once

#include <type_traits>

#include "ZelAsmClassQuestions.h"
#include "ZelAsmLoadTable.h"

// Enters "Cls answers Itf through Fn"; the load function of a BOA, TIE or
// extension step.
template <class Cls, class Itf, ZelCreationFunction Fn>
void ZelAsmEnterImplementation() {
  ZelFillDictionary(Cls::MetaObject(), Itf::MetaObject(), Fn);
}

// Enters creation by name under the class name; the load function of a
// creation by name step.
template <class Cls, ZelCreateByNameFunction Fn>
void ZelAsmEnterCreationByName() {
  ZelFillDictionary::RegisterFunctionCreation(Cls::ClassName(), Fn);
}

// Makes the interface's metaclass, which enters the identifier into the
// dictionary under the interface's name; the load function of an interface
// identifier step. The metaclass is made once, whichever registration asks
// for it first, so each identifier is entered once.
template <class Itf>
void ZelAsmEnterInterfaceIdentifier() {
  Itf::MetaObject();
}

#define ZelAsmCheckStepKind(Step, Kind)                                                    \
  static_assert(ZelAsmLoadTable::KindOf(ZelAsmLoadStep::Step) == ZelAsmLoadStepKind::Kind, \
                "load step " #Step " is not of kind " #Kind)
#define ZelAsmCheckDeclared(Cls)                                 \
  static_assert(std::is_same_v<Cls::ZelDeclaredClass, Cls>, #Cls \
                " must declare its class questions "             \
                "(ZelDeclareClass)")

// Shared by BOA classes and extensions: both derive from their interface and
// are handed out by ToCreateBOA.
#define ZelAsmRegisterBOAKind(Itf, Cls, Kind)                                                          \
  ZelAsmCheckStepKind(CreateBOA##Itf##Cls, Kind);                                                      \
  ZelAsmCheckDeclared(Cls);                                                                            \
  static_assert(std::is_base_of_v<Itf, Cls>, #Cls " answers " #Itf " by BOA: it must derive from it"); \
  ZelAsmDeclareBOA(Itf, Cls) { return ZelCreateBOA<Itf, Cls>(object, second); }                        \
  ZelAsmFillStep(CreateBOA##Itf##Cls, &ZelAsmEnterImplementation<Cls, Itf, &CreateBOA##Itf##Cls>, nullptr)

#define ZelAsmRegisterBOA(Itf, Cls) ZelAsmRegisterBOAKind(Itf, Cls, Implementation)
// The extension is made by the host on the first question of an object of
// the class it extends, with its default constructor.
template <class Cls>
concept ZelAsmMadeByDefault = requires {
  new Cls();
};
#define ZelAsmRegisterExtension(Itf, Cls)                                                        \
  static_assert(ZelAsmMadeByDefault<Cls>, "the extension " #Cls " needs a default constructor"); \
  ZelAsmRegisterBOAKind(Itf, Cls, Extension)

// The adapter class is TIE<Itf><Cls>: the interface's adapter template
// (derived from ZelTieAdapter) instantiated for the class.
#define ZelAsmRegisterTIE(Itf, Cls)                                                                     \
  ZelAsmCheckStepKind(CreateTIE##Itf##Cls, TieAdapter);                                                 \
  ZelAsmCheckDeclared(Cls);                                                                             \
  static_assert(std::is_base_of_v<Itf, TIE##Itf<Cls>>, "TIE" #Itf "<" #Cls "> must derive from " #Itf); \
  ZelAsmDeclareTIE(Itf, Cls) { return ZelCreateTIE<TIE##Itf<Cls>, Itf, Cls>(object, second); }          \
  ZelAsmFillStep(CreateTIE##Itf##Cls, &ZelAsmEnterImplementation<Cls, Itf, &CreateTIE##Itf##Cls>, nullptr)

// fctCreate<Cls>: a new object made with the default constructor, one
// reference for the caller.
#define ZelAsmDefineCreateByName(Cls) \
  ZelBaseUnknown* fctCreate##Cls() { return new Cls(); }
#define ZelAsmRegisterByName(Cls)                      \
  ZelAsmCheckStepKind(fctCreate##Cls, CreationByName); \
  ZelAsmCheckDeclared(Cls);                            \
  ZelAsmDefineCreateByName(Cls)                        \
  ZelAsmFillStep(fctCreate##Cls, &ZelAsmEnterCreationByName<Cls, &fctCreate##Cls>, nullptr)

// Creation by name through a function written by hand beside the line
// (ZelBaseUnknown* fctCreate<Name>(), one reference for the caller), entered
// under "<Name>": for what is not one class's default construction, such as
// an introspection builder.
#define ZelAsmRegisterByNameFunction(Name)              \
  ZelAsmCheckStepKind(fctCreate##Name, CreationByName); \
  ZelAsmFillStep(                                       \
      fctCreate##Name, [] { ZelFillDictionary::RegisterFunctionCreation(#Name, &fctCreate##Name); }, nullptr)

// Defines the interface's exported identifier IID_<Itf> (declared extern in
// its header) from the GUID given, its class questions, its handle's
// question and its load step.
#define ZelAsmRegisterInterface(Itf, ...)              \
  ZelAsmCheckStepKind(IID_##Itf, InterfaceIdentifier); \
  const IID IID_##Itf = __VA_ARGS__;                   \
  ZelAsmImplementInterface(Itf, IID_##Itf)             \
  ZelImplementHandler(Itf, IID_##Itf)                  \
  ZelAsmFillStep(IID_##Itf, &ZelAsmEnterInterfaceIdentifier<Itf>, nullptr)
