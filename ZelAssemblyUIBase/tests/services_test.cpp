#include <algorithm>
#include <vector>

#include "ZelAssemblyUIBaseServices.h"
#include "ZelHostTesting.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

class ZelAsmTestWatched : public ZelBaseUnknown {
  ZelDeclareClass(ZelAsmTestWatched);

 protected:
  ~ZelAsmTestWatched() override = default;
};
ZelImplementClassFW(ZelAsmTestWatched, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelAssemblyUIBase")

namespace {

// A registry of weak references over objects, some of which a case destroys.
struct Registry {
  std::vector<ZelBaseUnknown*> objects;  // each holds one reference until destroyed
  std::vector<ZelSysWeakRef*> weaks;     // each holds one reference of the test, to read counts
  list<ZelSysWeakRef> entries;           // each entry owns one reference

  explicit Registry(int n) {
    for (int i = 0; i < n; ++i) {
      objects.push_back(new ZelAsmTestWatched);
      ZelSysWeakRef* weak = objects.back()->GetComponentWeakRef();  // the list's reference
      entries.Append(weak);
      weak->AddRef();  // the test's reference
      weaks.push_back(weak);
    }
  }
  void Destroy(int i) {
    objects[i]->Release();
    objects[i] = nullptr;
  }
  ~Registry() {
    ZelAssemblyUIBaseServices::SafeRemoveAll(entries);
    for (ZelBaseUnknown* o : objects)
      if (o) o->Release();
    for (ZelSysWeakRef* w : weaks) w->Release();
  }
};

TEST(ServicesTest, RemoveDestroyedObjectKeepsTheLivingInOrderAndReleasesEachDroppedOnce) {
  struct Case {
    const char* what;
    std::vector<int> destroyed;
  } cases[] = {{"none destroyed", {}}, {"some destroyed", {0, 2, 3}}, {"all destroyed", {0, 1, 2, 3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Registry r(5);
    for (int i : c.destroyed) r.Destroy(i);
    ZelAssemblyUIBaseServices::RemoveDestroyedObject(r.entries);
    std::vector<ZelSysWeakRef*> expected;
    for (int i = 0; i < 5; ++i) {
      const bool gone = std::find(c.destroyed.begin(), c.destroyed.end(), i) != c.destroyed.end();
      // A living object holds a reference on its weak reference, the list
      // keeps its own for the living only, and the test holds one throughout.
      EXPECT_EQ(ZelHostRefCount(r.weaks[i]), gone ? 1u : 3u) << i;
      if (!gone) expected.push_back(r.weaks[i]);
    }
    ASSERT_EQ(r.entries.Size(), static_cast<int>(expected.size()));
    for (int i = 1; i <= r.entries.Size(); ++i) EXPECT_EQ(r.entries[i], expected[i - 1]);
  }
}

TEST(ServicesTest, SafeRemoveAllReleasesEveryEntryOnceAndEmptiesTheList) {
  {
    Registry r(3);
    r.Destroy(1);
    ZelAssemblyUIBaseServices::SafeRemoveAll(r.entries);
    EXPECT_EQ(r.entries.Size(), 0);
    EXPECT_EQ(r.entries.Capacity(), 0);
    const ULONG expected[] = {2u, 1u, 2u};  // the test's, plus the object's while it lives
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ZelHostRefCount(r.weaks[i]), expected[i]) << i;
  }
  list<ZelSysWeakRef> empty;
  ZelAssemblyUIBaseServices::SafeRemoveAll(empty);
  EXPECT_EQ(empty.Size(), 0);
}

TEST(ServicesTest, GetViewerGivesTheViewerOfTheCurrentWindowOrNullWithOneReport) {
  {
    ZelHostReportWatch watch;
    EXPECT_EQ(ZelAssemblyUIBaseServices::GetViewer(), nullptr);  // no layout
    EXPECT_EQ(watch.Reports(), 1u);
  }
  ZelViewer* viewer = ZelHostLayout::Open(640, 480);
  EXPECT_EQ(ZelAssemblyUIBaseServices::GetViewer(), viewer);
  ZelHostLayout::CloseWindow();
  {
    ZelHostReportWatch watch;
    EXPECT_EQ(ZelAssemblyUIBaseServices::GetViewer(), nullptr);  // a layout without window
    EXPECT_EQ(watch.Reports(), 1u);
  }
}

}  // namespace
