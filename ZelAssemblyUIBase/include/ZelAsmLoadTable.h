// The library's load-time registration table.
//
// Loading the library runs a fixed sequence of steps: the classes, extensions,
// adapters and creation functions it enters into the host's dictionary, and
// the few statics it builds. ZelAsmLoadStepList below is that sequence, the
// only place where a step's number and description are written; the step
// enumeration, the descriptions and the checks of the table are all made from
// it. A step is named after what it registers:
//
//   BOA and extension   CreateBOA<Interface><Class>   "<Class> implements <Interface> (BOA)"
//   TIE                 CreateTIE<Interface><Class>   "<Class> implements <Interface> (TIE)"
//   creation by name    fctCreate<Class>              "by name: <Class>"
//   interface id        IID_<Interface>               "interface identifier IID_<Interface>"
//   static              a name of its own             its own description
//
// Each module fills the slots of its own steps while its code is being loaded
// (static initialisation), before the library's entry point runs, by one line
// beside the class (ZelAsmRegistration.h):
//
//   ZelAsmRegisterBOA(ZelIAsmBalloonButton, ZelAsmBalloonButtonImpl)
//   ZelAsmFillStep(GenericCloseButtonId, &MakeCloseButtonId, &DestroyCloseButtonId)
//
// A line that names a step the table does not have does not compile; a step
// that no module fills runs nothing (its class is not built yet).
//
// Load runs the load function of every step, 1 to StepCount, in order; Unload
// runs the unload function of every loaded step, in reverse order, so statics
// are destroyed in reverse order of construction. Dictionary entries and
// metaclasses are never removed; a second load enters the same keys again.
//
// Everything runs on the thread that loads the library; nothing is locked.
#pragma once

#include <cstddef>
#include <vector>

#include "ExportedByZelAssemblyUIBase.h"

// The steps, in their fixed order. Each entry is one of:
//   BOA(number, Interface, Class)   EXT(number, Interface, Extension)
//   TIE(number, Interface, Class)   BYNAME(number, Class)
//   IID(number, Interface)          STATIC(number, Name, "description")
#define ZelAsmLoadStepList(BOA, TIE, EXT, BYNAME, IID, STATIC)                             \
  BOA(1, ZelIAsmBalloonButton, ZelAsmBalloonButtonImpl)                                    \
  BOA(2, ZelIAsmBalloonCombo, ZelAsmBalloonComboImpl)                                      \
  BOA(3, ZelIAsmBalloonComboItem, ZelAsmBalloonComboItemImpl)                              \
  TIE(4, ZelIBarViewController, ZelAsmBalloonController)                                   \
  TIE(5, ZelIAsmBalloonGenericComponent, ZelAsmBalloonGenericButtonImpl)                   \
  STATIC(6, GenericCloseButtonId, "static string \"ZelAsmBalloonGenericCloseButton\"")     \
  STATIC(7, GenericReplaceButtonId, "static string \"ZelAsmBalloonGenericReplaceButton\"") \
  STATIC(8, BalloonClassName, "static string holding ZelAsmBalloon::ClassName()")          \
  STATIC(9, BalloonManager, "balloon manager singleton (released at unload)")              \
  TIE(10, ZelIBarViewModel, ZelAsmBalloonModel)                                            \
  BYNAME(11, ZelAsmFlagButtonSYPMetaClassBuilder)                                          \
  BYNAME(12, ZelAsmIndicatorTextContentSYPMetaClassBuilder)                                \
  EXT(13, ZelIAsmBalloonComponent, ZelEAsmBalloonButtonComponent)                          \
  EXT(14, ZelIAsmBalloonComponent, ZelEAsmBalloonComboComponent)                           \
  EXT(15, ZelIAsmBalloonComponent, ZelEAsmBalloonComboItemComponent)                       \
  IID(16, ZelIAsmBalloonButton)                                                            \
  IID(17, ZelIAsmBalloonCombo)                                                             \
  IID(18, ZelIAsmBalloonComboItem)                                                         \
  IID(19, ZelIAsmBalloonComponent)                                                         \
  IID(20, ZelIAsmBalloonGenericComponent)                                                  \
  BOA(21, ZelIAsmLevelSelectorFactory, ZelAsmLevelSelectorFactoryImpl)                     \
  BYNAME(22, ZelAsmLevelSelectorFactoryImpl)                                               \
  BOA(23, ZelIAsmLevelSelectorSessionManager, ZelAsmLevelSelectorSessionManagerImpl)       \
  BYNAME(24, ZelAsmLevelSelectorSessionManagerImpl)                                        \
  STATIC(25, LevelSelectorSessionList, "level selector session list, empty")               \
  BYNAME(26, ZelAsmLevelSelector_l)                                                        \
  EXT(27, ZelIAsmLevelSelector, ZelEAsmLevelSelector)                                      \
  EXT(28, ZelIAsmLevelSelectorCSOContainer, ZelEAsmLevelSelectorCSOContainer)              \
  STATIC(29, EnvConfig, "ZelAssemblyUIBaseEnvConfigMng constructed")                       \
  TIE(30, ZelIModelEvents, ZelModelEventsSubscriber)

