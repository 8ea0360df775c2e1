/*
 * Keeps three texts behind pointers that load steps fill and unload steps clear. The accessors
 * read them through OrEmpty, so a call outside that span needs no check by the caller.
 */
#include "ZelAsmBalloonStatics.h"

#include "ZelAsmBalloon.h"
#include "ZelAsmLoadTable.h"

namespace {
// Owned: built by their load step, destroyed by its unload.
ZelUnicodeString* g_closeId = nullptr;
ZelUnicodeString* g_replaceId = nullptr;
ZelUnicodeString* g_balloonClassName = nullptr;

// The fallback is static because a reference to it is returned and must outlive the call.
const ZelUnicodeString& OrEmpty(const ZelUnicodeString* s) {
  static const ZelUnicodeString empty;
  return s ? *s : empty;
}

// Deleting first lets a step run again without a leak; deleting null does nothing.
void Make(ZelUnicodeString*& slot, const char* text) {
  delete slot;
  slot = new ZelUnicodeString(text);
}
// The null put back here returns the accessor to OrEmpty's fallback; references handed out earlier
// end with the text.
void Destroy(ZelUnicodeString*& slot) {
  delete slot;
  slot = nullptr;
}

}  // namespace

ZelAsmFillStep(
    GenericCloseButtonId, [] { Make(g_closeId, "ZelAsmBalloonGenericCloseButton"); }, [] { Destroy(g_closeId); })
ZelAsmFillStep(
    GenericReplaceButtonId, [] { Make(g_replaceId, "ZelAsmBalloonGenericReplaceButton"); },
    [] { Destroy(g_replaceId); })
ZelAsmFillStep(
    BalloonClassName, [] { Make(g_balloonClassName, ZelAsmBalloon::ClassName()); }, [] { Destroy(g_balloonClassName); })

const ZelUnicodeString& ZelAsmBalloonStatics::GenericCloseButtonId() { return OrEmpty(g_closeId); }
const ZelUnicodeString& ZelAsmBalloonStatics::GenericReplaceButtonId() { return OrEmpty(g_replaceId); }
const ZelUnicodeString& ZelAsmBalloonStatics::BalloonClassName() { return OrEmpty(g_balloonClassName); }
