// Cost of asking an object for an interface, and of copying a handle,
// against what plain C++ does for the same, in the same run.
//
//   BM_Baseline_DynamicCast              a cross-cast from one base of the object to another
//   BM_QueryInterfaceDirect              QueryInterface answered by the class itself (BOA), then Release
//   BM_QueryInterfaceTie                 the same through a TIE adapter that exists already
//   BM_QueryInterfaceExtension           the same through an extension already made
//     (each against BM_Baseline_DynamicCast)
//   BM_Baseline_SharedPtrCopy            a std::shared_ptr copy assignment, alternating two objects
//   BM_VarAssign                         a _var copy assignment, the same way (against the above)
//
// Counters: ratio_to_baseline (the row's time per call over its baseline's,
// timed right after it), baseline_ns.
#include <benchmark/benchmark.h>

#include <memory>

#include "ZelBenchRatio.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSession.h"

namespace {
const IID IID_ZelIBenchShape = {0x5A3C0B01, 0x0001, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 1}};
const IID IID_ZelIBenchColor = {0x5A3C0B01, 0x0002, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 2}};
const IID IID_ZelIBenchLabel = {0x5A3C0B01, 0x0003, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 3}};
}  // namespace

class ZelIBenchShape : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIBenchShape);

 public:
  virtual int Sides() = 0;
};
ZelDeclareHandler(, ZelIBenchShape);

class ZelIBenchColor : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIBenchColor);

 public:
  virtual int Color() = 0;
};
ZelDeclareHandler(, ZelIBenchColor);

class ZelIBenchLabel : public ZelBaseUnknown {
  ZelDeclareInterface(ZelIBenchLabel);

 public:
  virtual int Label() = 0;
};
ZelDeclareHandler(, ZelIBenchLabel);

ZelImplementInterfaceFW(ZelIBenchShape, IID_ZelIBenchShape, "ZelBench")
ZelImplementInterfaceFW(ZelIBenchColor, IID_ZelIBenchColor, "ZelBench")
ZelImplementInterfaceFW(ZelIBenchLabel, IID_ZelIBenchLabel, "ZelBench")
ZelImplementHandler(ZelIBenchShape, IID_ZelIBenchShape)
ZelImplementHandler(ZelIBenchColor, IID_ZelIBenchColor)
ZelImplementHandler(ZelIBenchLabel, IID_ZelIBenchLabel)

template <class Impl>
class TIEZelIBenchColor : public ZelTieAdapter<ZelIBenchColor, Impl> {
 public:
  using ZelTieAdapter<ZelIBenchColor, Impl>::ZelTieAdapter;
  int Color() override { return this->_impl->Color(); }
};

// A class that answers the shape itself, the colour through a TIE and the
// label through an extension.
class ZelBenchSquare : public ZelIBenchShape {
  ZelDeclareClass(ZelBenchSquare);

 public:
  ZelBenchSquare() = default;
  int Sides() override { return 4; }
  virtual int Color() { return 7; }

 protected:
  ~ZelBenchSquare() override = default;
};
ZelImplementClassFW(ZelBenchSquare, TypeOfClass_Implementation, ZelIBenchShape, "0", "ZelBench")

class ZelBenchLabelExtension : public ZelIBenchLabel {
  ZelDeclareClass(ZelBenchLabelExtension);

 public:
  ZelBenchLabelExtension() = default;
  int Label() override { return 3; }

 protected:
  ~ZelBenchLabelExtension() override = default;
};
ZelImplementClassFW(ZelBenchLabelExtension, TypeOfClass_Extension, ZelIBenchLabel, "ZelBenchSquare", "ZelBench")

