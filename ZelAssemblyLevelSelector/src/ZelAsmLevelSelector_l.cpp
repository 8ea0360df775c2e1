#include "ZelAsmLevelSelector_l.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ZelAsmBalloonManager.h"
#include "ZelAsmLevelSelectorBalloonManager.h"
#include "ZelAsmLevelSelectorPreselectionNotification.h"
#include "ZelAsmLevelSelectorSelectionNotification.h"
#include "ZelAsmRegistration.h"
#include "ZelAssemblyUIBaseAssert.h"
#include "ZelHostCatalogs.h"
#include "ZelHostPathElement.h"
#include "ZelHostPixelImage.h"
#include "ZelHostProduct.h"
#include "ZelICharacteristicColor.h"

ZelAsmImplementClass(ZelAsmLevelSelector_l, TypeOfClass_Implementation, ZelCommand, "0")
ZelAsmRegisterByName(ZelAsmLevelSelector_l)

ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_LEVEL_SELECTION)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_ACTIVATED)
ZelAsmImplementEvent(ZelAsmLevelSelector_l, ASM_LEVEL_SELECTOR_DEACTIVATED)

namespace {
ZelAsmLevelSelectorBalloonManager::Lookup g_balloonManagerLookup = nullptr;  // null: the library's own

// The manager (no reference added); null, reported, when there is none.
ZelAsmBalloonManager* FindBalloonManager() {
  ZelAsmBalloonManager* manager =
      g_balloonManagerLookup ? g_balloonManagerLookup() : ZelAsmBalloonManager::GetBalloonManager();
  if (!manager) ZelAsmReportNullPointer(manager);
  return manager;
}
}  // namespace

ZelAsmLevelSelectorBalloonManager::Lookup ZelAsmLevelSelectorBalloonManager::ReplaceLookup(Lookup lookup) {
  const Lookup before = g_balloonManagerLookup;
  g_balloonManagerLookup = lookup;
  return before;
}

ZelAsmLevelSelector_l::ZelAsmLevelSelector_l() {
  ResetSettings();
  _preselection.Reset(new ZelAsmLevelSelectorPreselectionNotification);
  _selection.Reset(new ZelAsmLevelSelectorSelectionNotification);

  ZelFrmEditor* editor = ZelFrmEditor::GetCurrentEditor();
  if (ZelAsmNullPointer(editor)) return;
  _compass.Reset(ZelOmxQI<ZelI3DCompass>(editor->GetCompass(0)));
  if (!_compass) return;
  ZelEventSubscriber* publisher = _compass->GetPublisher();
  _compassPublisher.Reset(publisher);
  const ZelCallbackEvent events[6] = {_compass->GetBeginManipulateEventName(),
                                      _compass->GetManipulateEventName(),
                                      _compass->GetEndManipulateEventName(),
                                      _compass->GetBeginMoveEventName(),
                                      _compass->GetMoveEventName(),
                                      _compass->GetEndMoveEventName()};
  for (int i = 0; i < 6; ++i)
    _compassCallbacks[i] =
        i % 3 == 0 ? AddCallback(publisher, events[i], &ZelAsmLevelSelector_l::_OnCompassInteractionBegins, this)
                   : AddCallback(publisher, events[i], &ZelAsmLevelSelector_l::_OnCompassInteraction, this);
}

ZelAsmLevelSelector_l::~ZelAsmLevelSelector_l() {
  // The reference is ours for the whole destruction: the manager's own
  // reference stays with the static handle that hands it out. Looked up (and
  // its absence reported) whether or not this selector forbade the balloons.
  ZelOmxSR<ZelAsmBalloonManager> manager = ZelOmxRetain(FindBalloonManager());
  if (manager && _forbadeBalloons) manager->EnableBalloons(1);
  _forbadeBalloons = false;
  ResetSettings();
  _preselection.Reset();
  _selection.Reset();
  if (ZelOmxSR<ZelBaseUnknown> alive{_compassPublisher.GetComponent()}) {
    ZelEventSubscriber* publisher = ZelSysDynamicCast(ZelEventSubscriber, alive.Get());
    for (ZelCallback& id : _compassCallbacks) {
      if (id) RemoveCallback(publisher, id);
      id = 0;
    }
  }
  _compassPublisher.Reset();
  manager.Reset();
  _compass.Reset();
}

void ZelAsmLevelSelector_l::AddLevelType(const char* interfaceName) { _levelTypes.Append(ZelString(interfaceName)); }

void ZelAsmLevelSelector_l::RemoveAllLevelTypes() { _levelTypes.RemoveAll(); }

