#include <map>

#include "ZelHostDialog.h"
#include "ZelHostDialogCursorTable.h"
#include "ZelHostPixelImage.h"

namespace {
struct Cursor {
  ZelBaseUnknown_var image;  // holds one reference until the cursor is freed
  int hotSpot;
};
// Cursors outlive sessions, as they do in the application: only FreeCursor
// ends one.
std::map<unsigned int, Cursor>& Cursors() {
  static std::map<unsigned int, Cursor> cursors;
  return cursors;
}
constexpr int kImageCursor = 8;
}  // namespace

unsigned int ZelDlgDefCur(int kind, int hotSpot, ZelPixelImage* image) {
  if (kind != kImageCursor || (hotSpot != 0 && hotSpot != 1)) return 0;
  if (!image || image->GetWidth() == 0) return 0;
  // Identifiers are never reused, so a stale one frees or shows nothing.
  static unsigned int last = 0;
  const unsigned int id = ++last;
  Cursors().emplace(id, Cursor{ZelBaseUnknown_var(image), hotSpot});
  return id;
}

HRESULT ZelDialog::FreeCursor(unsigned int cursor) {
  auto& cursors = Cursors();
  auto it = cursors.find(cursor);
  if (it == cursors.end()) return S_FALSE;
  // Taken out before the image goes, so the table is whole whatever its
  // release does.
  Cursor gone = std::move(it->second);
  cursors.erase(it);
  return S_OK;
}

ZelPixelImage* ZelHostCursorTable::Find(unsigned int cursor, int* hotSpot) {
  auto& cursors = Cursors();
  auto it = cursors.find(cursor);
  if (hotSpot) *hotSpot = it == cursors.end() ? 0 : it->second.hotSpot;
  return it == cursors.end() ? nullptr : static_cast<ZelPixelImage*>(it->second.image.GetUnknown());
}

int ZelHostCursorTable::Count() { return static_cast<int>(Cursors().size()); }
