/*
 * Checks how ZelPathElement keeps an ordered chain of counted objects from a top element down to a
 * leaf. The Path fixture builds a three-element chain, and each test walks it, copies it, searches
 * it by class name or interface, cuts it short or compares it with another. The middle element
 * alone answers a test interface, so a search for that interface has exactly one right result.
 * Reference counts are read along the way to show who holds an element after an add, a copy, a
 * removal or a search.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"

namespace {
// ZelImplementInterfaceFW below ties this identifier to the interface, so it has to be defined
// first.
const IID IID_ZelITestPathLevel = {0x5A17E1E0, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
}  // namespace

// What the middle element of the test paths answers and the others do not.
class ZelITestPathLevel : public ZelBaseUnknown {
  ZelDeclareInterface(ZelITestPathLevel);
};
ZelImplementInterfaceFW(ZelITestPathLevel, IID_ZelITestPathLevel, "ZelHostTests")

class TestPathLevelObject : public ZelITestPathLevel {
  ZelDeclareClass(TestPathLevelObject);

 protected:
  // Being protected, the destructor rules out stack instances and an outside delete; objects end
  // by releasing their references.
  ~TestPathLevelObject() override = default;
};
ZelImplementClassFW(TestPathLevelObject, TypeOfClass_Implementation, ZelITestPathLevel, "ZelNull", "ZelHostTests")

namespace {
void RegisterLevelObject() {
  // The static initializer runs the lambda on the first call only, so repeated calls fill the
  // dictionary once per process. Call this before asking a path for the interface.
  static const bool done = [] {
    ZelFillDictionary(TestPathLevelObject::MetaObject(), ZelITestPathLevel::MetaObject(),
                      &ZelCreateBOA<ZelITestPathLevel, TestPathLevelObject>);
    return true;
  }();
  (void)done;
}

// Three counted elements (representations serve as plain counted objects,
// and as a class that answers a kinship question the others do not).
struct Path {
  // Each handle accounts for one reference and the path adds another, so the counts in the tests
  // start from 2. Members are destroyed in reverse order, the path before the handles.
  ZelOmxSR<ZelBaseUnknown> root{new ZelRep}, middle{new TestPathLevelObject}, leaf{new Zel3DBagRep};
  ZelOmxSR<ZelPathElement> path{new ZelPathElement};
  // Children are appended at the leaf end, so the order of these calls makes root index 0 and leaf
  // index 2.
  Path() {
    path->AddChildElement(root.Get());
    path->AddChildElement(middle.Get());
    path->AddChildElement(leaf.Get());
  }
};

// Rewinds to the leaf before walking, so it gives the full list wherever an earlier walk stopped.
// The vector takes no references, so the elements must outlive it.
std::vector<ZelBaseUnknown*> WalkUp(ZelPathElement& p) {
  std::vector<ZelBaseUnknown*> seen;
  p.InitToLeafElement();
  for (ZelBaseUnknown* e = p.NextFatherElement(); e; e = p.NextFatherElement()) seen.push_back(e);
  return seen;
}

TEST(PathElementTest, WalksFromTheLeafUpAndFromTheTopDown) {
  Path p;
  EXPECT_EQ(p.path->GetSize(), 3);
  EXPECT_EQ((*p.path.Get())[0], p.root.Get());
  // One past the last index, 2, gives null.
  EXPECT_EQ((*p.path.Get())[3], nullptr);
  EXPECT_EQ(p.path->FindLeaf(), p.leaf.Get());
  EXPECT_EQ(p.path->FindFather(p.leaf.Get()), p.middle.Get());
  EXPECT_EQ(p.path->FindFather(p.root.Get()), nullptr);
  EXPECT_EQ(WalkUp(*p.path.Get()), (std::vector<ZelBaseUnknown*>{p.leaf.Get(), p.middle.Get(), p.root.Get()}));
  EXPECT_EQ(p.path->NextFatherElement(), nullptr);  // stays at the end
  p.path->InitToTopElement();
  std::vector<ZelBaseUnknown*> down;
  for (ZelBaseUnknown* e = p.path->NextChildElement(); e; e = p.path->NextChildElement()) down.push_back(e);
  EXPECT_EQ(down, (std::vector<ZelBaseUnknown*>{p.root.Get(), p.middle.Get(), p.leaf.Get()}));
  // Without InitToLeafElement there is no walk up to take.
  ZelOmxSR<ZelPathElement> fresh(new ZelPathElement);
  fresh->AddChildElement(p.root.Get());
  EXPECT_EQ(fresh->NextFatherElement(), nullptr);
  EXPECT_EQ(WalkUp(*fresh.Get()), std::vector<ZelBaseUnknown*>{p.root.Get()});
}

TEST(PathElementTest, HoldsItsElementsAndItsCopiesHoldTheirOwn) {
  Path p;
  EXPECT_EQ(ZelHostRefCount(p.leaf.Get()), 2u);
  ZelOmxSR<ZelPathElement> copy(p.path->Copy());
  EXPECT_EQ(ZelHostRefCount(p.leaf.Get()), 3u);
  // Only this path's reference goes, 3 to 2; the handle and the copy still hold the leaf.
  p.path->RemoveLeafElement();
  EXPECT_EQ(ZelHostRefCount(p.leaf.Get()), 2u);
  EXPECT_EQ(p.path->GetSize(), 2);
  EXPECT_EQ(WalkUp(*p.path.Get()), (std::vector<ZelBaseUnknown*>{p.middle.Get(), p.root.Get()}));
  EXPECT_EQ(copy->GetSize(), 3);
  p.path->RemoveLeafElement();
  p.path->RemoveLeafElement();
  p.path->RemoveLeafElement();  // empty: nothing
  EXPECT_EQ(p.path->GetSize(), 0);
  EXPECT_EQ(p.path->FindLeaf(), nullptr);
  // A null child is ignored, so the size stays 0.
  p.path->AddChildElement(nullptr);
  EXPECT_EQ(p.path->GetSize(), 0);
}

TEST(PathElementTest, SearchesAttachedObjectsThenElementsByClassWithAReferenceForTheCaller) {
  Path p;
  EXPECT_EQ(p.path->SearchObject(ZelGraphicElementIntersection::ClassName()), nullptr);
  EXPECT_EQ(p.path->SearchObject(nullptr), nullptr);
  ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection({1.25, -2, 3e10}));
  p.path->AddAttachedObject(pick.Get());
  EXPECT_EQ(p.path->GetAttachedObjectCount(), 1);
  ZelOmxSR<ZelBaseUnknown> found(p.path->SearchObject(ZelGraphicElementIntersection::ClassName()));
  ASSERT_EQ(found.Get(), pick.Get());
  EXPECT_EQ(ZelHostRefCount(pick.Get()), 3u);  // ours, the path's, the search's
  auto* record = ZelSysDynamicCast(ZelGraphicElementIntersection, found.Get());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetPoint(), ZelMathPoint(1.25, -2, 3e10));
  // Elements are searched too, the one nearest the leaf first.
  ZelOmxSR<ZelBaseUnknown> level(p.path->SearchObject("TestPathLevelObject"));
  EXPECT_EQ(level.Get(), p.middle.Get());
  // Both root and leaf match here, since the search accepts derived classes; the leaf wins because
  // it is reached first.
  ZelOmxSR<ZelBaseUnknown> rep(p.path->SearchObject("ZelRep"));
  EXPECT_EQ(rep.Get(), p.leaf.Get());
  // The path does not count itself among the objects it searches.
  EXPECT_EQ(p.path->SearchObject("ZelPathElement"), nullptr);
  // A copy keeps the pick.
  ZelOmxSR<ZelPathElement> copy(p.path->Copy());
  ZelOmxSR<ZelBaseUnknown> again(copy->SearchObject(ZelGraphicElementIntersection::ClassName()));
  EXPECT_EQ(again.Get(), pick.Get());
}

TEST(PathElementTest, FindsElementsByInterfaceAndCutsTheSubPathBelowThem) {
  RegisterLevelObject();
  Path p;
  ZelOmxSR<ZelBaseUnknown> level(p.path->FindElement(ZelITestPathLevel::ClassId()));
  ASSERT_TRUE(level);
  // The result is compared through GetImpl, which leads from the interface pointer to the
  // implementing element. The reference it carries counts on that element: handle, path and result
  // make 3.
  EXPECT_EQ(level->GetImpl(), p.middle.Get());
  EXPECT_EQ(ZelHostRefCount(p.middle.Get()), 3u);
  // Every element answers the base interface, so this shows that the search begins at the leaf.
  ZelOmxSR<ZelBaseUnknown> any(p.path->FindElement(IID_ZelBaseUnknown));
  EXPECT_EQ(any.Get(), p.leaf.Get());

  // The cut keeps everything from the top down to and including the match: root and middle stay,
  // leaf is dropped, size 2.
  ZelOmxSR<ZelPathElement> sub(p.path->GetSubPath("ZelITestPathLevel"));
  ASSERT_TRUE(sub);
  ASSERT_EQ(sub->GetSize(), 2);
  EXPECT_EQ((*sub.Get())[0], p.root.Get());
  EXPECT_EQ(sub->FindLeaf(), p.middle.Get());
  // Removing leaf and middle leaves only root, which does not answer the interface.
  p.path->RemoveLeafElement();
  p.path->RemoveLeafElement();
  EXPECT_EQ(p.path->FindElement(ZelITestPathLevel::ClassId()), nullptr);
  EXPECT_EQ(p.path->GetSubPath("ZelITestPathLevel"), nullptr);
  EXPECT_EQ(p.path->GetSubPath("ZelNoSuchInterface"), nullptr);
  EXPECT_EQ(p.path->GetSubPath(nullptr), nullptr);
}

// Equal paths have the same elements in the same order; what is attached to
// them is not compared. A path made from an object is that object alone, or,
// made from a path, its elements.
TEST(PathElementTest, EqualPathsHaveTheSameElementsInOrder) {
  Path p;
  // Given a path, the constructor takes over its elements; holding the path as a single element
  // would give size 1, not 3.
  ZelOmxSR<ZelPathElement> same(new ZelPathElement(p.path.Get()));
  EXPECT_TRUE(*same.Get() == *p.path.Get());
  EXPECT_EQ(same->GetSize(), 3);
  ZelOmxSR<ZelGraphicElementIntersection> pick(new ZelGraphicElementIntersection({1, 2, 3}));
  p.path->AddAttachedObject(pick.Get());
  EXPECT_TRUE(*same.Get() == *p.path.Get());
  EXPECT_EQ(same->GetAttachedObjectCount(), 0);
  EXPECT_EQ(ZelHostRefCount(p.leaf.Get()), 3u);  // the copy holds its own

  ZelOmxSR<ZelPathElement> shorter(p.path->Copy());
  shorter->RemoveLeafElement();
  EXPECT_FALSE(*shorter.Get() == *p.path.Get());
  ZelOmxSR<ZelPathElement> swapped(new ZelPathElement);
  // Same elements and same size, with the last two exchanged, so only the order can make the paths
  // differ.
  for (ZelBaseUnknown* e : {p.root.Get(), p.leaf.Get(), p.middle.Get()}) swapped->AddChildElement(e);
  EXPECT_FALSE(*swapped.Get() == *p.path.Get());

  ZelOmxSR<ZelPathElement> alone(new ZelPathElement(p.middle.Get()));
  EXPECT_EQ(alone->GetSize(), 1);
  EXPECT_EQ(alone->FindLeaf(), p.middle.Get());
  ZelOmxSR<ZelPathElement> none(new ZelPathElement(nullptr));
  EXPECT_EQ(none->GetSize(), 0);
  // Two empty paths are equal. The temporary handle lives until the full expression ends, which
  // keeps its path alive during the comparison.
  EXPECT_TRUE(*none.Get() == *ZelOmxSR<ZelPathElement>(new ZelPathElement).Get());
}

}  // namespace
