// The re-entrant list behind the host's dispatches: what an entry's call may
// do to the list while it is walked, under either policy for nested
// dispatches, and when the list lets its entries go.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZelHostSubscriberList.h"

namespace {

// Runs its function when the last entry holding it goes.
struct Token {
  std::function<void()> onDestroy;
  ~Token() {
    if (onDestroy) onDestroy();
  }
};

// What a row acts on, whichever policy its list has.
struct ListWorld {
  virtual ~ListWorld() = default;
  virtual void Add(const std::string& name) = 0;
  virtual bool Remove(const std::string& name) = 0;
  virtual void Clear() = 0;
  virtual bool Dispatch() = 0;

  std::string log;                                      // the names called, in order, blank-separated
  std::set<std::string> dead;                           // entries whose subscriber is gone
  std::map<std::string, std::function<void()>> during;  // run once by the entry's next call
  std::vector<std::string> forgotten;                   // entries dropped dead, as ForgetDead heard them
  std::map<std::string, std::weak_ptr<Token>> tokens;   // the token each added entry holds

  void Called(const std::string& name) {
    log += (log.empty() ? "" : " ") + name;
    auto action = during.find(name);
    if (action == during.end() || !action->second) return;
    std::function<void()> run = std::exchange(action->second, nullptr);
    run();
  }
};

struct TestEntry {
  std::string name;
  const ListWorld* world;
  std::shared_ptr<Token> token;
  bool IsAlive() const { return world->dead.count(name) == 0; }
};

struct RecordForgotten {
  ListWorld* world;
  void operator()(const TestEntry& entry) const { world->forgotten.push_back(entry.name); }
};

template <ZelHostNestedDispatch Nested>
struct ListWorldOf : ListWorld {
  using List = ZelHostSubscriberList<TestEntry, Nested, RecordForgotten>;
  ListWorldOf() : list(new List(RecordForgotten{this})) {}
  void Add(const std::string& name) override {
    auto token = std::make_shared<Token>();
    tokens[name] = token;
    list->Add(TestEntry{name, this, std::move(token)});
  }
  bool Remove(const std::string& name) override {
    return list->Remove([&](const TestEntry& e) { return e.name == name; });
  }
  void Clear() override { list->Clear(); }
  bool Dispatch() override {
    return list->Dispatch([this](const TestEntry& e) {
      const std::string name = e.name;  // the call may move the entry
      Called(name);
    });
  }
  std::unique_ptr<List> list;
};

// What A's call does, with B and C added after A; who is called by that
// dispatch under each policy, and by the next one.
struct ListReentryCase {
  const char* what;
  std::function<void(ListWorld&)> during;
  const char* heardWhenNestedRun;
  const char* heardWhenNestedDropped;
  const char* heardNext;
};

const ListReentryCase kListReentryCases[] = {
    {"adds D", [](ListWorld& w) { w.Add("D"); }, "A B C", "A B C", "A B C D"},
    {"removes itself", [](ListWorld& w) { w.Remove("A"); }, "A B C", "A B C", "B C"},
    {"removes C, not called yet", [](ListWorld& w) { w.Remove("C"); }, "A B", "A B", "A B"},
    {"removes B and adds it again",
     [](ListWorld& w) {
       w.Remove("B");
       w.Add("B");
     },
     "A C", "A C", "A C B"},
    {"finds C dead", [](ListWorld& w) { w.dead.insert("C"); }, "A B", "A B", "A B"},
    {"clears the list", [](ListWorld& w) { w.Clear(); }, "A", "A", ""},
    {"clears the list and adds D",
     [](ListWorld& w) {
       w.Clear();
       w.Add("D");
     },
     "A", "A", "D"},
    {"dispatches again", [](ListWorld& w) { w.Dispatch(); }, "A A B C B C", "A B C", "A B C"},
    {"makes B remove itself inside a nested dispatch",
     [](ListWorld& w) {
       w.during["B"] = [&w] { w.Remove("B"); };
       w.Dispatch();
     },
     "A A B C C", "A B C", "A C"},
    {"adds D inside a nested dispatch",
     [](ListWorld& w) {
       w.during["B"] = [&w] { w.Add("D"); };
       w.Dispatch();
     },
     "A A B C B C", "A B C", "A B C D"},
};

template <ZelHostNestedDispatch Nested>
void PlayListReentryCases() {
  for (const ListReentryCase& c : kListReentryCases) {
    SCOPED_TRACE(c.what);
    ListWorldOf<Nested> w;
    for (const char* name : {"A", "B", "C"}) w.Add(name);
    w.during["A"] = [&] { c.during(w); };
    EXPECT_TRUE(w.Dispatch());
    EXPECT_EQ(w.log, Nested == ZelHostNestedDispatch::Run ? c.heardWhenNestedRun : c.heardWhenNestedDropped);
    EXPECT_FALSE(w.list->IsDispatching());
    w.log.clear();
    w.Dispatch();
    EXPECT_EQ(w.log, c.heardNext);
  }
}

TEST(SubscriberListTest, ChangesMadeByACallDuringADispatchFollowThePolicyWhenNestedDispatchesRun) {
  PlayListReentryCases<ZelHostNestedDispatch::Run>();
}

TEST(SubscriberListTest, ChangesMadeByACallDuringADispatchFollowThePolicyWhenNestedDispatchesAreDropped) {
  PlayListReentryCases<ZelHostNestedDispatch::Drop>();
}

TEST(SubscriberListTest, ADroppedNestedDispatchCallsNobodyAndSaysSo) {
  ListWorldOf<ZelHostNestedDispatch::Drop> w;
  w.Add("A");
  w.Add("B");
  bool nestedRan = true, dispatchingInCall = false;
  w.during["A"] = [&] {
    dispatchingInCall = w.list->IsDispatching();
    nestedRan = w.Dispatch();
  };
  EXPECT_FALSE(w.list->IsDispatching());
  EXPECT_TRUE(w.Dispatch());
  EXPECT_TRUE(dispatchingInCall);
  EXPECT_FALSE(nestedRan);
  EXPECT_EQ(w.log, "A B");
}

// A removed entry is kept while any dispatch walks the list, so that what it
// holds lasts for its own call, and goes when the outermost one ends.
TEST(SubscriberListTest, ARemovedEntryIsKeptUntilTheOutermostDispatchEndsAndGoesAtOnceOutsideOne) {
  ListWorldOf<ZelHostNestedDispatch::Run> w;
  for (const char* name : {"A", "B", "C"}) w.Add(name);
  bool heldAfterNested = false, heldAfterOwnRemoval = false;
  w.during["A"] = [&] {
    w.during["B"] = [&] {
      EXPECT_TRUE(w.Remove("B"));
      EXPECT_FALSE(w.Remove("B"));  // removed once
      heldAfterOwnRemoval = !w.tokens["B"].expired();
    };
    w.Dispatch();
    heldAfterNested = !w.tokens["B"].expired();
  };
  w.Dispatch();
  EXPECT_TRUE(heldAfterOwnRemoval);
  EXPECT_TRUE(heldAfterNested);
  EXPECT_TRUE(w.tokens["B"].expired());
  EXPECT_TRUE(w.forgotten.empty());  // removed, not dead: the owner knew

  EXPECT_TRUE(w.Remove("C"));
  EXPECT_TRUE(w.tokens["C"].expired());
  EXPECT_FALSE(w.Remove("C"));
  EXPECT_FALSE(w.Remove("nobody"));
}

TEST(SubscriberListTest, FindAndForEachSeeTheEntriesPresentDeadOrNotButNotTheRemoved) {
  ListWorldOf<ZelHostNestedDispatch::Run> w;
  for (const char* name : {"A", "B", "C"}) w.Add(name);
  w.dead.insert("B");
  auto named = [](const char* name) { return [name](const TestEntry& e) { return e.name == name; }; };
  w.during["A"] = [&] {
    w.Remove("C");
    EXPECT_EQ(w.list->Find(named("C")), nullptr);  // removed, still stored
    EXPECT_NE(w.list->Find(named("B")), nullptr);  // dead, not dropped yet
    std::string seen;
    w.list->ForEach([&](const TestEntry& e) { seen += e.name; });
    EXPECT_EQ(seen, "AB");
  };
  w.Dispatch();
  ASSERT_NE(w.list->Find(named("A")), nullptr);
  EXPECT_EQ(w.list->Find(named("A"))->name, "A");
  EXPECT_EQ(w.list->Find(named("B")), nullptr);  // found dead by the dispatch, and dropped
  EXPECT_EQ(w.forgotten, std::vector<std::string>{"B"});
  EXPECT_FALSE(w.list->IsEmpty());
  w.Clear();
  EXPECT_TRUE(w.list->IsEmpty());
}

// Entries whose subscribers went are dropped, and their owner told once
// each, even by a list that is never dispatched: adding sweeps as it grows.
TEST(SubscriberListTest, DeadEntriesDoNotPileUpAsEntriesAreAdded) {
  ListWorldOf<ZelHostNestedDispatch::Run> w;
  for (int i = 0; i < 10; ++i) w.Add("dead" + std::to_string(i));
  for (int i = 0; i < 10; ++i) w.dead.insert("dead" + std::to_string(i));
  for (int i = 0; i < 1000; ++i) w.Add("live" + std::to_string(i));
  std::multiset<std::string> forgotten(w.forgotten.begin(), w.forgotten.end());
  EXPECT_EQ(forgotten, std::multiset<std::string>(w.dead.begin(), w.dead.end()));
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(w.tokens["dead" + std::to_string(i)].expired()) << i;
  EXPECT_FALSE(w.tokens["live0"].expired());
}

// An entry that goes may call back into its owner: by then the list is whole.
TEST(SubscriberListTest, AnEntryGoingMayChangeTheListItLeaves) {
  ListWorldOf<ZelHostNestedDispatch::Run> w;
  for (const char* name : {"A", "B", "C"}) w.Add(name);
  w.tokens["B"].lock()->onDestroy = [&] {
    w.Remove("C");
    w.Add("D");
  };
  EXPECT_TRUE(w.Remove("B"));
  w.Dispatch();
  EXPECT_EQ(w.log, "A D");
}

}  // namespace
