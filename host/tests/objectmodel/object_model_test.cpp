/*
 * Exercises reference counting, interface queries, weak references, metaclasses and creation by
 * name on a few small classes. The fixture fills a process-wide dictionary before the first test
 * body runs, and queries then reach the object itself, a TIE adapter that forwards to it, or an
 * extension that lives beside it. Tests follow the counts step by step, so a handle still in scope
 * has to be emptied before a check that the object is gone. Live-object counts and the
 * dictionary's journal outlast a single test, which is why they are compared with a value read
 * earlier in the same test.
 */
#include <algorithm>
#include <cstring>
#include <utility>

#include "ZelHostTesting.h"

// A small world of interfaces and classes covering the three ways an object
// answers an interface. TestSquare puts a non-counted base first, so that its
// ZelBaseUnknown sub-object does not start the object: every hand-out must
// adjust the pointer.
namespace {

const IID IID_ZelITestShape = {0x1B2C3D4E, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_ZelITestColor = {0x1B2C3D4E, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
const IID IID_ZelITestLabel = {0x1B2C3D4E, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}};
// No interface is declared for this identifier, which makes it a well-formed question that no
// object here can answer.
const IID IID_ZelITestNobody = {0x1B2C3D4E, 0x0004, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 4}};

}  // namespace

class ZelITestShape : public ZelBaseUnknown {
  ZelDeclareInterface(ZelITestShape);

 public:
  virtual int Sides() = 0;
};
ZelDeclareHandler(, ZelITestShape);

// TestSquare has an operation with the same name and signature but does not derive from this
// interface, so a query for it can succeed only through the TIE adapter.
class ZelITestColor : public ZelBaseUnknown {
  ZelDeclareInterface(ZelITestColor);

 public:
  virtual int Color() = 0;
};
ZelDeclareHandler(, ZelITestColor);

// Neither TestSquare nor TestCube knows this interface. The answer comes from a separate object,
// TestLabelExtension, attached to the one that was asked.
class ZelITestLabel : public ZelBaseUnknown {
  ZelDeclareInterface(ZelITestLabel);

 public:
  virtual const char* Label() = 0;
};
ZelDeclareHandler(, ZelITestLabel);

ZelImplementInterfaceFW(ZelITestShape, IID_ZelITestShape, "ZelHostTests")
ZelImplementInterfaceFW(ZelITestColor, IID_ZelITestColor, "ZelHostTests")
ZelImplementInterfaceFW(ZelITestLabel, IID_ZelITestLabel, "ZelHostTests")
ZelImplementHandler(ZelITestShape, IID_ZelITestShape)
ZelImplementHandler(ZelITestColor, IID_ZelITestColor)
ZelImplementHandler(ZelITestLabel, IID_ZelITestLabel)

// The TIE template of ZelITestColor: forwards to Impl::Color.
template <class Impl>
class TIEZelITestColor : public ZelTieAdapter<ZelITestColor, Impl> {
 public:
  using ZelTieAdapter<ZelITestColor, Impl>::ZelTieAdapter;
  // The prefix this-> is required: _impl comes from a base that depends on Impl, where plain
  // lookup does not search. The call is virtual on the adapted object, so an adapter typed for
  // TestSquare still returns 9 when it holds a TestCube.
  int Color() override { return this->_impl->Color(); }
};

// The virtual destructor matters as much as the doubles. A base without virtual functions may be
// laid out after a polymorphic one, which would put ZelITestShape at offset zero in TestSquare,
// and a missing pointer adjustment would then go unnoticed.
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {1, 2, 3};
};

class TestSquare : public Padding, public ZelITestShape {
  ZelDeclareClass(TestSquare);

 public:
  TestSquare() = default;
  int Sides() override { return 4; }
  virtual int Color() { return 7; }  // answered through the TIE

 protected:
  // A protected destructor keeps tests from deleting a square or putting one on the stack. Its
  // life ends through Release, when the count reaches zero.
  ~TestSquare() override = default;
};
// The base named here is the one that kinship follows: a square is a kind of ZelITestShape, but
// not of ZelITestColor, although it answers both interfaces.
ZelImplementClassFW(TestSquare, TypeOfClass_Implementation, ZelITestShape, "0", "ZelHostTests")

class TestCube : public TestSquare {
  ZelDeclareClass(TestCube);

 public:
  // The dictionary gets no entry for TestCube, so both interfaces reach it through the entries of
  // TestSquare. The values 6 and 9 differ from the square's 4 and 7 and show that the cube's
  // overrides are the ones called.
  int Sides() override { return 6; }
  int Color() override { return 9; }

 protected:
  ~TestCube() override = default;
};
ZelImplementClassFW(TestCube, TypeOfClass_Implementation, TestSquare, "ZelNull", "ZelHostTests")

// An extension of TestSquare. It counts its lifetimes so that tests can see it
// made once and destroyed with its object.
class TestLabelExtension : public ZelITestLabel {
  ZelDeclareClass(TestLabelExtension);

 public:
  // Rises and falls with each extension, while made only rises. Tests expect alive to be exactly 0
  // or 1, so a square leaked together with its extension would disturb later tests; made is
  // compared with its value at the start of the test.
  static int alive;
  static int made;
  TestLabelExtension() {
    ++alive;
    ++made;
  }
  // GetImpl gives the extended object, not the extension, so the label is the class name of
  // whatever was asked: "TestSquare" for a square, "TestCube" for a cube.
  const char* Label() override { return GetImpl()->IsA(); }

