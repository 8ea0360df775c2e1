/*
 * Checks who keeps whom alive in a widget tree, and what the tree reports when it changes. Widgets
 * are mostly raw pointers here, so that each reference counts visibly: new gives the test one, and
 * Release gives it back. A container knows its children weakly under policy 0 and holds a
 * reference on each under policy 1; a control also holds its embedded widget. Weak references
 * (ZelBaseUnknown_WR) tell whether an object is gone without touching its pointer. The last tests
 * tie a container's life to its viewer.
 */
#include <functional>
#include <vector>

#include "ZelHostTesting.h"
#include "ZelHostToolkit.h"
#include "ZelHostVisualizationDrivers.h"

namespace {

TEST(VidWidgetTest, IsACommandShownByDefaultWithAnyNonZeroFlag) {
  auto* widget = new ZelVidWidget(nullptr, "W");
  EXPECT_TRUE(widget->IsAKindOf("ZelCommand"));
  EXPECT_STREQ(widget->IsA(), "ZelVidWidget");
  EXPECT_EQ(widget->GetName(), "W");
  EXPECT_EQ(widget->GetVisibleFlag(), 1);
  widget->SetVisibleFlag(0);
  EXPECT_EQ(widget->GetVisibleFlag(), 0);
  // The flag is normalized: any non-zero value reads back as 1, not as the number given.
  widget->SetVisibleFlag(5);
  EXPECT_EQ(widget->GetVisibleFlag(), 1);
  EXPECT_EQ(widget->GetDimension(), ZelMathVector2Df());
  widget->Release();
}

// ---------------------------------------------------------------- containers

TEST(VidContainerTest, KnowsItsChildrenWeaklyByDefault) {
  auto* container = new ZelVidContainer(nullptr, "C");
  auto* first = new ZelVidWidget(container, "first");  // a child from its construction
  auto* second = new ZelVidWidget(nullptr, "second");
  EXPECT_EQ(container->AddChild(second), S_OK);
  // Adding a child twice is no error but changes nothing: S_FALSE, and the list below still has it
  // once.
  EXPECT_EQ(container->AddChild(second), S_FALSE);
  EXPECT_EQ(container->GetChildren(), (std::vector<ZelVidWidget*>{first, second}));
  EXPECT_EQ(second->GetFather(), container);
  // This was the last reference, so the child is destroyed and drops out of the container's list;
  // no dangling pointer stays there.
  first->Release();  // nobody else holds it
  EXPECT_EQ(container->GetChildren(), std::vector<ZelVidWidget*>{second});
  EXPECT_EQ(container->RemoveChild(second), S_OK);
  EXPECT_EQ(second->GetFather(), nullptr);
  EXPECT_EQ(container->RemoveChild(second), E_INVALIDARG);
  container->Release();
  // Only the test's reference is left: being added and removed under policy 0 left none behind.
  EXPECT_EQ(ZelHostRefCount(second), 1u);
  second->Release();
}

TEST(VidContainerTest, PolicyOneOwnsTheChildrenUntilTheContainerGoes) {
  auto* container = new ZelVidContainer(nullptr, "C");
  auto* before = new ZelVidWidget(container, "before");
  // One child is made before this call and one after it, because the policy must take hold of
  // children already there as well as those that come later.
  container->SetChildrenLifeCyclePolicy(1);
  auto* after = new ZelVidWidget(container, "after");
  ZelBaseUnknown_WR watchBefore(before), watchAfter(after);
  // From here on the container's references alone keep the two children alive, which is why the
  // container's own Release further down ends them.
  before->Release();
  after->Release();
  EXPECT_TRUE(watchBefore.IsAlive());
  EXPECT_TRUE(watchAfter.IsAlive());
  EXPECT_EQ(container->GetChildrenLifeCyclePolicy(), 1);
  container->SetChildrenLifeCyclePolicy(7);  // not a policy: ignored
  EXPECT_EQ(container->GetChildrenLifeCyclePolicy(), 1);
  container->Release();
  EXPECT_FALSE(watchBefore.IsAlive());
  EXPECT_FALSE(watchAfter.IsAlive());
}

TEST(VidContainerTest, BackToPolicyZeroReleasesTheChildrenNobodyElseHolds) {
  auto* container = new ZelVidContainer(nullptr, "C");
  container->SetChildrenLifeCyclePolicy(1);
  auto* dropped = new ZelVidWidget(container, "dropped");
  auto* kept = new ZelVidWidget(container, "kept");
  dropped->Release();
  // The pointer is still good after the Release above, since the container holds the child under
  // policy 1.
  ZelBaseUnknown_WR watch(dropped);
  // The container lets go of every child at once. "dropped" had no other holder and dies; "kept"
  // survives on the test's reference and stays in the list, now known weakly.
  container->SetChildrenLifeCyclePolicy(0);
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(container->GetChildren(), std::vector<ZelVidWidget*>{kept});
  kept->Release();
  container->Release();
}

TEST(VidContainerTest, ChildMovesBetweenContainersAndCyclesAreRefused) {
  auto* a = new ZelVidContainer(nullptr, "A");
  auto* b = new ZelVidContainer(a, "B");
  // Comes after b was made and before b is released: a must hold b first, or that Release would
  // destroy it.
  a->SetChildrenLifeCyclePolicy(1);
  b->Release();  // a holds b
  auto* child = new ZelVidWidget(a, "child");
  EXPECT_EQ(ZelHostRefCount(child), 2u);  // ours and a's
  // Adding a child that already has a father moves it: it leaves a's list, and the reference a
  // held goes with it. The count falls from 2 to 1 because b still has the default policy 0.
  EXPECT_EQ(b->AddChild(child), S_OK);
  EXPECT_EQ(ZelHostRefCount(child), 1u);  // a let it go, b knows it weakly
  EXPECT_EQ(child->GetFather(), b);
  EXPECT_EQ(b->GetChildren(), std::vector<ZelVidWidget*>{child});
  EXPECT_EQ(a->GetChildren(), std::vector<ZelVidWidget*>{b});
  // Putting a under b would close a loop, as a is already b's father. A container added to itself
  // and a null child get the same E_INVALIDARG.
  EXPECT_EQ(b->AddChild(a), E_INVALIDARG);  // a is above b
  EXPECT_EQ(b->AddChild(b), E_INVALIDARG);
  EXPECT_EQ(b->AddChild(nullptr), E_INVALIDARG);
  child->Release();
  a->Release();
}

// ---------------------------------------------------------------- controls

// The way a control embeds its working widget: created with the control as
// parent, kept in a field, embedded, and owned as a child.
// Counts the dispatches it hears, and from whom.
class VidTestPlacedCounter : public ZelSYPEventHandler {
 public:
  void Handle(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override {
    ++count;
    // The event must start at the container the handler was added on, not come up from a widget
    // inside it.
    EXPECT_EQ(args->GetOrigin(), sender);
  }
  int count = 0;

 protected:
  ~VidTestPlacedCounter() override = default;
};

// Every change that makes a container place its children again is told once,
// from the container; a change that changes nothing tells nothing.
TEST(VidContainerTest, TellsEachTimeItPlacesItsChildrenAgain) {
  auto* container = new ZelVidContainer(nullptr, "C");
  ZelOmxSR<VidTestPlacedCounter> counter(new VidTestPlacedCounter);
  container->AddHandler(ZelVidContainer::ChildrenPlaced(), counter.Get());
  struct Step {
    const char* what;
    std::function<void()> act;
    int told;
  };
  // Shared by the steps through their captures: the first step makes the child and the last one
  // destroys it. The steps therefore work only in the order listed, each starting from the state
  // the one before left; "hidden again" tells nothing only because the child is hidden already.
  ZelVidWidget* child = nullptr;
  const std::vector<Step> steps{
      {"a child made in it", [&] { child = new ZelVidWidget(container, "child"); }, 1},
      {"hidden", [&] { child->SetVisibleFlag(0); }, 1},
      {"hidden again", [&] { child->SetVisibleFlag(0); }, 0},
      {"shown", [&] { child->SetVisibleFlag(1); }, 1},
      {"moved", [&] { child->SetPosition(ZelMathPoint2Df(10, 20)); }, 1},
      {"moved to where it is", [&] { child->SetPosition(ZelMathPoint2Df(10, 20)); }, 0},
      {"removed", [&] { container->RemoveChild(child); }, 1},
      {"added", [&] { container->AddChild(child); }, 1},
      {"gone", [&] { child->Release(); }, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // The counter is never reset, so each step is judged by the difference it makes.
    const int before = counter->count;
    step.act();
    EXPECT_EQ(counter->count - before, step.told);
  }
  // S_OK also shows that the handler was still registered after all the steps.
  EXPECT_EQ(container->RemoveHandler(ZelVidContainer::ChildrenPlaced(), counter.Get()), S_OK);
  container->Release();
}

TEST(VidCtlTest, EmbeddedWidgetIsHeldAndGoesWithTheControl) {
  auto* control = new ZelVidCtl(nullptr, "Facade");
  auto* inner = new ZelVidCtl(control, "Facade");  // the control's field holds this reference
  control->SetEmbeddedWidget(inner);
  control->SetChildrenLifeCyclePolicy(1);
  EXPECT_EQ(control->GetEmbeddedWidget(), inner);
  // One reference from new, one taken by SetEmbeddedWidget and one by policy 1. The test drops the
  // first below; the other two must go with the control, or the inner widget would outlive it.
  EXPECT_EQ(ZelHostRefCount(inner), 3u);  // the field, the embedding, the ownership
  ZelBaseUnknown_WR watch(inner);
  inner->Release();  // as the control's destructor releases its field
  control->Release();
  EXPECT_FALSE(watch.IsAlive());
}

TEST(VidCtlTest, ReplacedEmbeddedWidgetIsReleasedAndStylesAreKept) {
  auto* control = new ZelVidCtl(nullptr, "C");
  auto* first = new ZelVidWidget(nullptr, "first");
  control->SetEmbeddedWidget(first);
  // Null clears the embedding and gives back the reference taken on the old widget, so the count
  // returns to the test's own 1.
  control->SetEmbeddedWidget(nullptr);
  EXPECT_EQ(ZelHostRefCount(first), 1u);
  first->Release();
  control->SetTemplateName("Default");
  control->SetCustomStyle("ZelAsmFlagButton.sypstyle", "Default", "");
  ZelString file, style, variant;
  // The three strings come back through the arguments, in the order SetCustomStyle took them.
  control->GetCustomStyle(file, style, variant);
  EXPECT_EQ(file, "ZelAsmFlagButton.sypstyle");
  EXPECT_EQ(style, "Default");
  EXPECT_EQ(variant, "");
  EXPECT_EQ(control->GetTemplateName(), "Default");
  control->Release();
}

// ---------------------------------------------------------------- viewer container

TEST(ViewerWidgetContainerTest, OnePerViewerMadeOnFirstUseAndGoneWithTheViewer) {
  // Without a viewer there is no container to make: the answer is null.
  EXPECT_EQ(ZelGetViewerWidgetContainer(nullptr), nullptr);
  auto* viewer = new ZelViewer(800, 600);
  auto* other = new ZelViewer(640, 480);
  // The first call makes the container and later calls return the same one. The test never
  // releases this pointer: the container goes with the viewer.
  ZelVidContainer* container = ZelGetViewerWidgetContainer(viewer);
  ASSERT_NE(container, nullptr);  // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): a failed assertion ends the test
  EXPECT_EQ(ZelGetViewerWidgetContainer(viewer), container);
  EXPECT_NE(ZelGetViewerWidgetContainer(other), container);
  EXPECT_EQ(container->GetViewer(), viewer);
  EXPECT_EQ(container->GetChildrenLifeCyclePolicy(), 0);
  EXPECT_EQ(ZelHostRefCount(viewer), 1u);  // asking adds no reference to the viewer
  // A widget in it keeps nothing alive and finds the viewer through it.
  auto* inner = new ZelVidContainer(container, "inner");
  // The inner container was given no viewer of its own; it is found through its father, so it is
  // lost once that father is gone.
  EXPECT_EQ(inner->GetViewer(), viewer);
  ZelBaseUnknown_WR watch(container);
  // Ends the viewer and its container. The inner container lives on by the test's reference, with
  // its father cleared, and so finds no viewer any more.
  viewer->Release();
  EXPECT_FALSE(watch.IsAlive());
  EXPECT_EQ(inner->GetFather(), nullptr);
  EXPECT_EQ(inner->GetViewer(), nullptr);
  inner->Release();
  other->Release();
}

TEST(ViewerWidgetContainerTest, TheSessionViewerHasOne) {
  ZelViewer* viewer = ZelHostLayout::Open(800, 600);
  ZelVidContainer* container = ZelGetViewerWidgetContainer(viewer);
  ASSERT_NE(container, nullptr);
  // Taken before the window closes, because afterwards the raw container pointer may no longer be
  // used. The test does not release the viewer itself: closing the window is what ends the
  // container.
  ZelBaseUnknown_WR watch(container);
  ZelHostLayout::CloseWindow();
  EXPECT_FALSE(watch.IsAlive());
}

}  // namespace