// The parse filters only when it has both object and method, so a null for either one turns
// filtering off.
void ZelAsmLevelSelector_l::SetFilter(ZelBaseUnknown* object, FilterMethod method) {
  _filterObject.Reset(object);
  _filterMethod = method;
}

void ZelAsmLevelSelector_l::SetModifierTriggeringState(unsigned char state) {
  // The base class hears of changes only: setting 1 when the state is already 1 returns before the
  // call.
  if (state == _modifierTriggeringState) return;
  _modifierTriggeringState = state;
  ZelLiveLevelSelectionCmd::SetModifierTriggeringState(state);
}

// Runs first in the constructor, before the notifications and the compass are set, so it must not
// rely on them. It runs again in the destructor.
void ZelAsmLevelSelector_l::ResetSettings() {
  _filterMethod = nullptr;
  _filterObject.Reset();
  _levelTypes.RemoveAll();
  SetModifierTriggeringState(1);
  SetAfterwardLevelModificationState(1);
  SetLongModifierPressState(1);
  SetMouseWheelActivationState(1);
  RemoveBufferedPath();
}

namespace {

const char kCatalog[] = "ZelAsmLevelSelector_l";

enum class Geometry { None, Element, Primitive };

// The name is compared for equality, so an element with any other class name counts as None.
Geometry GeometryOf(ZelBaseUnknown* element) {
  const std::string name = element->GetImpl()->IsA();
  if (name == "ZelModelForRep3D") return Geometry::Element;
  if (name == "ZelModelForSubElement" || name == "ZelModelForSubElements") return Geometry::Primitive;
  return Geometry::None;
}

// Whether element answers one of the interfaces named in types.
bool AnswersOneOf(ZelBaseUnknown* element, const ZelListValZelString& types) {
  for (int i = 1; i <= types.Size(); ++i) {
    ZelOmxSR<ZelBaseUnknown> answer;
    const HRESULT hr = element->QueryInterface(types[i].ConvertToChar(), ZelOmxOut(answer));
    if (SUCCEEDED(hr) && answer) return true;
  }
  return false;
}

// Removes the level path at position, releasing the list's reference on it.
void DropLevelPath(ZelRawCollPV& paths, int position) {
  ZelOmxSR<ZelPathElement> dropped(static_cast<ZelPathElement*>(paths[position]));
  paths.RemovePosition(position);
}

// Each level path appended holds one reference, handed over with the list.
void BuildLevelPaths(ZelPathElement* picked, const ZelListValZelString& types, ZelRawCollPV& paths) {
  // Works on a copy, since the loops shorten the path and the caller's pick must stay whole.
  ZelOmxSR<ZelPathElement> rest(picked->Copy());
  if (!rest) return ZelAsmReportNullPointer(rest);
  // Without types each element is a level, leaf first: A/B/C gives A/B/C, then A/B, then A.
  if (types.Size() == 0) {
    while (rest->GetSize()) {
      ZelPathElement* level = rest->Copy();
      if (!level) return ZelAsmReportNullPointer(level);
      paths.Append(level);
      rest->RemoveLeafElement();
    }
    return;
  }
  // Take A/B/C/D where only A and C answer. D does not, so below is 1 and the first level is
  // A/B/C; the rest becomes A/B. B does not, below is 1 again and the second level is A; the rest
  // is then empty and the loop ends.
  while (rest->GetSize()) {
    // From the leaf up: how many elements lie below the first that answers.
    int below = 0;
    bool found = false;
    rest->InitToLeafElement();
    while (ZelBaseUnknown* element = rest->NextFatherElement()) {
      if ((found = AnswersOneOf(element, types))) break;
      ++below;
    }
    // None of the remaining elements answers, so no shorter path can give a level either. Those
    // already appended stand.
    if (!found) return;
    ZelPathElement* level = rest->Copy();
    if (!level) return ZelAsmReportNullPointer(level);
    for (int i = 0; i < below; ++i) level->RemoveLeafElement();
    paths.Append(level);
    // The copy it replaces goes with the Reset: one remainder alive at a time.
    rest.Reset(level->Copy());
    if (!rest) return ZelAsmReportNullPointer(rest);
    rest->RemoveLeafElement();
  }
}

// The alias comes first, an empty one counting as none; then a catalogue message for the two kinds
// of geometry, and last the class name.
ZelUnicodeString TextOf(ZelBaseUnknown* element) {
  ZelUnicodeString text;
  if (ZelIAlias_var alias{element}) alias->GetAlias(text);
  if (text.GetLengthInChar()) return text;
  switch (GeometryOf(element)) {
    case Geometry::Element:
      return ZelMsgCatalog::BuildMessage(ZelUnicodeString(kCatalog), ZelUnicodeString("GeometricElement"));
    case Geometry::Primitive:
      return ZelMsgCatalog::BuildMessage(ZelUnicodeString(kCatalog), ZelUnicodeString("GeometricPrimitive"));
    case Geometry::None:
      break;
  }
  return ZelUnicodeString(element->GetImpl()->IsA());
}

// A new image (one reference for the caller), or null. The name is the
// image's below the image folders, a backslash before each sub-folder
// ("sub\\Icon"); the host's lookup refuses what would reach outside them.
// The empty name is looked up too: an image file called ".png" is the icon of
// every level that is not geometry and has no image of its own.
ZelPixelImage* LoadIcon(const std::string& name) {
  for (const std::string& file : {name + ".png", "large\\" + name + ".png"}) {
    const ZelString path = ZelGetImagePathName(ZelString(file.c_str()));
    if (path.IsNull()) continue;
    if (ZelPixelImage* image = ZelPixelImage::CreateFromFile(path, 1, 0)) return image;
  }
  return nullptr;
}

ZelPixelImage* IconOf(ZelBaseUnknown* element) {
  if (ZelIIcon_var icon{element}) {
    ZelUnicodeString name;
    icon->GetIconName(name);
    if (ZelPixelImage* image = LoadIcon(name.ConvertToChar())) return image;
  }
  switch (GeometryOf(element)) {
    case Geometry::Element:
      return LoadIcon("I_AsmLevelSelector_ModelForRep");
    case Geometry::Primitive:
      return LoadIcon("I_AsmLevelSelector_ModelForSubElt");
    case Geometry::None:
      break;
  }
  return LoadIcon("");
}

void ColourOf(ZelBaseUnknown* element, int (&rgb)[3]) {
  // The -1 marks a component nobody set, so an element without the interface fails the range test
  // and gets a default. Defaults replace the whole colour: (120, 300, 40) does not keep its 120
  // and 40.
  rgb[0] = rgb[1] = rgb[2] = -1;
  if (ZelICharacteristicColor_var colour{element}) colour->GetCharacteristicColor(rgb[0], rgb[1], rgb[2]);
  // A component out of range is as good as missing.
  if (std::all_of(std::begin(rgb), std::end(rgb), [](int c) { return c >= 0 && c <= 255; })) return;
  // Asked before the occurrence interface, so an element that answers both gets the representation
  // colour, 10, 250, 50.
  const bool representation =
      ZelIPLMNavRepReference_var(element) || ZelIPLMNavRepInstance_var(element) || ZelIPLMNavRepOccurrence_var(element);
  if (representation) {
    rgb[0] = 10, rgb[1] = 250, rgb[2] = 50;
  } else if (ZelIPLMNavOccurrence_var(element)) {
    rgb[0] = 140, rgb[1] = 250, rgb[2] = 250;
  } else {
    rgb[0] = 250, rgb[1] = 250, rgb[2] = 10;
  }
}

}  // namespace