 protected:
  ~TestLabelExtension() override { --alive; }
};
int TestLabelExtension::alive = 0;
int TestLabelExtension::made = 0;
// The fourth argument names the extended class and ties the extension to it. It has to match that
// class's name as text, since the compiler does not check it.
ZelImplementClassFW(TestLabelExtension, TypeOfClass_Extension, ZelITestLabel, "TestSquare", "ZelHostTests")

class TestPlain : public ZelBaseUnknown {
  ZelDeclareClass(TestPlain);

 public:
  // Set by the destructor: what the object's own weak reference gave while
  // its members were still there.
  static bool weakWasNullInDestructor;
  // Set by a test to the object's own weak reference. The destructor gives the reference back, so
  // the test must not release it too.
  ZelSysWeakRef* weak = nullptr;  // holds one reference

 protected:
  ~TestPlain() override {
    if (weak) {
      // GetComponent adds a reference when it returns an object, hence the Release below if it
      // does. The expected answer is null: a dying object must no longer be reachable through its
      // weak reference.
      ZelBaseUnknown* got = weak->GetComponent();
      weakWasNullInDestructor = got == nullptr;
      if (got) got->Release();
      // References taken and dropped while dying must not destroy it again.
      AddRef();
      Release();
      // Comes last because the weak reference is still used above. It drops the reference that the
      // test stored in the member.
      weak->Release();
    }
  }
};
// Static because it is read after the object has gone. It keeps its value between tests, so a test
// has to reset it first.
bool TestPlain::weakWasNullInDestructor = false;
ZelImplementClassFW(TestPlain, TypeOfClass_Implementation, ZelBaseUnknown, "ZelNull", "ZelHostTests")

namespace {

ZelBaseUnknown* MakePlain() { return new TestPlain; }
// The conversion to the return type moves the pointer past Padding to the counted sub-object. The
// caller receives the object with its first reference.
ZelBaseUnknown* MakeSquare() { return new TestSquare; }

// Gives the adapter template the plain function signature that the dictionary takes. One test also
// calls it directly to see that it returns the adapter already linked to the object.
ZelBaseUnknown* CreateTIEZelITestColorTestSquare(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  return ZelCreateTIE<TIEZelITestColor<TestSquare>, ZelITestColor, TestSquare>(object, second);
}

// SetUp calls this before every test of the fixture, and the flag lets only the first call
// through. The entries then stay for the rest of the process.
void RegisterTestClasses() {
  static bool done = false;
  if (done) return;
  done = true;
  // Three kinds of entry follow: the object's own sub-object for the shape, the adapter for the
  // color, and the extension's sub-object for the label. The extension is entered with its own
  // metaclass, yet it is found under TestSquare.
  ZelFillDictionary(TestSquare::MetaObject(), ZelITestShape::MetaObject(), &ZelCreateBOA<ZelITestShape, TestSquare>);
  ZelFillDictionary(TestSquare::MetaObject(), ZelITestColor::MetaObject(), &CreateTIEZelITestColorTestSquare);
  ZelFillDictionary(TestLabelExtension::MetaObject(), ZelITestLabel::MetaObject(),
                    &ZelCreateBOA<ZelITestLabel, TestLabelExtension>);
  // Only these two names become creatable, by two different registration forms. TestCube is not
  // entered, and the creation test relies on its name giving null.
  ZelFillDictionary("TestPlain", &MakePlain);
  ZelFillDictionary::RegisterFunctionCreation("TestSquare", &MakeSquare);
}

class ObjectModelTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// ---------------------------------------------------------------- BOA, handles

TEST_F(ObjectModelTest, BoaHandleAdjustsThePointerToTheInterfaceSubObject) {
  TestSquare* square = new TestSquare;
  {
    ZelITestShape_var shape(square);
    ASSERT_TRUE(shape);
    EXPECT_EQ(static_cast<ZelITestShape*>(shape), static_cast<ZelITestShape*>(square));
    // Compared as untyped addresses, because typed pointers would be converted first and hide the
    // offset. The interface part lies behind Padding, so the two addresses must differ.
    EXPECT_NE(static_cast<void*>(static_cast<ZelITestShape*>(shape)), static_cast<void*>(square));
    EXPECT_EQ(shape->Sides(), 4);
    // One reference from new and one held by the handle. The handle gives its own back at the end
    // of the block, which the next check sees.
    EXPECT_EQ(ZelHostRefCount(square), 2u);
  }
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, BoaEntryOfABaseClassServesDerivedClasses) {
  TestCube* cube = new TestCube;
  ZelITestShape_var shape(cube);
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Sides(), 6);  // the object's own override, through the base's entry
  // Drops the test's reference while the handle still holds one, so the cube is destroyed only
  // when shape goes out of scope.
  cube->Release();
}

TEST_F(ObjectModelTest, HandleOfAnInterfaceTheObjectDoesNotAnswerIsNull) {
  TestPlain* plain = new TestPlain;
  ZelITestShape_var shape(plain);
  EXPECT_FALSE(shape);
  EXPECT_TRUE(shape == nullptr);
  EXPECT_EQ(ZelHostRefCount(plain), 1u);  // nothing kept by the failed question
  ZelITestShape_var fromNull(static_cast<ZelBaseUnknown*>(nullptr));
  EXPECT_FALSE(fromNull);
  plain->Release();
}

