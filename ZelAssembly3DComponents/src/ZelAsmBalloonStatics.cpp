/*
 * Holds three shared strings on the heap, which numbered load steps create and delete, and hands
 * them out by reference. Before its step has run, or after its unload, a string reads as empty.
 */
#include "ZelAsmBalloonStatics.h"

#include "ZelAsmBalloon.h"
#include "ZelAsmLoadTable.h"

namespace {
// Owned: built by their load step, destroyed by its unload.
ZelUnicodeString* g_closeId = nullptr;
ZelUnicodeString* g_replaceId = nullptr;
ZelUnicodeString* g_balloonClassName = nullptr;

const ZelUnicodeString& OrEmpty(const ZelUnicodeString* s) {
  // Static, so the returned reference outlives the call.
  static const ZelUnicodeString empty;
  return s ? *s : empty;
}

void Make(ZelUnicodeString*& slot, const char* text) {
  // Deleting a null slot does nothing, so a first run is fine and a repeated one does not leak.
  delete slot;
  slot = new ZelUnicodeString(text);
}
void Destroy(ZelUnicodeString*& slot) {
  delete slot;
  // Null sends the accessors back to the empty string and makes a second unload harmless.
  slot = nullptr;
}

const ZelAsmLoadStepFiller step6(
    6, [] { Make(g_closeId, "ZelAsmBalloonGenericCloseButton"); }, [] { Destroy(g_closeId); });
const ZelAsmLoadStepFiller step7(
    7, [] { Make(g_replaceId, "ZelAsmBalloonGenericReplaceButton"); }, [] { Destroy(g_replaceId); });
const ZelAsmLoadStepFiller step8(
    8, [] { Make(g_balloonClassName, ZelAsmBalloon::ClassName()); }, [] { Destroy(g_balloonClassName); });
}  // namespace

// The reference is to the heap string itself, so it must not be kept past the unload.
const ZelUnicodeString& ZelAsmBalloonStatics::GenericCloseButtonId() { return OrEmpty(g_closeId); }
const ZelUnicodeString& ZelAsmBalloonStatics::GenericReplaceButtonId() { return OrEmpty(g_replaceId); }
const ZelUnicodeString& ZelAsmBalloonStatics::BalloonClassName() { return OrEmpty(g_balloonClassName); }