namespace {

ZelBaseUnknown* CreateTIEZelIBenchColorZelBenchSquare(ZelBaseUnknown* object, ZelBaseUnknown* second) {
  return ZelCreateTIE<TIEZelIBenchColor<ZelBenchSquare>, ZelIBenchColor, ZelBenchSquare>(object, second);
}

void Register() {
  static bool done = false;
  if (done) return;
  done = true;
  ZelFillDictionary(ZelBenchSquare::MetaObject(), ZelIBenchShape::MetaObject(),
                    &ZelCreateBOA<ZelIBenchShape, ZelBenchSquare>);
  ZelFillDictionary(ZelBenchSquare::MetaObject(), ZelIBenchColor::MetaObject(), &CreateTIEZelIBenchColorZelBenchSquare);
  ZelFillDictionary(ZelBenchLabelExtension::MetaObject(), ZelIBenchLabel::MetaObject(),
                    &ZelCreateBOA<ZelIBenchLabel, ZelBenchLabelExtension>);
}

// The plain C++ counterpart: an object of two unrelated bases, cast from one
// to the other as a question for an interface would be.
struct PlainShape {
  virtual ~PlainShape() = default;
  virtual int Sides() { return 4; }
};
struct PlainColor {
  virtual ~PlainColor() = default;
  virtual int Color() { return 7; }
};
struct PlainSquare : PlainShape, PlainColor {};

void DynamicCast(PlainShape* shape) {
  benchmark::DoNotOptimize(shape);  // the compiler must not know the dynamic type
  PlainColor* color = dynamic_cast<PlainColor*>(shape);
  benchmark::DoNotOptimize(color);
}

// One object, asked repeatedly; what it answers through a TIE or an extension
// exists before the timing starts.
struct Square {
  Square() {
    Register();
    color = object;  // makes the TIE adapter, kept alive by this handle
    label = object;  // makes the extension
  }
  ~Square() {
    color = static_cast<ZelBaseUnknown*>(nullptr);
    label = static_cast<ZelBaseUnknown*>(nullptr);
    object->Release();
  }
  ZelBenchSquare* object = new ZelBenchSquare;
  ZelIBenchColor_var color;
  ZelIBenchLabel_var label;
};

void Query(benchmark::State& state, ZelBaseUnknown* asked, const IID& iid) {
  PlainSquare plain;
  if (!asked) {
    state.SkipWithError("the object does not answer");
    return;
  }
  ZelBenchRatio ratio(state);
  for (auto _ : state) {
    benchmark::DoNotOptimize(asked);
    void* out = nullptr;
    if (asked->QueryInterface(iid, &out) != S_OK) state.SkipWithError("the question failed");
    benchmark::DoNotOptimize(out);
    static_cast<ZelBaseUnknown*>(out)->Release();
  }
  ratio.Report([&] { DynamicCast(&plain); });
}

void BM_Baseline_DynamicCast(benchmark::State& state) {
  PlainSquare plain;
  ZelBenchRatio ratio(state);
  for (auto _ : state) DynamicCast(&plain);
  ratio.Report([&] { DynamicCast(&plain); });
}

void BM_QueryInterfaceDirect(benchmark::State& state) {
  ZelHostSession session;
  {
    Square square;
    Query(state, square.object, IID_ZelIBenchShape);
  }
}

// Asked of the object: the dictionary finds the TIE entry and the adapter
// linked to the object.
void BM_QueryInterfaceTie(benchmark::State& state) {
  ZelHostSession session;
  {
    Square square;
    if (!square.color) state.SkipWithError("no TIE");
    Query(state, square.object, IID_ZelIBenchColor);
  }
}

void BM_QueryInterfaceExtension(benchmark::State& state) {
  ZelHostSession session;
  {
    Square square;
    if (!square.label) state.SkipWithError("no extension");
    Query(state, square.object, IID_ZelIBenchLabel);
  }
}

void SharedPtrCopies(std::shared_ptr<PlainSquare>& held, const std::shared_ptr<PlainSquare> (&from)[2], long i) {
  held = from[i & 1];
  benchmark::DoNotOptimize(held);
}

void BM_Baseline_SharedPtrCopy(benchmark::State& state) {
  const std::shared_ptr<PlainSquare> from[2] = {std::make_shared<PlainSquare>(), std::make_shared<PlainSquare>()};
  std::shared_ptr<PlainSquare> held;
  long i = 0;
  ZelBenchRatio ratio(state);
  for (auto _ : state) SharedPtrCopies(held, from, i++);
  ratio.Report([&] { SharedPtrCopies(held, from, i++); });
}

void BM_VarAssign(benchmark::State& state) {
  ZelHostSession session;
  {
    Square a, b;
    const ZelIBenchShape_var from[2] = {ZelIBenchShape_var(a.object), ZelIBenchShape_var(b.object)};
    const std::shared_ptr<PlainSquare> plain[2] = {std::make_shared<PlainSquare>(), std::make_shared<PlainSquare>()};
    ZelIBenchShape_var held;
    std::shared_ptr<PlainSquare> heldPlain;
    long i = 0;
    ZelBenchRatio ratio(state);
    for (auto _ : state) {
      held = from[i++ & 1];
      benchmark::DoNotOptimize(held);
    }
    ratio.Report([&] { SharedPtrCopies(heldPlain, plain, i++); });
  }
}

}  // namespace

BENCHMARK(BM_Baseline_DynamicCast);
BENCHMARK(BM_QueryInterfaceDirect);
BENCHMARK(BM_QueryInterfaceTie);
BENCHMARK(BM_QueryInterfaceExtension);
BENCHMARK(BM_Baseline_SharedPtrCopy);
BENCHMARK(BM_VarAssign);

BENCHMARK_MAIN();
