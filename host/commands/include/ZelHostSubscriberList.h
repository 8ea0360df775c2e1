// The list behind every synchronous dispatch of the host: subscribers of a
// publisher's callbacks, handlers of a widget, receivers of a model object's
// events, agents sharing a notification. It keeps its entries in the order
// they were added and walks them for a dispatch, and it says once, for all of
// them, what the entries may do to the list while it is walked.
//
//   struct Listener {
//     ZelBaseUnknown_WR target;                          // held weakly
//     bool IsAlive() const { return target.IsAlive(); }  // a dead one is skipped and dropped
//   };
//   ZelHostSubscriberList<Listener, ZelHostNestedDispatch::Run> _listeners;
//   ...
//   ZelBaseUnknown_WR weak(object);
//   _listeners.Add(Listener{weak});                                   // called from the next dispatch
//   _listeners.Dispatch([&](const Listener& l) { Tell(l.target); });  // Tell may add or remove listeners
//   _listeners.Remove([&](const Listener& l) { return l.target.Get() == weak.Get(); });
//
// An entry is any movable value with `bool IsAlive() const`: false once what
// it stands for is gone (an entry that holds its subscriber answers true).
// The list owns its entries, and destroys those it drops only once it is
// whole again, so whatever an entry holds may call back into its owner as it
// goes. Whom the entry designates is the owner's business.
//
// Re-entrancy. A dispatch calls its function, synchronously, on each entry
// that was in the list when the dispatch began, in order, skipping the dead;
// the function may add, remove and dispatch again. The policy:
//   - an entry added during a dispatch is not called by it: it is called from
//     the next dispatch that begins after it was added;
//   - an entry removed during a dispatch (its own or another's) is not called
//     afterwards by that dispatch, nor by any other that is running. It is
//     kept, not destroyed, until no dispatch walks the list, so an entry that
//     holds its subscriber holds it for the end of its own call;
//   - a dispatch begun by an entry's call (nested) runs or is dropped, as the
//     owner chose with the second parameter: ZelHostNestedDispatch::Run walks
//     the entries present when it begins, the outer dispatch then goes on
//     where it was; ZelHostNestedDispatch::Drop returns at once without
//     calling anybody, so that an event that comes back to where it started
//     ends there (a cycle of receivers) and a notification passed on is not
//     passed on again;
//   - the entry given to the function is valid until the function changes the
//     list (by adding, most often): read what the call needs, then call.
// The list itself must outlive its dispatches: its owner holds itself while
// it dispatches (every owner of one does), so a call may drop the last
// outside reference of the owner, and the owner and its list go when the
// dispatch has returned. What a call needs kept (the entry's subscriber, the
// event's arguments) the owner holds for the call.
// Removed and dead entries are dropped when the outermost dispatch ends, at a
// removal outside any dispatch, now and then as entries are added, or when
// the owner sweeps. An owner that indexes its entries somewhere else is told
// of each entry dropped because it was found dead (one it removed it knows
// of) through the third parameter, a function object called with the entry
// just before it is destroyed.
//
// Costs: a dispatch is linear in the entries; adding is constant (amortised:
// the list sweeps itself before its storage grows); finding and removing are
// linear.
//
// Threading: the user-interface thread only; nothing is locked.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// What a dispatch begun during another dispatch of the same list does.
enum class ZelHostNestedDispatch {
  Run,   // walks the entries present when it begins
  Drop,  // calls nobody: Dispatch returns false at once
};

// The third parameter of a list whose owner keeps no index of its entries.
struct ZelHostSubscriberForgetNothing {
  template <class Entry>
  void operator()(const Entry&) const {}
};

template <class Entry, ZelHostNestedDispatch Nested, class ForgetDead = ZelHostSubscriberForgetNothing>
class ZelHostSubscriberList {
 public:
  explicit ZelHostSubscriberList(ForgetDead forgetDead = ForgetDead()) : _forgetDead(std::move(forgetDead)) {}
  ZelHostSubscriberList(const ZelHostSubscriberList&) = delete;
  ZelHostSubscriberList& operator=(const ZelHostSubscriberList&) = delete;
  ~ZelHostSubscriberList() {
    std::vector<Slot> slots;
    slots.swap(_slots);  // the entries go with an empty list behind them
  }

