// Builders shared by the balloon component tests: descriptions and component
// objects from short texts, and readable dumps of lists.
//
// A component text is an identifier ("A", a button), or a combo with its
// items ("C[X,Y]"). Every object comes from the component factory, so the
// handles are its only owners.
#pragma once

#include <initializer_list>
#include <string>

#include "ZelAsmBalloonComponentFactory.h"
#include "ZelAsmBalloonServices.h"
#include "ZelHostTesting.h"

namespace BalloonTest {

inline std::string Text(const ZelUnicodeString& s) { return s.ConvertToChar(); }

inline ZelAsmBalloonButton ButtonDescription(const char* id, int checkMode = 0, unsigned char checked = 0) {
  ZelAsmBalloonButton button;
  button.SetId(id);
  button.SetCheckMode(checkMode);
  button.SetCheckedState(checked);
  return button;
}

inline ZelAsmBalloonComboItem ItemDescription(const char* id) {
  ZelAsmBalloonComboItem item;
  item.SetId(id);
  return item;
}

inline ZelListValZelAsmBalloonComboItem ItemDescriptions(std::initializer_list<const char*> ids) {
  ZelListValZelAsmBalloonComboItem items;
  for (const char* id : ids) items.Append(ItemDescription(id));
  return items;
}

inline ZelAsmBalloonCombo ComboDescription(const char* id, std::initializer_list<const char*> itemIds) {
  ZelAsmBalloonCombo combo;
  combo.SetId(id);
  EXPECT_EQ(combo.AppendItems(ItemDescriptions(itemIds)), S_OK);
  return combo;
}

inline ZelIAsmBalloonComponent_var Button(const char* id, int checkMode = 0, unsigned char checked = 0) {
  ZelIAsmBalloonButton_var button;
  EXPECT_EQ(ZelAsmBalloonComponentFactory::CreateButton(ButtonDescription(id, checkMode, checked), button), S_OK);
  return ZelIAsmBalloonComponent_var(button);
}

inline ZelIAsmBalloonComponent_var Item(const char* id) {
  ZelIAsmBalloonComboItem_var item;
  EXPECT_EQ(ZelAsmBalloonComponentFactory::CreateComboItem(ItemDescription(id), item), S_OK);
  return ZelIAsmBalloonComponent_var(item);
}

inline ZelIAsmBalloonComponent_var Combo(const char* id, std::initializer_list<const char*> itemIds) {
  ZelIAsmBalloonCombo_var combo;
  EXPECT_EQ(ZelAsmBalloonComponentFactory::CreateCombo(ComboDescription(id, itemIds), combo), S_OK);
  return ZelIAsmBalloonComponent_var(combo);
}

inline ZelIAsmBalloonComponent_var Generic(int kind) {
  ZelIAsmBalloonGenericComponent_var generic;
  EXPECT_EQ(ZelAsmBalloonComponentFactory::CreateGenericComponent(kind, generic), S_OK);
  return ZelIAsmBalloonComponent_var(generic);
}

// "A" is a button, "C[X,Y]" a combo C with items X and Y.
inline ZelIAsmBalloonComponent_var FromText(const std::string& text) {
  const auto open = text.find('[');
  if (open == std::string::npos) return Button(text.c_str());
  ZelAsmBalloonCombo combo;
  combo.SetId(text.substr(0, open).c_str());
  ZelListValZelAsmBalloonComboItem items;
  std::string inner = text.substr(open + 1, text.size() - open - 2);
  for (std::size_t start = 0; start < inner.size();) {
    std::size_t comma = inner.find(',', start);
    if (comma == std::string::npos) comma = inner.size();
    items.Append(ItemDescription(inner.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  EXPECT_EQ(combo.AppendItems(items), S_OK);
  ZelIAsmBalloonCombo_var object;
  EXPECT_EQ(ZelAsmBalloonComponentFactory::CreateCombo(combo, object), S_OK);
  return ZelIAsmBalloonComponent_var(object);
}

inline ZelListValZelIAsmBalloonComponent_var ListFromText(std::initializer_list<const char*> texts) {
  ZelListValZelIAsmBalloonComponent_var list;
  for (const char* text : texts) list.Append(FromText(text));
  return list;
}

// The identifiers of a list, comma separated; "-" for a null handle.
template <class Handle>
std::string Ids(const ZelListVal<Handle>& list) {
  std::string ids;
  for (int position = 1; position <= list.Size(); ++position) {
    if (position > 1) ids += ",";
    ZelIAsmBalloonComponent_var component(list[position]);
    ids += component ? Text(component->GetId()) : "-";
  }
  return ids;
}

inline std::string Ids(const ZelListValZelAsmBalloonComboItem& items) {
  std::string ids;
  for (int position = 1; position <= items.Size(); ++position) {
    if (position > 1) ids += ",";
    ids += Text(items[position].GetId());
  }
  return ids;
}

// The items of a combo object, as component handles.
inline ZelListValZelIAsmBalloonComponent_var ItemsOf(const ZelIAsmBalloonComponent_var& component) {
  ZelListValZelIAsmBalloonComponent_var items;
  ZelIAsmBalloonCombo_var combo(component);
  if (!combo) {
    ADD_FAILURE() << "not a combo";
    return items;
  }
  ZelListValZelIAsmBalloonComboItem_var own;
  combo->GetItems(own);
  ZelAsmBalloonServices::ToComponentList(own, items);
  return items;
}

// Same object: both handles lead to one identity.
inline bool SameObject(const ZelBaseUnknown_var& a, const ZelBaseUnknown_var& b) {
  return a && b && a->GetImpl() == b->GetImpl();
}

}  // namespace BalloonTest