// What a step does.
enum class ZelAsmLoadStepKind {
  Implementation,       // a class answers an interface it derives from (BOA)
  TieAdapter,           // a class answers an interface through an adapter object
  Extension,            // an extension answers an interface on the class it extends
  CreationByName,       // a class can be created from its name
  InterfaceIdentifier,  // an interface identifier and its metaclass
  Static,               // a static of the library, built at load
};

// The steps by name; the value is the step's number.
#define ZelAsmLoadStep_BOA(n, Itf, Cls) CreateBOA##Itf##Cls = n,
#define ZelAsmLoadStep_TIE(n, Itf, Cls) CreateTIE##Itf##Cls = n,
#define ZelAsmLoadStep_BYNAME(n, Cls) fctCreate##Cls = n,
#define ZelAsmLoadStep_IID(n, Itf) IID_##Itf = n,
#define ZelAsmLoadStep_STATIC(n, Name, Description) Name = n,
enum class ZelAsmLoadStep : int {
  ZelAsmLoadStepList(ZelAsmLoadStep_BOA, ZelAsmLoadStep_TIE, ZelAsmLoadStep_BOA, ZelAsmLoadStep_BYNAME,
                     ZelAsmLoadStep_IID, ZelAsmLoadStep_STATIC)
};
#undef ZelAsmLoadStep_BOA
#undef ZelAsmLoadStep_TIE
#undef ZelAsmLoadStep_BYNAME
#undef ZelAsmLoadStep_IID
#undef ZelAsmLoadStep_STATIC

struct ZelAsmLoadStepInfo {
  int number;
  ZelAsmLoadStep step;
  ZelAsmLoadStepKind kind;
  const char* name;         // the step's name, as in ZelAsmLoadStep
  const char* description;  // what the step registers or builds
};