  // Appends entry; it is called from the next dispatch that begins.
  void Add(Entry entry) {
    // Before the storage grows, the removed and the dead go; the storage
    // still grows unless that left half of it free, so this is constant
    // per entry added.
    if (!_depth && _slots.size() == _slots.capacity() && _slots.size() >= kSweepFrom) {
      const std::size_t full = _slots.size();
      Sweep();
      if (_slots.size() > full / 2) _slots.reserve(2 * full);
    }
    _slots.push_back(Slot{std::move(entry), false});
  }

  // The first entry present (added and not removed; a dead one too) for
  // which match(entry) is true, or null. Valid until the list changes.
  template <class Match>
  Entry* Find(Match&& match) {
    for (Slot& slot : _slots)
      if (!slot.removed && match(static_cast<const Entry&>(slot.entry))) return &slot.entry;
    return nullptr;
  }
  template <class Match>
  const Entry* Find(Match&& match) const {
    for (const Slot& slot : _slots)
      if (!slot.removed && match(slot.entry)) return &slot.entry;
    return nullptr;
  }

  // Removes the first entry present for which match(entry) is true; false
  // when there is none. No dispatch calls it afterwards; outside a dispatch
  // it is destroyed before Remove returns, during one when no dispatch walks
  // the list any more.
  template <class Match>
  bool Remove(Match&& match) {
    for (Slot& slot : _slots) {
      if (slot.removed || !match(static_cast<const Entry&>(slot.entry))) continue;
      slot.removed = true;
      _sweepDue = true;
      if (!_depth) Sweep();
      return true;
    }
    return false;
  }

  // Removes every entry (as Remove does each).
  void Clear() {
    for (Slot& slot : _slots) slot.removed = true;
    _sweepDue = !_slots.empty();
    if (!_depth) Sweep();
  }

  // Calls call(entry) on each entry present when the dispatch begins, as the
  // header comment says. False when it was a nested dispatch of a list that
  // drops them (nobody was called); true otherwise.
  template <class Call>
  bool Dispatch(Call&& call) {
    if constexpr (Nested == ZelHostNestedDispatch::Drop)
      if (_depth) return false;
    ++_depth;
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      // Read by position each time: a call may add entries and move them.
      Slot& slot = _slots[i];
      // Liveness first: a removed entry is rare, and its subscriber is most
      // often what the call reads next anyway.
      if (!slot.entry.IsAlive()) [[unlikely]] {
        _sweepDue = true;
        continue;
      }
      if (slot.removed) [[unlikely]]
        continue;
      call(slot.entry);
    }
    --_depth;
    if (_sweepDue && _depth == 0) [[unlikely]]
      Sweep();
    return true;
  }

  // Whether a dispatch walks the list now.
  bool IsDispatching() const { return _depth != 0; }

  // Calls visit(entry) on each entry present (dead ones too), which must not
  // change the list.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const Slot& slot : _slots)
      if (!slot.removed) visit(slot.entry);
  }

  // Whether the list holds no entry at all, not even a removed or dead one
  // waiting to be dropped.
  bool IsEmpty() const { return _slots.empty(); }

  // Drops the removed and the dead entries now, or, during a dispatch, when
  // the outermost one ends.
  void Sweep() {
    if (_depth) {
      _sweepDue = true;
      return;
    }
    std::vector<Slot> dropped;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
      Slot& slot = _slots[i];
      if (!slot.removed && slot.entry.IsAlive()) {
        if (kept != i) _slots[kept] = std::move(slot);
        ++kept;
      } else {
        dropped.push_back(std::move(slot));
      }
    }
    _slots.erase(_slots.begin() + std::ptrdiff_t(kept), _slots.end());
    _sweepDue = false;
    // The list is whole: what goes may call back into the owner.
    for (const Slot& slot : dropped)
      if (!slot.removed) _forgetDead(slot.entry);
  }

 private:
  struct Slot {
    [[no_unique_address]] Entry entry;  // the flag may lie in its tail padding
    bool removed;                       // no dispatch calls it; dropped at the next sweep
  };
  static constexpr std::size_t kSweepFrom = 16;  // below, Add does not look for what to drop

  std::vector<Slot> _slots;  // in order of addition
  int _depth = 0;            // dispatches running
  bool _sweepDue = false;    // a removed or dead entry waits for the next sweep
  [[no_unique_address]] ForgetDead _forgetDead;
};
