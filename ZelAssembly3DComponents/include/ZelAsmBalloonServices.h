// List services of the balloon: looking at a list of component handles
// through another interface, comparing and copying two lists deeply, the
// identifier collision tests. Stateless functions; nothing is kept between calls.
//
// Lists of handles own their handles. Putting an object into a list of
// another interface asks it for that interface; an object that does not
// answer gives a null handle, which is kept so that positions still match.
// Every service that fills an output list empties it first (memory handling
// ReleaseAllocation), unless it says otherwise.
//
// The conversions and type tests are offered for the lists and handles of the
// five component interfaces (ZelAsmBalloonComponentHandle):
//
//   ZelListValZelIAsmBalloonComponent_var components;
//   ZelAsmBalloonServices::ToComponentList(buttons, components);
//   if (ZelAsmBalloonServices::IsComponentInList(components, candidate)) ...
//
// Null elements, a null component and handles that lack the interface a
// service relies on go through the assertion report; the service then goes on
// with the next element. No service returns an error code.
#pragma once

#include <type_traits>

#include "ExportedByZelAssembly3DComponents.h"
#include "ZelIAsmBalloonButton.h"
#include "ZelIAsmBalloonCombo.h"
#include "ZelIAsmBalloonComboItem.h"
#include "ZelIAsmBalloonComponent.h"
#include "ZelIAsmBalloonGenericComponent.h"
#include "ZelListValZelAsmBalloonComboItem.h"

// The handle types of the balloon component interfaces.
template <class Handle>
concept ZelAsmBalloonComponentHandle = std::is_same_v<Handle, ZelIAsmBalloonComponent_var> ||
    std::is_same_v<Handle, ZelIAsmBalloonButton_var> || std::is_same_v<Handle, ZelIAsmBalloonCombo_var> ||
    std::is_same_v<Handle, ZelIAsmBalloonComboItem_var> || std::is_same_v<Handle, ZelIAsmBalloonGenericComponent_var>;

namespace ZelAsmBalloonServices {

// ---------------------------------------------------------------- descriptions
// 1 when two items of the list have equal identifiers (resource files and
// visible flags play no part), else 0.
ExportedByZelAssembly3DComponents unsigned char HasDuplicateIds(const ZelListValZelAsmBalloonComboItem& items);

// ---------------------------------------------------------------- collisions
// The identifier collision test that decides whether component may join the
// components of list: 1 when its identifier equals that of an element or of
// an item of a combo element; when component is a combo, also when one of its
// items has the identifier of an element that is no combo or of an item of a
// combo element. A combo element's own identifier is not compared with the
// items of a component that is itself a combo. Null elements (and a null
// component) are reported and skipped.
ExportedByZelAssembly3DComponents unsigned char IsComponentInList(const ZelListValZelIAsmBalloonComponent_var& list,
                                                                  const ZelIAsmBalloonComponent_var& component);
// IsComponentInList of the items and the item, seen as components.
ExportedByZelAssembly3DComponents unsigned char IsInList(const ZelListValZelIAsmBalloonComboItem_var& items,
                                                         const ZelIAsmBalloonComboItem_var& item);

// ---------------------------------------------------------------- comparison
// 1 when both lists have the same length and, position by position, hold
// components of equal identifier, resource file and visible flag whose
// type-specific state is the same for every interface that both answer
// (combo, button, combo item, generic component). The preselected flag is
// never compared. A position where either side is null is reported and does
// not make the lists differ.
ExportedByZelAssembly3DComponents unsigned char AreComponentListsEqual(
    const ZelListValZelIAsmBalloonComponent_var& first, const ZelListValZelIAsmBalloonComponent_var& second);

// ---------------------------------------------------------------- copies
// Replaces the content of output by a deep copy of each source element
// (ZelAsmBalloonComponentFactory::CloneComponent), in order; an element that
// cannot be copied keeps its position as a null handle. source may be output
// itself.
ExportedByZelAssembly3DComponents void CloneComponentList(const ZelListValZelIAsmBalloonComponent_var& source,
                                                          ZelListValZelIAsmBalloonComponent_var& output);

// ---------------------------------------------------------------- conversions
// Empties output, then appends a copy of each non-null item's description, in
// order; a null element is reported and skipped.
ExportedByZelAssembly3DComponents void ToComboItemDescriptions(const ZelListValZelIAsmBalloonComboItem_var& source,
                                                               ZelListValZelAsmBalloonComboItem& output);

// Appends each source element as a component handle, in order, after what
// output already holds.
template <ZelAsmBalloonComponentHandle Handle>
void AppendToComponentList(ZelListValZelIAsmBalloonComponent_var& output, const ZelListVal<Handle>& source) {
  const int count = source.Size();  // fixed first: source may be output
  for (int position = 1; position <= count; ++position) output.Append(ZelIAsmBalloonComponent_var(source[position]));
}

// Replaces the content of output by the source elements as component handles.
template <ZelAsmBalloonComponentHandle Handle>
void ToComponentList(const ZelListVal<Handle>& source, ZelListValZelIAsmBalloonComponent_var& output) {
  // Built aside first, so that source may be output itself.
  ZelListValZelIAsmBalloonComponent_var converted(source.Size());
  AppendToComponentList(converted, source);
  output.RemoveAll(ZelCollec::ReleaseAllocation);
  output.Swap(converted);
}

// Replaces the content of output by the source elements as combo item handles.
template <ZelAsmBalloonComponentHandle Handle>
void ToComboItemList(const ZelListVal<Handle>& source, ZelListValZelIAsmBalloonComboItem_var& output) {
  ZelListValZelIAsmBalloonComboItem_var converted(source.Size());
  for (int position = 1; position <= source.Size(); ++position)
    converted.Append(ZelIAsmBalloonComboItem_var(source[position]));
  output.RemoveAll(ZelCollec::ReleaseAllocation);
  output.Swap(converted);
}

// ---------------------------------------------------------------- type tests
// 1 when the object answers the interface, 0 otherwise and for a null handle.
template <ZelAsmBalloonComponentHandle Handle>
unsigned char IsCombo(const Handle& component) {
  return ZelIAsmBalloonCombo_var(component) ? 1 : 0;
}
template <ZelAsmBalloonComponentHandle Handle>
unsigned char IsComboItem(const Handle& component) {
  return ZelIAsmBalloonComboItem_var(component) ? 1 : 0;
}
// The close and replace buttons.
template <ZelAsmBalloonComponentHandle Handle>
unsigned char IsGenericComponent(const Handle& component) {
  return ZelIAsmBalloonGenericComponent_var(component) ? 1 : 0;
}

}  // namespace ZelAsmBalloonServices