#define ZelAsmLoadInfo_BOA(n, Itf, Cls)                                                               \
  {n, ZelAsmLoadStep::CreateBOA##Itf##Cls, ZelAsmLoadStepKind::Implementation, "CreateBOA" #Itf #Cls, \
   #Cls " implements " #Itf " (BOA)"},
#define ZelAsmLoadInfo_TIE(n, Itf, Cls)                                                           \
  {n, ZelAsmLoadStep::CreateTIE##Itf##Cls, ZelAsmLoadStepKind::TieAdapter, "CreateTIE" #Itf #Cls, \
   #Cls " implements " #Itf " (TIE)"},
#define ZelAsmLoadInfo_EXT(n, Itf, Cls)                                                          \
  {n, ZelAsmLoadStep::CreateBOA##Itf##Cls, ZelAsmLoadStepKind::Extension, "CreateBOA" #Itf #Cls, \
   #Cls " implements " #Itf " (BOA)"},
#define ZelAsmLoadInfo_BYNAME(n, Cls) \
  {n, ZelAsmLoadStep::fctCreate##Cls, ZelAsmLoadStepKind::CreationByName, "fctCreate" #Cls, "by name: " #Cls},
#define ZelAsmLoadInfo_IID(n, Itf)                                                     \
  {n, ZelAsmLoadStep::IID_##Itf, ZelAsmLoadStepKind::InterfaceIdentifier, "IID_" #Itf, \
   "interface identifier IID_" #Itf},
#define ZelAsmLoadInfo_STATIC(n, Name, Description) \
  {n, ZelAsmLoadStep::Name, ZelAsmLoadStepKind::Static, #Name, Description},
inline constexpr ZelAsmLoadStepInfo ZelAsmLoadSteps[] = {ZelAsmLoadStepList(ZelAsmLoadInfo_BOA, ZelAsmLoadInfo_TIE,
                                                                            ZelAsmLoadInfo_EXT, ZelAsmLoadInfo_BYNAME,
                                                                            ZelAsmLoadInfo_IID, ZelAsmLoadInfo_STATIC)};
#undef ZelAsmLoadInfo_BOA
#undef ZelAsmLoadInfo_TIE
#undef ZelAsmLoadInfo_EXT
#undef ZelAsmLoadInfo_BYNAME
#undef ZelAsmLoadInfo_IID
#undef ZelAsmLoadInfo_STATIC

// The list holds every step once, numbered 1, 2, ... in its own order.
constexpr bool ZelAsmLoadStepsAreInOrder() {
  int expected = 1;
  for (const ZelAsmLoadStepInfo& info : ZelAsmLoadSteps)
    if (info.number != expected++ || static_cast<int>(info.step) != info.number) return false;
  return true;
}
static_assert(ZelAsmLoadStepsAreInOrder(), "the load steps are numbered 1, 2, ... in the order of the list");

class ExportedByZelAssemblyUIBase ZelAsmLoadTable {
 public:
  static constexpr int StepCount = static_cast<int>(sizeof ZelAsmLoadSteps / sizeof ZelAsmLoadSteps[0]);
  using StepFunction = void (*)();

  static constexpr const ZelAsmLoadStepInfo& Info(ZelAsmLoadStep step) {
    return ZelAsmLoadSteps[static_cast<int>(step) - 1];
  }
  static constexpr ZelAsmLoadStepKind KindOf(ZelAsmLoadStep step) { return Info(step).kind; }

  // Puts a module's functions into the slot of step; either may be null. A
  // step outside the table (1 to StepCount) is refused (returns 0).
  static int Fill(int step, StepFunction load, StepFunction unload);
  static int Fill(ZelAsmLoadStep step, StepFunction load, StepFunction unload) {
    return Fill(static_cast<int>(step), load, unload);
  }
  // What the step registers or builds, as the table fixes it; null outside the table.
  static const char* Description(int step);
  static int IsFilled(int step);
  static int IsFilled(ZelAsmLoadStep step) { return IsFilled(static_cast<int>(step)); }

  static void Load();    // a second Load without Unload does nothing
  static void Unload();  // nothing when not loaded
  static int IsLoaded();

  // What a module builds while the library is in use, beyond the statics of
  // the table (the flag layouts of the viewers), is released by a function
  // that the module hands here from its static initialisation: Unload runs
  // these first, in reverse order of registration, then the steps. At most
  // kReleaseCount of them; a null function or one more is refused (0).
  static constexpr int kReleaseCount = 8;
  static int AtUnload(StepFunction release);

  // What Load and Unload did, step by step, since the process started.
  struct JournalEntry {
    int step;
    bool loading;  // false: unloading
    bool filled;   // false: the slot was empty, nothing ran
  };
  static const std::vector<JournalEntry>& Journal();
};

// Fills a slot from a module's static initialisation.
struct ZelAsmLoadStepFiller {
  ZelAsmLoadStepFiller(ZelAsmLoadStep step, ZelAsmLoadTable::StepFunction load, ZelAsmLoadTable::StepFunction unload) {
    ZelAsmLoadTable::Fill(step, load, unload);
  }
};

// Fills the step of that name with a load and an unload function (either may
// be nullptr; a lambda without captures will do).
#define ZelAsmFillStep(Step, ...)                                                     \
  namespace {                                                                         \
  const ZelAsmLoadStepFiller zelAsmLoadStep##Step(ZelAsmLoadStep::Step, __VA_ARGS__); \
  }

// Registers a release function from a module's static initialisation.
#define ZelAsmReleaseAtUnload(Name, release)                                            \
  namespace {                                                                           \
  [[maybe_unused]] const int zelAsmAtUnload##Name = ZelAsmLoadTable::AtUnload(release); \
  }

// The library's entry points, called by the host when it loads and unloads it.
extern "C" ExportedByZelAssemblyUIBase void ZelAssemblyUIBase_Load();
extern "C" ExportedByZelAssemblyUIBase void ZelAssemblyUIBase_Unload();