TEST_F(ObjectModelTest, HandlesCountTheirReferences) {
  TestSquare* square = new TestSquare;
  ZelITestShape_var a(square);
  ZelITestShape_var b(a);
  // One reference from new and one for each of the two handles.
  EXPECT_EQ(ZelHostRefCount(square), 3u);
  b = a;  // same object: count unchanged
  EXPECT_EQ(ZelHostRefCount(square), 3u);
  // Through the alias both sides of the assignment are the same handle. An assignment that
  // released its old pointer before taking the new one could lose a reference here.
  ZelITestShape_var& alias = b;
  b = alias;  // self-assignment
  EXPECT_EQ(ZelHostRefCount(square), 3u);
  // The cast has the effect of std::move. The reference changes hands without being counted again,
  // so the total stays at 3 and b ends up empty.
  ZelITestShape_var moved(static_cast<ZelITestShape_var&&>(b));
  EXPECT_FALSE(b);  // NOLINT(clang-analyzer-cplusplus.Move): the moved-from handle is empty
  EXPECT_EQ(ZelHostRefCount(square), 3u);
  moved = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_EQ(ZelHostRefCount(square), 2u);
  // A handle of another interface asks its own question.
  ZelBaseUnknown_var unknown(square);
  ZelITestShape_var again(unknown);
  EXPECT_EQ(static_cast<ZelITestShape*>(again), static_cast<ZelITestShape*>(a));
  EXPECT_TRUE(again == a);
  // These handles are still in scope, so each is emptied by hand. Only then does a count of 1 show
  // that none of them lost or kept a reference.
  a = static_cast<ZelBaseUnknown*>(nullptr);
  again = static_cast<ZelBaseUnknown*>(nullptr);
  unknown = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, BadQuestionsGetAClearAnswer) {
  TestSquare* square = new TestSquare;
  // A non-null start value makes the check meaningful: a failed query has to write null into the
  // output, not just leave it alone.
  void* out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(square->QueryInterface(IID_ZelITestNobody, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(square->QueryInterface(IID_ZelITestShape, nullptr), E_POINTER);
  out = reinterpret_cast<void*>(0x1);
  EXPECT_EQ(square->QueryInterface("ZelINoSuchInterface", &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // A null name gets the same answer as an unknown one. After all these failures the count is
  // still 1, so a refused question takes no reference.
  EXPECT_EQ(square->QueryInterface(static_cast<const char*>(nullptr), &out), E_NOINTERFACE);
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, QuestionByInterfaceNameGoesThroughTheNameTable) {
  IID iid{};
  ASSERT_EQ(QueryDicoIIDNameByName("ZelITestShape", iid), S_OK);
  EXPECT_TRUE(iid == IID_ZelITestShape);
  // An unknown name and a missing name are told apart here: E_FAIL for the first, E_INVALIDARG for
  // the second.
  EXPECT_EQ(QueryDicoIIDNameByName("ZelINoSuchInterface", iid), E_FAIL);
  EXPECT_EQ(QueryDicoIIDNameByName(nullptr, iid), E_INVALIDARG);
  EXPECT_EQ(ZelHostDictionary::InterfaceMetaClass(IID_ZelITestShape), ZelITestShape::MetaObject());

  TestSquare* square = new TestSquare;
  void* out = nullptr;
  ASSERT_EQ(square->QueryInterface("ZelITestShape", &out), S_OK);
  // The untyped result is read as a ZelBaseUnknown pointer first and then cast down, so that the
  // compiler can apply any offset between the two types. The reference taken by the query is given
  // back through shape, which is a part of the square itself.
  auto* shape = static_cast<ZelITestShape*>(static_cast<ZelBaseUnknown*>(out));
  EXPECT_EQ(shape->Sides(), 4);
  shape->Release();
  square->Release();
}

TEST_F(ObjectModelTest, BaseInterfaceGivesTheObjectItself) {
  TestSquare* square = new TestSquare;
  void* out = nullptr;
  ASSERT_EQ(square->QueryInterface(IID_ZelBaseUnknown, &out), S_OK);
  // Compared with the square's ZelBaseUnknown part, since the square's own address is that of
  // Padding. This pointer serves as the object's identity, whichever interface is asked for it.
  EXPECT_EQ(out, static_cast<ZelBaseUnknown*>(square));
  static_cast<ZelBaseUnknown*>(out)->Release();
  square->Release();
}

// ---------------------------------------------------------------- TIE

TEST_F(ObjectModelTest, TieIsOneAdapterPerObjectAndInterface) {
  TestSquare* square = new TestSquare;
  // Read after the square was made, so the square is part of the baseline and only the adapter can
  // add to it.
  const long live = ZelLiveObjectCount();
  ZelITestColor_var first(square);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Color(), 7);
  EXPECT_NE(static_cast<void*>(static_cast<ZelITestColor*>(first)), static_cast<void*>(square));
  EXPECT_EQ(ZelLiveObjectCount(), live + 1);  // the adapter
  ZelITestColor_var second(square);
  EXPECT_EQ(static_cast<ZelITestColor*>(first), static_cast<ZelITestColor*>(second));
  EXPECT_EQ(ZelLiveObjectCount(), live + 1);

  // The creation function itself hands back the linked adapter.
  ZelBaseUnknown* direct = CreateTIEZelITestColorTestSquare(square, nullptr);
  EXPECT_EQ(direct, static_cast<ZelBaseUnknown*>(static_cast<ZelITestColor*>(first)));
  EXPECT_EQ(ZelHostRefCount(direct), 2u);  // the adapter's own count: the two handles
  EXPECT_EQ(ZelHostRefCount(square), 2u);  // ours and the adapter's
  EXPECT_EQ(first->GetImpl(), static_cast<ZelBaseUnknown*>(square));
  // Emptying both handles destroys the adapter, which in turn gives back its reference on the
  // square. That is why the square's count falls from 2 to 1.
  first = static_cast<ZelBaseUnknown*>(nullptr);
  second = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_EQ(ZelLiveObjectCount(), live);  // the adapter went with its last reference
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, TieKeepsItsObjectAliveAndPassesOtherQuestionsOn) {
  const long live = ZelLiveObjectCount();
  TestCube* cube = new TestCube;
  ZelITestColor_var color(cube);
  cube->Release();  // only the adapter holds the cube now
  ASSERT_TRUE(color);
  EXPECT_EQ(color->Color(), 9);    // forwarded to the cube's own operation
  ZelITestShape_var shape(color);  // asked of the adapter, answered by the cube
  ASSERT_TRUE(shape);
  EXPECT_EQ(shape->Sides(), 6);
  void* identity = nullptr;
  // Asked for its identity, the adapter names the cube and not itself, so two interfaces of one
  // object can be recognised as belonging together.
  ASSERT_EQ(color->QueryInterface(IID_ZelBaseUnknown, &identity), S_OK);
  EXPECT_EQ(identity, static_cast<ZelBaseUnknown*>(cube));
  static_cast<ZelBaseUnknown*>(identity)->Release();
  // This handle refers to the cube directly and the other one to the adapter, which holds the
  // cube. Both must be emptied before the live count can return to its start value.
  shape = static_cast<ZelBaseUnknown*>(nullptr);
  color = static_cast<ZelBaseUnknown*>(nullptr);
  EXPECT_EQ(ZelLiveObjectCount(), live);
}

TEST_F(ObjectModelTest, TieMetaClassNamesTheInterfaceAndTheAdaptedClass) {
  ZelMetaClass* meta = TIEZelITestColor<TestSquare>::MetaObject();
  ASSERT_NE(meta, nullptr);
  EXPECT_EQ(meta->GetTypeOfClass(), TypeOfClass_TIE);
  EXPECT_EQ(meta->GetBaseMetaClass(), ZelITestColor::MetaObject());
  EXPECT_EQ(meta->GetImplementationMetaClass(), TestSquare::MetaObject());
  EXPECT_TRUE(meta->GetClassId() == IID_ZelITestColor);
  // Each adapted class gets a metaclass of its own, even when the interface is the same.
  EXPECT_NE(TIEZelITestColor<TestCube>::MetaObject(), meta);
}

// ---------------------------------------------------------------- extensions

TEST_F(ObjectModelTest, ExtensionIsMadeOnceAndLivesWithItsObject) {
  const int madeBefore = TestLabelExtension::made;
  TestSquare* square = new TestSquare;
  EXPECT_EQ(TestLabelExtension::made, madeBefore);  // nothing until asked
  // Keeps only the address, without a reference. It stays valid after the handles are gone because
  // the extension lives as long as the square does.
  ZelBaseUnknown* extension = nullptr;
  {
    ZelITestLabel_var label(square);
    ASSERT_TRUE(label);
    EXPECT_STREQ(label->Label(), "TestSquare");
    EXPECT_EQ(ZelHostRefCount(square), 2u);  // the handle counts on the object
    ZelITestLabel_var again(square);
    EXPECT_EQ(static_cast<ZelITestLabel*>(label), static_cast<ZelITestLabel*>(again));
    EXPECT_EQ(TestLabelExtension::made, madeBefore + 1);
    extension = label;
    EXPECT_EQ(label->GetImpl(), static_cast<ZelBaseUnknown*>(square));
    // Other questions go to the object.
    ZelITestShape_var shape(label);
    ASSERT_TRUE(shape);
    // The question was put to the extension, yet the answer is the square's own sub-object: an
    // extension passes on what it does not implement.
    EXPECT_EQ(static_cast<ZelITestShape*>(shape), static_cast<ZelITestShape*>(square));
  }
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  EXPECT_EQ(TestLabelExtension::alive, 1);  // still there, with its object
  ZelITestLabel_var later(square);
  EXPECT_EQ(static_cast<ZelBaseUnknown*>(later), extension);
  // The handle counts on the square, so it must be emptied first. Otherwise the next line would
  // not drop the last reference and the extension would still be alive at the check.
  later = static_cast<ZelBaseUnknown*>(nullptr);
  square->Release();
  EXPECT_EQ(TestLabelExtension::alive, 0);
}

TEST_F(ObjectModelTest, ExtensionServesClassesDerivedFromTheExtendedOne) {
  TestCube* cube = new TestCube;
  ZelITestLabel_var label(cube);
  ASSERT_TRUE(label);
  // The extension is declared for TestSquare, but it is attached to the cube it was asked through
  // and reports that object's class.
  EXPECT_STREQ(label->Label(), "TestCube");
  label = static_cast<ZelBaseUnknown*>(nullptr);
  cube->Release();
  EXPECT_EQ(TestLabelExtension::alive, 0);

  TestPlain* plain = new TestPlain;  // not a TestSquare: no extension
  ZelITestLabel_var none(plain);
  EXPECT_FALSE(none);
  plain->Release();
}

TEST_F(ObjectModelTest, ToCreateBoaRefusesMissingArguments) {
  TestSquare* square = new TestSquare;
  ZelBOAAdjust adjust = &ZelBOAAdjustTo<ZelITestShape, TestSquare>;
  EXPECT_EQ(
      ToCreateBOA(nullptr, nullptr, TestSquare::MetaObject(), IID_ZelITestShape, &TestSquare::CreateItself, adjust),
      nullptr);
  EXPECT_EQ(ToCreateBOA(square, nullptr, nullptr, IID_ZelITestShape, &TestSquare::CreateItself, adjust), nullptr);
  // An object of another class is not handed out as this class's interface.
  TestPlain* plain = new TestPlain;
  // Calling the entry's function directly skips the dictionary lookup that would normally pick a
  // fitting object. The function has to check the class by itself, as a blind cast from TestPlain
  // would give a pointer into the wrong layout.
  ZelCreationFunction create = &ZelCreateBOA<ZelITestShape, TestSquare>;
  EXPECT_EQ(create(plain, nullptr), nullptr);
  plain->Release();
  square->Release();
}

// ---------------------------------------------------------------- weak references

TEST_F(ObjectModelTest, WeakReferenceGivesNullOnceTheObjectIsGone) {
  TestSquare* square = new TestSquare;
  // The call hands out a counted weak reference, which does not keep the square alive but has to
  // be released by the caller. Here it outlives the square and is given back at the very end.
  ZelSysWeakRef* weak = square->GetComponentWeakRef();
  ASSERT_NE(weak, nullptr);
  ZelBaseUnknown* got = weak->GetComponent();
  EXPECT_EQ(got, static_cast<ZelBaseUnknown*>(square));
  EXPECT_EQ(ZelHostRefCount(square), 2u);  // GetComponent counts
  got->Release();
  // One weak reference per object, also when asked through an extension.
  ZelITestLabel_var label(square);
  ZelSysWeakRef* viaExtension = label->GetComponentWeakRef();
  EXPECT_EQ(viaExtension, weak);
  viaExtension->Release();
  // A handle on the extension counts on the square. Left in place, it would keep the square alive
  // past the Release below, and GetComponent would not return null.
  label = static_cast<ZelBaseUnknown*>(nullptr);
  square->Release();
  EXPECT_EQ(weak->GetComponent(), nullptr);
  weak->Release();
}

TEST_F(ObjectModelTest, KeepAliveHoldsTheObjectUntilTheScopeEndsEvenWhenItsLastReferenceGoes) {
  TestSquare* square = new TestSquare;
  ZelBaseUnknown_WR watch(square);
  {
    ZelKeepAlive keep(square);
    // Gives up the reference from new. The count goes from 2 to 1, and the last reference is now
    // the keep-alive's, dropped at the end of the block.
    square->Release();  // what a handler of the object's own dispatch may do
    EXPECT_TRUE(watch.IsAlive());
    ZelKeepAlive nothing(nullptr);  // allowed: keeps nothing
  }
  EXPECT_FALSE(watch.IsAlive());
}

// A keep-alive changes counts in place: a TIE adapter keeps a count of its
// own, an extension shares its object's. Either, kept while its last outside
// reference goes, lives until the scope ends, and then goes with its object.
TEST_F(ObjectModelTest, KeepAliveHoldsATieAdapterByItsOwnCountAndAnExtensionByItsObject) {
  const long live = ZelLiveObjectCount();
  auto* cube = new TestCube;
  ZelITestColor_var color(cube);
  cube->Release();  // the adapter holds the cube
  auto* square = new TestSquare;
  ZelITestLabel_var label(square);
  square->Release();  // the handle on the extension holds the square
  ASSERT_TRUE(color && label);
  // The raw pointers can still be used although both were released above: the adapter holds the
  // cube and the label handle holds the square.
  ZelBaseUnknown_WR cubeWatch(cube), squareWatch(square);
  {
    // The cast selects the adapter. Passing the cube itself would keep the cube but let the
    // adapter go with its handle, and the adapter's own count would not be tested.
    ZelKeepAlive keepAdapter(static_cast<ZelITestColor*>(color));
    ZelKeepAlive keepExtension(static_cast<ZelITestLabel*>(label));
    EXPECT_EQ(ZelHostRefCount(static_cast<ZelITestColor*>(color)), 2u);  // the handle's and ours
    EXPECT_EQ(ZelHostRefCount(square), 2u);
    color = static_cast<ZelBaseUnknown*>(nullptr);
    label = static_cast<ZelBaseUnknown*>(nullptr);
    EXPECT_TRUE(cubeWatch.IsAlive());
    EXPECT_TRUE(squareWatch.IsAlive());
    // The label handle's reference is gone and the keep-alive's is left. Since the extension
    // shares the square's count, this one reference holds both.
    EXPECT_EQ(ZelHostRefCount(square), 1u);
  }
  EXPECT_FALSE(cubeWatch.IsAlive());
  EXPECT_FALSE(squareWatch.IsAlive());
  EXPECT_EQ(ZelLiveObjectCount(), live);
}

TEST_F(ObjectModelTest, WeakHandleSharesTheWeakReferenceAndHandsItOver) {
  TestSquare* square = new TestSquare;
  ZelBaseUnknown_WR watch(square);
  ZelBaseUnknown_WR copy = watch;
  ASSERT_NE(watch.Get(), nullptr);
  EXPECT_EQ(copy.Get(), watch.Get());
  EXPECT_EQ(ZelHostRefCount(watch.Get()), 3u);  // the object's own, and the two handles'
  // Detach empties the handle without changing the count, so the reference now belongs to the
  // test, which releases it at the end.
  ZelSysWeakRef* detached = copy.Detach();
  EXPECT_EQ(copy.Get(), nullptr);
  EXPECT_EQ(ZelHostRefCount(detached), 3u);  // the reference changed hands
  square->Release();
  EXPECT_FALSE(watch.IsAlive());
  // The weak reference itself is still valid here, held by watch and by detached, even though its
  // object is gone. It answers null instead of pointing at freed memory.
  EXPECT_EQ(detached->GetComponent(), nullptr);
  detached->Release();
}

TEST_F(ObjectModelTest, WeakHandleMovesHandTheReferenceOverAndReleaseWhatTheTargetHeld) {
  TestSquare* square = new TestSquare;
  TestSquare* other = new TestSquare;
  ZelBaseUnknown_WR watch(square), target(other);
  // The two addresses are kept without a reference. They can be read for as long as the squares
  // live, since each object holds a reference on its own weak reference.
  ZelSysWeakRef* weak = watch.Get();
  ZelSysWeakRef* otherWeak = target.Get();
  ZelBaseUnknown_WR moved(std::move(watch));
  // The moved-from handle is empty.
  // NOLINTNEXTLINE(bugprone-use-after-move,clang-analyzer-cplusplus.Move)
  EXPECT_EQ(watch.Get(), nullptr);
  EXPECT_EQ(moved.Get(), weak);
  EXPECT_EQ(ZelHostRefCount(weak), 2u);  // the object's own and one handle's
  // The target watched the other square until now. Move assignment has to release that weak
  // reference and take over the new one without counting it, hence 1 and 2 in the checks below.
  target = std::move(moved);
  EXPECT_EQ(moved.Get(), nullptr);  // NOLINT(bugprone-use-after-move,clang-analyzer-cplusplus.Move): and so is this one
  EXPECT_EQ(target.Get(), weak);
  EXPECT_EQ(ZelHostRefCount(weak), 2u);
  EXPECT_EQ(ZelHostRefCount(otherWeak), 1u);  // the target's former one was released
  square->Release();
  other->Release();
  EXPECT_FALSE(target.IsAlive());
}

TEST_F(ObjectModelTest, DestructionInvalidatesTheWeakReferenceFirstAndDoesNotReenter) {
  TestPlain* plain = new TestPlain;
  // The object now holds a weak reference to itself, which adds nothing to its own count, so the
  // single Release below still destroys it.
  plain->weak = plain->GetComponentWeakRef();
  TestPlain::weakWasNullInDestructor = false;
  const long live = ZelLiveObjectCount();
  const long weaks = ZelLiveWeakReferenceCount();
  plain->Release();
  EXPECT_TRUE(TestPlain::weakWasNullInDestructor);
  // A drop of exactly one shows that the AddRef and Release pair inside the destructor did not
  // start a second destruction.
  EXPECT_EQ(ZelLiveObjectCount(), live - 1);  // destroyed once
  EXPECT_EQ(ZelLiveWeakReferenceCount(), weaks - 1);
}

TEST_F(ObjectModelTest, AWeakReferenceKeptPastItsObjectCountsAsDeadUntilReleased) {
  const long dead = ZelDeadWeakReferenceCount();
  TestPlain* plain = new TestPlain;
  ZelBaseUnknown_WR kept(plain);
  EXPECT_EQ(ZelDeadWeakReferenceCount(), dead);
  plain->Release();
  EXPECT_EQ(ZelDeadWeakReferenceCount(), dead + 1);
  kept.Reset(nullptr);
  EXPECT_EQ(ZelDeadWeakReferenceCount(), dead);
  // One that nobody keeps goes with its object and is never dead.
  TestPlain* alone = new TestPlain;
  // The temporary handle takes the weak reference and drops it while the object still lives. Only
  // the object's own reference on it is left, so it disappears with the object.
  ZelBaseUnknown_WR(alone).Reset(nullptr);
  alone->Release();
  EXPECT_EQ(ZelDeadWeakReferenceCount(), dead);
}

// ---------------------------------------------------------------- metaclasses

TEST_F(ObjectModelTest, KinshipFollowsOwnAndBaseNames) {
  TestCube* cube = new TestCube;
  struct Case {
    const char* name;
    int kind;
  } cases[] = {{"TestCube", 1},      {"TestSquare", 1}, {"ZelITestShape", 1}, {"ZelBaseUnknown", 1}, {"TestPlain", 0},
               {"ZelITestColor", 0}, {"", 0},           {nullptr, 0}};
  // The answer is an integer, so both sides are reduced to true or false before they are compared.
  // The null name is replaced before printing, since it cannot be streamed as text.
  for (const Case& c : cases) EXPECT_EQ(cube->IsAKindOf(c.name) != 0, c.kind != 0) << (c.name ? c.name : "null");
  EXPECT_STREQ(cube->IsA(), "TestCube");
  EXPECT_TRUE(TestCube::MetaObject()->IsAKindOf(TestSquare::MetaObject()));
  // Kinship runs only from derived to base.
  EXPECT_FALSE(TestSquare::MetaObject()->IsAKindOf(TestCube::MetaObject()));
  cube->Release();
}

TEST_F(ObjectModelTest, MetaClassHoldsTheSixValues) {
  ZelMetaClass* meta = TestLabelExtension::MetaObject();
  EXPECT_STREQ(meta->GetClassName(), "TestLabelExtension");
  EXPECT_EQ(meta->GetTypeOfClass(), TypeOfClass_Extension);
  EXPECT_EQ(meta->GetBaseMetaClass(), ZelITestLabel::MetaObject());
  EXPECT_STREQ(meta->GetExtendedClassName(), "TestSquare");
  EXPECT_STREQ(meta->GetFWname(), "ZelHostTests");
  EXPECT_EQ(meta->GetSize(), sizeof(TestLabelExtension));
  // "0" and "ZelNull" both say that the class extends nothing.
  EXPECT_EQ(TestSquare::MetaObject()->GetExtendedClassName(), nullptr);
  EXPECT_EQ(TestCube::MetaObject()->GetExtendedClassName(), nullptr);
  // Interfaces: built from their identifier, kind 8, on ZelBaseUnknown.
  ZelMetaClass* itf = ZelITestShape::MetaObject();
  EXPECT_EQ(itf->GetTypeOfClass(), TypeOfClass_Interface);
  EXPECT_TRUE(IID_ZelITestShape == IID_ZelITestShape);
  EXPECT_EQ(itf->GetBaseMetaClass(), ZelBaseUnknown::MetaObject());
  // CreateItself gives null even though a square can be made by name: that creation goes through
  // MakeSquare, registered separately.
  EXPECT_EQ(TestSquare::CreateItself(), nullptr);
}

TEST_F(ObjectModelTest, RetrievingAMetaObjectTwiceGivesTheSameOne) {
  ZelMetaClass* a = fct_RetrieveMetaObject("TestRetrieved", TypeOfClass_Implementation, ZelBaseUnknown::MetaObject(),
                                           "ZelNull", "ZelHostTests", 8);
  // The name alone decides: base, framework name and size all differ from the first call, yet the
  // existing metaclass comes back.
  ZelMetaClass* b = fct_RetrieveMetaObject("TestRetrieved", TypeOfClass_Implementation, nullptr, "0", "x", 16);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ZelFindMetaObject("TestRetrieved"), a);
  EXPECT_EQ(fct_RetrieveMetaObject(nullptr, TypeOfClass_Implementation, nullptr, "0", "x", 0), nullptr);
  EXPECT_FALSE(TestSquare::ClassId() == TestCube::ClassId());
  EXPECT_FALSE(TestSquare::ClassId() == a->GetClassId());
}

TEST_F(ObjectModelTest, DynamicCastChecksKinshipByName) {
  TestCube* cube = new TestCube;
  ZelBaseUnknown* asUnknown = static_cast<ZelITestShape*>(cube);
  // Finding the class by name is not enough: the result must also be moved back from the
  // ZelBaseUnknown part to the start of the TestSquare, in front of Padding.
  EXPECT_EQ(ZelSysDynamicCast(TestSquare, asUnknown), static_cast<TestSquare*>(cube));
  EXPECT_EQ(ZelSysDynamicCast(TestPlain, asUnknown), nullptr);
  EXPECT_EQ(ZelSysDynamicCast(TestSquare, nullptr), nullptr);
  cube->Release();
}

// ---------------------------------------------------------------- dictionary

TEST_F(ObjectModelTest, CreationByNameWorksExactlyForRegisteredNames) {
  // The table includes a class that exists but was never registered, and a registered name in the
  // wrong case, since lookup is case sensitive. Both must give null, as the empty and the null
  // name do.
  struct Case {
    const char* name;
    const char* expectedClass;
  } cases[] = {{"TestPlain", "TestPlain"},
               {"TestSquare", "TestSquare"},
               {"TestCube", nullptr},
               {"testplain", nullptr},
               {"", nullptr},
               {nullptr, nullptr}};
  for (const Case& c : cases) {
    ZelBaseUnknown* made = ZelCreateObjectByName(c.name);
    if (c.expectedClass) {
      ASSERT_NE(made, nullptr) << c.name;
      EXPECT_STREQ(made->IsA(), c.expectedClass);
      // A created object arrives with a single reference, which belongs to the caller.
      EXPECT_EQ(ZelHostRefCount(made), 1u);
      made->Release();
    } else {
      EXPECT_EQ(made, nullptr) << (c.name ? c.name : "null");
    }
  }
  const auto& names = ZelHostDictionary::NamesCreatableByName();
  EXPECT_NE(std::find(names.begin(), names.end(), "TestPlain"), names.end());
}

TEST_F(ObjectModelTest, DictionaryRefusesMalformedEntriesAndKeepsOneEntryPerKey) {
  // The journal already holds the entries of RegisterTestClasses, so the test looks only at what
  // is added from this position on.
  const std::size_t before = ZelHostDictionary::Journal().size();
  ZelCreationFunction create = &ZelCreateBOA<ZelITestShape, TestSquare>;
  // Three malformed entries: one without an implementing metaclass, one without a class name, and
  // one that gives the interface's identifier in both places. A refusal is not silent; each of
  // them adds a journal entry marked Refused.
  ZelFillDictionary(nullptr, ZelITestShape::MetaObject(), create);
  ZelFillDictionary(static_cast<const char*>(nullptr), &MakePlain);
  ZelFillDictionary(IID_ZelITestShape, IID_ZelITestShape, "ZelITestShape", "MetaObject", &ZelITestShape::MetaObject);
  const auto& journal = ZelHostDictionary::Journal();
  // Has to be an ASSERT, because the loop below would prove nothing if the refusals had not been
  // recorded.
  ASSERT_EQ(journal.size(), before + 3);
  for (std::size_t i = before; i < journal.size(); ++i) EXPECT_EQ(journal[i].kind, ZelDictionaryEntry::Refused);

  // Entering the same implementation again replaces it: still one answer.
  ZelFillDictionary(TestSquare::MetaObject(), ZelITestShape::MetaObject(), create);
  EXPECT_EQ(ZelHostDictionary::Implements("TestSquare", "ZelITestShape"), 1);
  EXPECT_EQ(ZelHostDictionary::Implements("TestPlain", "ZelITestShape"), 0);
  EXPECT_EQ(ZelHostDictionary::Implements("TestSquare", "ZelINoSuchInterface"), 0);
  // The extension is filed under the class it extends, not under its own name.
  EXPECT_EQ(ZelHostDictionary::Implements("TestSquare", "ZelITestLabel"), 1);
  EXPECT_EQ(ZelHostDictionary::Implements("TestLabelExtension", "ZelITestLabel"), 0);
}

// ---------------------------------------------------------------- helpers and counting

TEST_F(ObjectModelTest, OmxQueryAndSmartRelease) {
  TestSquare* square = new TestSquare;
  {
    // ZelOmxQI returns a pointer that already carries a reference, and ZelOmxSR takes it over
    // without adding another, which gives 2 and not 3.
    ZelOmxSR<ZelITestShape> shape(ZelOmxQI<ZelITestShape>(square));
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Sides(), 4);
    EXPECT_EQ(ZelHostRefCount(square), 2u);
    EXPECT_EQ(ZelOmxQI<ZelITestShape>(nullptr), nullptr);
    TestPlain* plain = new TestPlain;
    EXPECT_EQ(ZelOmxQI<ZelITestShape>(plain), nullptr);
    plain->Release();
  }
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, HandlesRetainShareAndTakeOutParametersWithoutAHandWrittenCount) {
  TestSquare* square = new TestSquare;  // the test's own reference
  {
    ZelOmxSR<TestSquare> kept = ZelOmxRetain(square);
    EXPECT_EQ(kept.Get(), square);
    EXPECT_EQ(ZelHostRefCount(square), 2u);
    EXPECT_FALSE(ZelOmxRetain<TestSquare>(nullptr));

    // The out-parameter form: the question's reference is the handle's, and
    // what the handle held before goes once the call returned.
    ZelOmxSR<ZelITestShape> shape(ZelOmxQI<ZelITestShape>(square));
    EXPECT_EQ(ZelHostRefCount(square), 3u);
    // The handle already held the square. The query adds one reference and the handle's former one
    // goes, so the count is 3 before and after.
    EXPECT_EQ(square->QueryInterface(IID_ZelITestShape, ZelOmxOut(shape)), S_OK);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->Sides(), 4);
    EXPECT_EQ(ZelHostRefCount(square), 3u);
    TestPlain* plain = new TestPlain;
    EXPECT_NE(plain->QueryInterface(IID_ZelITestShape, ZelOmxOut(shape)), S_OK);
    EXPECT_FALSE(shape);  // a failed question writes null: the old reference is gone all the same
    EXPECT_EQ(ZelHostRefCount(square), 2u);
    plain->Release();

    // Share adds a reference for the caller, and the temporary handle drops its own at the end of
    // the statement. The count of 3 is made up of the test's reference, the one in kept, and
    // handedOver.
    ZelITestShape* handedOver = ZelOmxSR<ZelITestShape>(ZelOmxQI<ZelITestShape>(square)).Share();
    EXPECT_EQ(ZelHostRefCount(square), 3u);
    handedOver->Release();
  }
  EXPECT_EQ(ZelHostRefCount(square), 1u);
  square->Release();
}

