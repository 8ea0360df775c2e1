// A pick made by the selector's filter while the levels of another are being
// listed: the selector's events and its state follow the host's widget.
#include <functional>
#include <utility>

#include "level_selector_fixture.h"

// A filter that, at its pickAt-th call (the last level of the first pick),
// picks something else; it answers keepFirst up to that call, then keeps
// every level.
class LevelSelectorPickingFilter : public ZelBaseUnknown {
  ZelDeclareClass(LevelSelectorPickingFilter);

 public:
  LevelSelectorPickingFilter(int pickAt, unsigned char keepFirst, std::function<void()> pick)
      : _pickAt(pickAt), _keepFirst(keepFirst), _pick(std::move(pick)) {}
  unsigned char Filter(ZelPathElement*) {
    const int call = ++_calls;  // the pick may call again meanwhile
    if (call == _pickAt) _pick();
    return call <= _pickAt ? _keepFirst : 1;
  }

 protected:
  ~LevelSelectorPickingFilter() override = default;

 private:
  int _calls = 0;
  int _pickAt;
  unsigned char _keepFirst;
  std::function<void()> _pick;
};
ZelImplementClassFW(LevelSelectorPickingFilter, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull",
                    "ZelAssemblyLevelSelectorTests")

namespace {

using Lines = std::vector<std::string>;
using Driver = ZelHostLiveLevelSelection;

// The filter drops the three levels of the pick of Bracket, or keeps them;
// either way the pick of Sub it makes meanwhile is the one shown, activated
// once, and the selector is active exactly while the widget is.
TEST_F(LevelSelectorTest, APickFromTheFilterIsShownActivatedOnceAndItsDeactivationAllowsBalloons) {
  struct Case {
    const char* what;
    unsigned char keepFirst;
  } const cases[] = {{"drops the levels of the first pick", 0}, {"keeps every level", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    listener->Forget();
    selector.Reset(new ZelAsmLevelSelector_l);
    listener.Reset(new LevelSelectorTestListener(selector.Get()));
    ZelOmxSR<ZelAsmBalloon> balloon(new ZelAsmBalloon("Shown"));
    ZelOmxSR<LevelSelectorPickingFilter> filter(
        new LevelSelectorPickingFilter(3, c.keepFirst, [this] { Pick("Sub"); }));
    selector->SetFilter(filter.Get(),
                        static_cast<ZelAsmLevelSelector_l::FilterMethod>(&LevelSelectorPickingFilter::Filter));
    Pick("Bracket");
    EXPECT_EQ(listener->lines, Lines{"ACTIVATED"});
    EXPECT_EQ(selector->IsActive(), 1);
    EXPECT_TRUE(Driver::IsActive(selector.Get()));
    EXPECT_EQ(Driver::BufferedPath(selector.Get()), "Root/Sub");
    const std::vector<ZelHostLevelEntry> entries = Driver::Entries(selector.Get());
    EXPECT_EQ(entries.size(), 2u);
    if (!entries.empty()) {
      EXPECT_EQ(entries[0].path, "Root/Sub");
    }
    balloon->SetVisibleFlag(1);
    EXPECT_EQ(balloon->GetVisibleFlag(), 0);

    EXPECT_TRUE(Driver::Deactivate(selector.Get()));
    EXPECT_EQ(listener->lines, (Lines{"ACTIVATED", "DEACTIVATED"}));
    EXPECT_EQ(selector->IsActive(), 0);
    EXPECT_FALSE(Driver::IsActive(selector.Get()));
    balloon->SetVisibleFlag(1);
    EXPECT_EQ(balloon->GetVisibleFlag(), 1);
  }
}

}  // namespace
