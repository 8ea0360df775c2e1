/*
 * Checks how the visualization manager ties representations to objects and turns a path of
 * elements into a path of representations. The fixture attaches a representation to the root and
 * to the leaf but not to the middle, so a path has a gap to leave out or to keep. Reference counts
 * show who holds a representation at each step. Attachments are also replaced, detached, lost with
 * their object, and tried from a destructor.
 */
#include <gtest/gtest.h>

#include "ZelHostObjectModelDrivers.h"
#include "ZelHostPathElement.h"
#include "ZelHostVisualization.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

// A path root, middle, leaf whose middle element has no representation.
struct Shown : ::testing::Test {
  void SetUp() override {
    viewer = ZelHostLayout::Open();
    manager = ZelVisManager::GetVisManager();
    ASSERT_NE(manager, nullptr);
    manager->AttachTo(root.Get(), rootRep.Get());
    manager->AttachTo(leaf.Get(), leafRep.Get());
    // The order of adding is the order of the path, root first.
    for (ZelBaseUnknown* e : {root.Get(), middle.Get(), leaf.Get()}) path->AddChildElement(e);
  }
  ZelViewer* viewer = nullptr;
  ZelVisManager* manager = nullptr;
  ZelOmxSR<ZelBaseUnknown> root{new ZelPathElement}, middle{new ZelPathElement}, leaf{new ZelPathElement};
  ZelOmxSR<ZelRep> rootRep{new Zel3DBagRep}, leafRep{new Zel3DRep};
  ZelOmxSR<ZelPathElement> path{new ZelPathElement};
};

TEST_F(Shown, PathOfTheShownElementsRootFirstOrWithTheirPlacesKept) {
  ZelViewpoint* vp = viewer->GetMain3DViewpoint();
  ZelRepPath reps;
  ASSERT_EQ(manager->GenerateRepPathFromPathElement(path.Get(), vp, reps, 0, 1, 0), S_OK);
  ASSERT_EQ(reps.GetSize(), 2);
  EXPECT_EQ(reps[0], rootRep.Get());
  EXPECT_EQ(reps[1], leafRep.Get());
  EXPECT_EQ(ZelHostRefCount(leafRep.Get()), 3u);  // ours, the manager's, the path's

  // With 0 instead of 1 the gap is kept as a null at index 1. The size is 3 and not 5, so the call
  // replaces what reps held.
  ASSERT_EQ(manager->GenerateRepPathFromPathElement(path.Get(), vp, reps, 0, 0, 0), S_OK);
  ASSERT_EQ(reps.GetSize(), 3);
  EXPECT_EQ(reps[1], nullptr);
  EXPECT_EQ(reps[2], leafRep.Get());

  // Each row departs from the valid first call in one argument only, so that argument alone causes
  // the refusal.
  struct Bad {
    ZelPathElement* element;
    ZelViewpoint* viewpoint;
    int context, attribute, options;
  } const bad[] = {{nullptr, vp, 0, 1, 0},
                   {path.Get(), nullptr, 0, 1, 0},
                   {path.Get(), vp, 1, 1, 0},
                   {path.Get(), vp, 0, 2, 0},
                   {path.Get(), vp, 0, 1, 1}};
  for (const Bad& b : bad) {
    EXPECT_EQ(manager->GenerateRepPathFromPathElement(b.element, b.viewpoint, reps, b.context, b.attribute, b.options),
              E_INVALIDARG);
    // A refused call also empties the path passed in; the first one here finds three entries in
    // it.
    EXPECT_TRUE(reps.IsEmpty());
  }
  // The emptied path gave its reference back, leaving ours and the manager's.
  EXPECT_EQ(ZelHostRefCount(leafRep.Get()), 2u);
}

TEST_F(Shown, AttachmentsAreReplacedDetachedAndForgottenWithTheirObject) {
  ZelOmxSR<ZelRep> other(new Zel3DRep);
  EXPECT_EQ(manager->AttachTo(leaf.Get(), other.Get()), S_OK);
  EXPECT_EQ(manager->GetRep(leaf.Get()), other.Get());
  // Replacing the attachment released the manager's reference, so only ours is left.
  EXPECT_EQ(ZelHostRefCount(leafRep.Get()), 1u);
  EXPECT_EQ(manager->DetachFrom(leaf.Get()), S_OK);
  EXPECT_EQ(manager->DetachFrom(leaf.Get()), S_FALSE);
  EXPECT_EQ(manager->GetRep(leaf.Get()), nullptr);
  EXPECT_EQ(ZelHostRefCount(other.Get()), 1u);
  EXPECT_EQ(manager->AttachTo(nullptr, other.Get()), E_INVALIDARG);
  EXPECT_EQ(manager->AttachTo(leaf.Get(), nullptr), E_INVALIDARG);

  // An object that goes away takes its attachment with it at the next look,
  // and its representation is released.
  ZelBaseUnknown* gone = new ZelPathElement;
  // The manager takes a reference to the representation, but none that would keep the object
  // alive: the Release below destroys it.
  manager->AttachTo(gone, other.Get());
  EXPECT_EQ(ZelHostRefCount(other.Get()), 2u);
  gone->Release();
  // The look is for root, not for the lost object, and still clears the lost attachment.
  EXPECT_EQ(manager->GetRep(root.Get()), rootRep.Get());
  EXPECT_EQ(ZelHostRefCount(other.Get()), 1u);
}

// An object attached from its own destructor could never be found again: it
// is refused, its representation is not held, and the manager goes on.
TEST_F(Shown, AnObjectBeingDestroyedIsNotAttached) {
  class Leaving : public ZelBaseUnknown {
   public:
    Leaving(ZelVisManager* manager, ZelRep* rep, HRESULT& result) : _manager(manager), _rep(rep), _result(result) {}

   protected:
    // Runs while the object is on its way out, the moment at which an attachment has to be
    // refused.
    ~Leaving() override { _result = _manager->AttachTo(this, _rep); }

   private:
    ZelVisManager* _manager;
    ZelRep* _rep;
    // A reference to the test's variable, as the object no longer exists when the result is read.
    HRESULT& _result;
  };
  ZelOmxSR<ZelRep> other(new Zel3DRep);
  // Starts as S_OK, so the check below fails if the destructor does not run.
  HRESULT result = S_OK;
  (new Leaving(manager, other.Get(), result))->Release();
  EXPECT_EQ(result, E_FAIL);
  EXPECT_EQ(ZelHostRefCount(other.Get()), 1u);
  // The refusal left the fixture's own attachments in place.
  EXPECT_EQ(manager->GetRep(root.Get()), rootRep.Get());
  EXPECT_EQ(manager->GetRep(leaf.Get()), leafRep.Get());
}

}  // namespace