TEST_F(ObjectModelTest, LiveCounterSeesEveryObjectUntilDeclaredPermanent) {
  const long live = ZelLiveObjectCount();
  TestPlain* plain = new TestPlain;
  EXPECT_EQ(ZelLiveObjectCount(), live + 1);
  // A failed assertion ends the test.
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
  ASSERT_NE(ZelHostSession::Current(), nullptr);
  EXPECT_EQ(ZelHostSession::Current()->LeakedObjects(), 1);
  // Takes the object out of the live count without releasing it, so the test still owns its
  // reference.
  ZelDeclarePermanentObject(plain);
  EXPECT_EQ(ZelLiveObjectCount(), live);
  plain->Release();  // a permanent object that goes after all is no longer counted at all
  EXPECT_EQ(ZelLiveObjectCount(), live);
}

TEST(GuidTest, TextFormIsTheUsualOne) {
  // The text is 38 characters long: 32 hexadecimal digits, 4 hyphens and 2 braces. The last
  // element holds the terminating zero.
  char text[39];
  // The byte 0x07 checks that each byte is padded to two digits, and the first two bytes of the
  // array form a group of their own, B8F5.
  ZelGuidToString({0x35ED7E6F, 0xEEA8, 0x4951, {0xB8, 0xF5, 0x4A, 0x07, 0x5C, 0x4E, 0x14, 0x85}}, text);
  EXPECT_STREQ(text, "{35ED7E6F-EEA8-4951-B8F5-4A075C4E1485}");
}

}  // namespace
