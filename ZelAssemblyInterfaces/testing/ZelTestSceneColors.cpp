/*
 * Lets a coloured scene object answer the colour interface through an extension. Enter registers a
 * creation function in the dictionary; that function makes the extension only when the object has
 * a colour, and the extension then reads the colour from the object it extends.
 */
#include "ZelTestSceneColors.h"

#include "ZelHostSceneObjects.h"
#include "ZelICharacteristicColor.h"

class ZelETestSceneColor : public ZelICharacteristicColor {
  ZelDeclareClass(ZelETestSceneColor);

 public:
  ZelETestSceneColor() = default;
  HRESULT GetCharacteristicColor(int& red, int& green, int& blue) override {
    auto* object = ZelSysDynamicCast(ZelHostSceneObject, GetImpl());
    // Read from the scene object at each call; no copy is kept here.
    return object && object->GetColor(red, green, blue) ? S_OK : E_FAIL;
  }

 protected:
  ~ZelETestSceneColor() override = default;
};

ZelImplementClassFW(ZelETestSceneColor, TypeOfClass_Extension, ZelICharacteristicColor, "ZelHostSceneObject",
                    "ZelAssemblyInterfacesTests")

namespace {
ZelBaseUnknown* CreateWhenColoured(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  auto* scene = object ? ZelSysDynamicCast(ZelHostSceneObject, object->GetImpl()) : nullptr;
  int r = 0, g = 0, b = 0;
  // Null means the interface is not answered, so the caller's handle stays null.
  if (!scene || !scene->GetColor(r, g, b)) return nullptr;
  return ZelCreateBOA<ZelICharacteristicColor, ZelETestSceneColor>(object, second);
}
}  // namespace

void ZelTestSceneColors::Enter() {
  // The static initialiser runs once, so repeated calls add a single dictionary entry.
  static const bool entered = [] {
    ZelFillDictionary(ZelETestSceneColor::MetaObject(), ZelICharacteristicColor::MetaObject(), &CreateWhenColoured);
    return true;
  }();
  (void)entered;
}