void ZelAsmLevelSelector_l::ParsePickPathElementRGB(ZelPathElement* picked, ZelRawCollPV& paths,
                                                    ZelListValZelUnicodeString& texts, ZelRawCollPV& icons,
                                                    ZelListValInt& colours) {
  paths.RemoveAll();
  texts.RemoveAll();
  icons.RemoveAll();
  colours.RemoveAll();
  if (!picked) return;
  // A filter may drop the last reference anyone else holds on the selector.
  ZelKeepAlive self(this);
  BuildLevelPaths(picked, _levelTypes, paths);

  // The filter is the one set when the build began, object and method taken
  // together: a filter that changes or clears the selector's filter (or
  // resets it) meanwhile applies from the next build, and its object is held
  // until this one ends.
  const FilterMethod method = _filterMethod;
  if (ZelOmxSR<ZelBaseUnknown> object{_filterObject.GetComponent()}; object && method) {
    for (int i = 1; i <= paths.Size();) {
      auto* level = static_cast<ZelPathElement*>(paths[i]);
      if ((object.Get()->*method)(level)) {
        ++i;
        continue;
      }
      DropLevelPath(paths, i);
    }
  }

  for (int i = 1; i <= paths.Size();) {
    auto* level = static_cast<ZelPathElement*>(paths[i]);
    ZelBaseUnknown* element = nullptr;
    if (level) {
      level->InitToLeafElement();
      element = level->NextFatherElement();
    }
    if (!element) {
      // Its entry would show the next level's text: the path goes too.
      ZelAsmReportNullPointer(element);
      DropLevelPath(paths, i);
      continue;
    }
    int rgb[3];
    ColourOf(element, rgb);
    texts.Append(TextOf(element));
    icons.Append(IconOf(element));
    for (int c : rgb) colours.Append(c);
    ++i;
  }
}

