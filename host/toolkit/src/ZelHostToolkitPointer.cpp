// The toolkit's mouse pointer and the reports of what it does.
#include "ZelHostToolkitPointer.h"

#include <optional>

#include "ZelHostToolkit.h"
#include "ZelHostVidGP.h"

namespace {

struct Watched {
  ZelVidWidget* widget;  // called through only while weak gives it
  ZelBaseUnknown_WR weak;
};

struct Move {
  ZelBaseUnknown_WR root;  // empty: off every tree
  ZelVidWidget* rootWidget = nullptr;
  ZelMathPoint2Df pixel;
};

struct Pointer {
  ZelBaseUnknown_WR root;
  ZelVidWidget* rootWidget = nullptr;  // called through only while root gives it
  ZelMathPoint2Df pixel;
  bool pressed = false;
  std::vector<Watched> under;  // the tree's top first
  bool reporting = false;
  std::optional<Move> pending;  // asked for while reporting
};

Pointer& ThePointer() {
  // Never destroyed: widgets that outlive the statics at exit still ask it
  // to look again.
  static auto* pointer = new Pointer;
  return *pointer;
}

// A counted reference on the watched widget, or null once it is gone.
ZelOmxSR<ZelVidWidget> Hold(const Watched& watched) {
  ZelBaseUnknown* alive = watched.weak.GetComponent();
  return ZelOmxSR<ZelVidWidget>(alive ? watched.widget : nullptr);
}

std::vector<Watched> Chain(ZelVidWidget* root, const ZelMathPoint2Df& pixel) {
  std::vector<Watched> chain;
  ZelVidWidget* inner = root ? root->HitTest(pixel) : nullptr;
  for (ZelVidWidget* w = inner; w; w = ZelSysDynamicCast(ZelVidWidget, w->GetFather())) {
    chain.insert(chain.begin(), Watched{w, ZelBaseUnknown_WR(w)});
    if (w == root) break;
  }
  return chain;
}

bool Same(const Watched& a, const Watched& b) { return a.widget == b.widget && a.weak.IsAlive() && b.weak.IsAlive(); }

// One change of what lies under the pointer, reported in the toolkit's order.
void Report(const std::vector<Watched>& before, const std::vector<Watched>& after, const ZelMathPoint2Df& pixel) {
  std::size_t common = 0;
  while (common < before.size() && common < after.size() && Same(before[common], after[common])) ++common;
  const bool innermostChanged = common != before.size() || common != after.size();
  if (!innermostChanged) return;
  // The leave bubbles from the innermost widget the pointer was over that
  // still lies where the pointer found it: from a widget gone since, or
  // taken out of its father, it would not reach the fathers the pointer has
  // left (a flag whose content was removed under the pointer). When the top
  // of the tree is gone (its window closed), what is left of it starts at
  // the outermost widget still alive, which hears the leave all the same.
  std::size_t top = 0;
  while (top < before.size() && !before[top].weak.IsAlive()) ++top;
  std::size_t placed = top;
  while (placed < before.size() && before[placed].weak.IsAlive() &&
         (placed == top ||
          ZelSysDynamicCast(ZelVidWidget, before[placed].widget->GetFather()) == before[placed - 1].widget))
    ++placed;
  if (placed > top)
    if (ZelOmxSR<ZelVidWidget> left = Hold(before[placed - 1])) {
      ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(ZelVidWidget::MouseLeave(), pixel));
      left->Dispatch(args.Get());
    }
  for (std::size_t i = before.size(); i-- > common;)
    if (ZelOmxSR<ZelVidWidget> left = Hold(before[i])) {
      ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(ZelVidGP::Leave(), pixel));
      left->Dispatch(args.Get());
    }
  for (std::size_t i = common; i < after.size(); ++i)
    if (ZelOmxSR<ZelVidWidget> entered = Hold(after[i])) {
      ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(ZelVidGP::Entry(), pixel));
      entered->Dispatch(args.Get());
    }
  if (!after.empty())
    if (ZelOmxSR<ZelVidWidget> entered = Hold(after.back())) {
      ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(ZelVidWidget::MouseEnter(), pixel));
      entered->Dispatch(args.Get());
    }
}

void Carry(Move move) {
  Pointer& p = ThePointer();
  if (p.reporting) {
    p.pending = std::move(move);
    return;
  }
  // A handler that keeps moving the pointer in answer to each move would
  // never end: after this many turns the last position stands unreported.
  for (int turn = 0; turn < 16; ++turn) {
    ZelOmxSR<ZelVidWidget> root(move.rootWidget && move.root.GetComponent() ? move.rootWidget : nullptr);
    std::vector<Watched> after = Chain(root.Get(), move.pixel);
    std::vector<Watched> before = std::move(p.under);
    p.under = after;
    p.root = root ? move.root : ZelBaseUnknown_WR();
    p.rootWidget = root.Get();
    p.pixel = move.pixel;
    if (!root) p.pressed = false;
    p.reporting = true;
    Report(before, after, move.pixel);
    p.reporting = false;
    if (!p.pending) return;
    move = std::move(*p.pending);
    p.pending.reset();
  }
}

// Press and release go from the innermost widget under the pointer.
void Button(ZelSYPEvent* event) {
  Pointer& p = ThePointer();
  if (p.under.empty()) return;
  ZelOmxSR<ZelVidWidget> inner = Hold(p.under.back());
  if (!inner) return;
  ZelOmxSR<ZelVidMouseEventArgs> args(new ZelVidMouseEventArgs(event, p.pixel));
  inner->Dispatch(args.Get());
}

}  // namespace

namespace ZelHostToolkitPointer {

void MoveTo(ZelVidWidget* root, const ZelMathPoint2Df& pixel) {
  Move move;
  move.root.Reset(root);
  move.rootWidget = root;
  move.pixel = pixel;
  Carry(std::move(move));
}

void Refresh() {
  Pointer& p = ThePointer();
  if (!p.rootWidget) return;
  // Looked at again once the reports under way are sent.
  if (p.reporting) {
    if (!p.pending) p.pending = Move{p.root, p.rootWidget, p.pixel};
    return;
  }
  MoveTo(p.root.IsAlive() ? p.rootWidget : nullptr, p.pixel);
}

void Press() {
  ThePointer().pressed = true;
  Button(ZelVidGP::Press());
}

void Release() {
  Pointer& p = ThePointer();
  p.pressed = false;
  Button(ZelVidGP::ReleaseEvt());
}

bool IsPressed() { return ThePointer().pressed; }

ZelVidWidget* Root() {
  Pointer& p = ThePointer();
  return p.root.IsAlive() ? p.rootWidget : nullptr;
}

ZelMathPoint2Df Pixel() { return ThePointer().pixel; }

std::vector<ZelVidWidget*> UnderPointer() {
  std::vector<ZelVidWidget*> widgets;
  for (const Watched& w : ThePointer().under)
    if (w.weak.IsAlive()) widgets.push_back(w.widget);
  return widgets;
}

void Reset() {
  Pointer& p = ThePointer();
  p.under.clear();
  p.root.Reset();
  p.rootWidget = nullptr;
  p.pixel = ZelMathPoint2Df();
  p.pressed = false;
  p.pending.reset();
}

}  // namespace ZelHostToolkitPointer