void ZelAsmLevelSelector_l::_Publish(ZelCallbackEvent event, ZelNotification* notification, void* sender) {
  // A listener may drop the last outside reference during the dispatch; self keeps the selector
  // until the dispatch is over.
  ZelKeepAlive self(this);
  GetDefaultCallbackManager(this)->DispatchCallbacks(event, notification, sender);
}

template <class Widget, class Published>
void ZelAsmLevelSelector_l::_PassOnLevel(ZelNotification* notification, Published* published,
                                         void (Published::*setPath)(ZelPathElement*), void (Published::*setLevel)(int),
                                         const char* (*event)()) {
  if (ZelAsmNullPointer(published)) return;
  auto* widget = ZelSysDynamicCast(Widget, notification);
  if (!widget) return;
  int level = 0;
  widget->GetCurrentLevel(level);
  (published->*setPath)(widget->GetCurrentPath());
  (published->*setLevel)(level);
  _Publish(event(), published, this);
}

void ZelAsmLevelSelector_l::OnLevelPreselection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                                ZelSubscriberData data, ZelCallback callback) {
  ZelKeepAlive self(this);
  ZelLiveLevelSelectionCmd::OnLevelPreselection(event, sender, notification, data, callback);
  _PassOnLevel<ZelLiveSelectionWidget3DPreselectionNotification>(
      notification, _preselection.Get(), &ZelAsmLevelSelectorPreselectionNotification::SetPreselectedLevelPath,
      &ZelAsmLevelSelectorPreselectionNotification::SetPreselectedLevel, &ASM_LEVEL_SELECTOR_LEVEL_PRESELECTION);
}

void ZelAsmLevelSelector_l::OnWidgetSelection(ZelCallbackEvent event, void* sender, ZelNotification* notification,
                                              ZelSubscriberData data, ZelCallback callback) {
  ZelKeepAlive self(this);
  ZelLiveLevelSelectionCmd::OnWidgetSelection(event, sender, notification, data, callback);
  _PassOnLevel<ZelLiveSelectionWidget3DSelectionNotification>(
      notification, _selection.Get(), &ZelAsmLevelSelectorSelectionNotification::SetSelectedLevelPath,
      &ZelAsmLevelSelectorSelectionNotification::SetSelectedLevel, &ASM_LEVEL_SELECTOR_LEVEL_SELECTION);
}

void ZelAsmLevelSelector_l::_EnableBalloons(unsigned char enable) {
  ZelOmxSR<ZelAsmBalloonManager> manager = ZelOmxRetain(FindBalloonManager());
  if (!manager) return;
  if (enable) {
    // Balloons another selector forbade are not ours to show.
    if (!_forbadeBalloons) return;
    manager->EnableBalloons(1);
    _forbadeBalloons = false;
  } else {
    manager->EnableBalloons(0);
    _forbadeBalloons = true;
  }
}

void ZelAsmLevelSelector_l::OnActivation() {
  ZelKeepAlive self(this);
  // The state changes before the event goes out, so that a listener looking at the selector during
  // the dispatch finds it already active.
  _active = true;
  _EnableBalloons(0);
  _Publish(ASM_LEVEL_SELECTOR_ACTIVATED(), nullptr, nullptr);
}

void ZelAsmLevelSelector_l::OnDeactivation() {
  // Said once: the end of a compass interaction says it before the host
  // takes the widget down, and a handler of it may have the host do so.
  if (!_active) return;
  ZelKeepAlive self(this);
  _active = false;
  _EnableBalloons(1);
  _Publish(ASM_LEVEL_SELECTOR_DEACTIVATED(), nullptr, nullptr);
}

void ZelAsmLevelSelector_l::_OnCompassInteractionBegins(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                        ZelCallback) {
  ZelKeepAlive self(this);
  // The host removes the widget without deactivating it: without this the
  // balloons would stay forbidden and the agents would wait for a deactivation
  // that never comes. It is said before the widget goes, for its going may
  // set off a new list (a handler of the pre-selection it clears picks
  // again), whose activation must come after it.
  ZelOmxSR<ZelLiveSelectionWidget3D> ending = ZelOmxRetain(GetWidget());
  if (_active) OnDeactivation();
  // A handler of the deactivation that picked again has the old list
  // replaced already: the new one stays.
  if (GetWidget() == ending.Get()) DestroyWidget();
}

// Takes the manipulate, move and end events of the compass and does nothing with them: the begin
// event has already taken the widget down.
void ZelAsmLevelSelector_l::_OnCompassInteraction(ZelCallbackEvent, void*, ZelNotification*, ZelSubscriberData,
                                                  ZelCallback) {}
