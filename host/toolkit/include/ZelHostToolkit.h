// The host's widget toolkit: SYP events and their handlers, Vid widgets,
// containers and controls, the bar view, and the widget container of a viewer.
//
// Events. An event is a descriptor (ZelSYPEvent) made once by the event
// factory and kept until the process ends. A widget raises it by dispatching
// an argument object (ZelSYPEventArgs or a class derived from it) built with
// the descriptor; the handlers added on the widget for that event run before
// Dispatch returns:
//
//   static ZelSYPEvent* Click() {
//     static ZelSYPEvent* event = ZelVidWidget::GetEventFactory()->NewEvent(
//         "Click", ZelSYPEvent::Bubble, ZelSYPEventArgs::MetaObject(), MyButton::MetaObject());
//     return event;
//   }
//   ZelSYPEventHandler* handler = ZelSYPMakeHandler(this, &MyOwner::OnClick);  // holds `this` weakly
//   button->AddHandler(MyButton::Click(), handler, 0);                         // the button holds it
//   handler->Release();
//   ...
//   ZelSYPEventArgs* args = new ZelSYPEventArgs(Click());
//   button->Dispatch(args);        // MyOwner::OnClick(button, args) has run
//   args->Release();
//
// Dispatch and re-entrancy. Handlers run synchronously, in the order they were
// added; the widget keeps them in a ZelHostSubscriberList, whose policy this
// is. While a dispatch runs:
//   - the dispatching widget holds a reference on itself, and each widget
//     whose handlers run is held during their calls, so a handler may release
//     the last outside reference of the widget (or of its owner): the widget
//     goes when the dispatch returns, and nothing is called on it afterwards;
//   - each handler object and the argument object are held for the call;
//   - a handler removed meanwhile is not called (the widget lets it go when
//     its dispatch ends); one added meanwhile waits for the next dispatch;
//   - a handler may dispatch again from the same widget: that dispatch runs,
//     then the outer one goes on with the handlers after it;
//   - a handler whose target is gone (or being destroyed) does nothing.
// With propagation Bubble, the handlers of the dispatching widget run first,
// then those of its father widget, and so on up the tree of commands; with
// Direct, only the dispatching widget's. A handler that consumes the event
// (ZelSYPEventArgs::SetConsumed) stops it for the handlers after it, except
// those added with handledEventsToo.
//
// Geometry. Every widget has a dimension (its minimum dimension: the toolkit
// lays widgets out at it) and an origin, its bottom-left corner in viewer
// pixels (x to the right, y up, from the viewer's bottom-left corner). A
// container places its children by its layout (free positions, a row or a
// column) and measures itself from the visible ones; a change of a child's
// dimension, visibility or position lays its fathers out again, up to the top
// widget. A hit test finds the innermost visible widget under a pixel.
//
// The mouse. The toolkit keeps one pointer (the driver ZelHostMouse moves it in
// tests and the sandbox). When what lies under it changes, because it moved or
// because the widgets under it moved, were hidden or went away:
//   1. MouseLeave, from the widget that was innermost under it, bubbling up
//      (from the innermost one still in its place, when that one has gone or
//      was taken out of its father since: the widgets the pointer left
//      above it hear the leave all the same);
//   2. ZelVidGP::Leave, to each widget it is no longer over, innermost first;
//   3. ZelVidGP::Entry, to each widget it is newly over, outermost first;
//   4. MouseEnter, from the widget now innermost under it, bubbling up.
// So a widget hears MouseEnter and MouseLeave of its inner parts too (a move
// between two parts of a widget gives it a leave, then an enter), while Entry
// and Leave reach exactly the widgets the pointer came onto or left. Press and
// ReleaseEvt go from the innermost widget under the pointer, bubbling up. All
// of them carry ZelVidMouseEventArgs; GetMousePosition(widget) gives the
// pointer in that widget's coordinates. A handler may move the pointer again
// or destroy any widget: the reports already decided skip what is gone, and a
// move asked during the reports is carried out after them.
//
// Widget ownership. A widget is a command: its father (its parent) is held
// weakly. A container knows its children: with life-cycle policy 0 (the
// default) weakly, with policy 1 it owns them, one reference each, released
// when the container goes or the child is removed. A control (ZelVidCtl)
// holds one reference on its embedded widget.
//
// Threading: the user-interface thread only; nothing is locked.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "ZelHostCommands.h"
#include "ZelHostMath.h"
#include "ZelHostObjectModel.h"
#include "ZelHostSubscriberList.h"

class ZelViewer;
class ZelVidWidget;
class ZelVidContainer;

// ---------------------------------------------------------------- events

// The descriptor of an event: a name, a propagation mode, the class of the
// argument objects it is dispatched with and the class that publishes it.
// Made by the event factory only, never destroyed.
class ZelSYPEvent {
 public:
  enum Propagation {
    Direct = 0,  // the dispatching widget's handlers only
    Bubble = 1,  // then its father widget's, and so on up
  };

  const char* GetName() const { return _name.ConvertToChar(); }
  Propagation GetPropagation() const { return _propagation; }
  // Argument objects must be of this class (or derived from it).
  ZelMetaClass* GetArgumentMetaClass() const { return _argumentMeta; }
  // The class that publishes the event (may be null).
  ZelMetaClass* GetOwnerMetaClass() const { return _ownerMeta; }

  ZelSYPEvent(const ZelSYPEvent&) = delete;
  ZelSYPEvent& operator=(const ZelSYPEvent&) = delete;

 private:
  friend class ZelSYPEventFactory;
  ZelSYPEvent(const char* name, Propagation propagation, ZelMetaClass* argumentMeta, ZelMetaClass* ownerMeta);
  ~ZelSYPEvent() = default;
  ZelString _name;
  Propagation _propagation;
  ZelMetaClass* _argumentMeta;  // metaclasses live for the process
  ZelMetaClass* _ownerMeta;
};

// Makes event descriptors. One per process (ZelVidWidget::GetEventFactory).
class ZelSYPEventFactory {
 public:
  // The descriptor of the event name published by ownerMeta: made on the
  // first request, the same one afterwards (the first request's propagation
  // and argument class stay). Null for an empty name or a null argument
  // class. The descriptor lives until the process ends.
  ZelSYPEvent* NewEvent(const ZelString& name, ZelSYPEvent::Propagation propagation, ZelMetaClass* argumentMeta,
                        ZelMetaClass* ownerMeta);

  ZelSYPEventFactory(const ZelSYPEventFactory&) = delete;
  ZelSYPEventFactory& operator=(const ZelSYPEventFactory&) = delete;

 private:
  friend class ZelVidWidget;
  friend class ZelHostToolkit;
  friend class ZelSYPIntrospectableAdapter;
  static ZelSYPEventFactory& Instance();
  static bool _removed;  // set by the driver that takes the factory away
  ZelSYPEventFactory() = default;
  ~ZelSYPEventFactory() = default;
};

// The argument object of one dispatch. Counted: whoever dispatches it holds a
// reference until the dispatch returns; a handler that keeps it takes its own.
class ZelSYPEventArgs : public ZelBaseUnknown {
  ZelDeclareClass(ZelSYPEventArgs);

 public:
  explicit ZelSYPEventArgs(ZelSYPEvent* event);

  ZelSYPEvent* GetEvent() const { return _event; }
  // The widget that dispatched these arguments (during the dispatch and
  // after it), or null before any dispatch and once that widget is gone. No
  // reference is added.
  ZelVidWidget* GetOrigin() const;
  // A consumed event reaches only the handlers added with handledEventsToo.
  void SetConsumed(int consumed) { _consumed = consumed ? 1 : 0; }
  int IsConsumed() const { return _consumed; }

 protected:
  ~ZelSYPEventArgs() override;

 private:
  friend class ZelVidWidget;
  ZelSYPEvent* _event;              // descriptors live for the process
  ZelVidWidget* _origin = nullptr;  // called through only while _originWeak gives it
  ZelBaseUnknown_WR _originWeak;
  int _consumed = 0;
  // Found of its event's argument class by a dispatch: neither the event nor
  // the class of an argument object changes, so it is asked once.
  bool _ofArgumentClass = false;
};

// The argument object of the mouse events (ZelVidWidget::MouseEnter and
// MouseLeave, ZelVidGP's Press, ReleaseEvt, Entry and Leave): where the
// pointer was when the event was raised.
class ZelVidMouseEventArgs : public ZelSYPEventArgs {
  ZelDeclareClass(ZelVidMouseEventArgs);

 public:
  // pixel: the pointer in viewer pixels.
  ZelVidMouseEventArgs(ZelSYPEvent* event, const ZelMathPoint2Df& pixel);

  // The pointer in widget's coordinates: pixels from its origin (its
  // bottom-left corner), x to the right, y up; in viewer pixels for null.
  ZelMathPoint2Df GetMousePosition(const ZelVidWidget* widget) const;

 protected:
  ~ZelVidMouseEventArgs() override;

 private:
  ZelMathPoint2Df _pixel;
};

// What a widget calls when one of its events is dispatched. Counted: the
// widget holds a reference on each handler added to it.
class ZelSYPEventHandler : public ZelBaseUnknown {
  ZelDeclareClass(ZelSYPEventHandler);

 public:
  ZelSYPEventHandler();
  // sender is the widget whose handlers run (with Bubble, a father of the
  // widget that dispatched: see args->GetOrigin()).
  virtual void Handle(ZelBaseUnknown* sender, ZelSYPEventArgs* args) = 0;

 protected:
  ~ZelSYPEventHandler() override;
};

// A handler that calls a member function of a target held weakly: once the
// target is gone (or being destroyed) it does nothing. The member function is
// called only with arguments of its class Args (or derived from it); others
// are ignored. While it runs, the target is held.
template <class T, class Args>
class ZelSYPMemberHandler : public ZelSYPEventHandler {
 public:
  using Method = void (T::*)(ZelBaseUnknown* sender, Args* args);
  ZelSYPMemberHandler(T* target, Method method) : _target(target), _weak(target), _method(method) {}

  void Handle(ZelBaseUnknown* sender, ZelSYPEventArgs* args) override {
    Args* typed = Typed(args);
    if (!typed) return;
    const ZelHeldComponent alive(_weak.Get());
    if (!alive) return;
    (_target->*_method)(sender, typed);
  }

 protected:
  ~ZelSYPMemberHandler() override = default;

 private:
  // args as an Args, or null. Asked on every call, so by metaclass rather than
  // by name where that is sound: the metaclass chain of a class that declares
  // its own class questions is its chain of C++ bases (the declarations check
  // it), so a metaclass of the kind of such an Args means an object derived
  // from Args. A class that does not declare them shares its base's metaclass,
  // and only the C++ cast tells.
  static Args* Typed(ZelSYPEventArgs* args) {
    if constexpr (std::is_same_v<Args, ZelSYPEventArgs>) {
      return args;
    } else if constexpr (std::is_same_v<typename Args::ZelDeclaredClass, Args>) {
      if (!args || !args->GetMetaObject()->IsAKindOf(Args::MetaObject())) return nullptr;
      return static_cast<Args*>(args);
    } else {
      return ZelSysDynamicCast(Args, args);
    }
  }

  T* _target;  // called through only while _weak gives it
  ZelBaseUnknown_WR _weak;
  Method _method;
};

// A new handler calling method on target (one reference for the caller, who
// releases it after adding it), or null for a null target or method.
template <class T, class Args>
ZelSYPEventHandler* ZelSYPMakeHandler(T* target, void (T::*method)(ZelBaseUnknown*, Args*)) {
  static_assert(std::is_base_of_v<ZelBaseUnknown, T>, "a handler's target is a counted object");
  static_assert(std::is_base_of_v<ZelSYPEventArgs, Args>, "handlers take event arguments");
  if (!target || !method) return nullptr;
  return new ZelSYPMemberHandler<T, Args>(target, method);
}

// ---------------------------------------------------------------- widgets

// A widget of the toolkit: a command (father, name, callbacks) that is shown
// or hidden, has a dimension and an origin, and dispatches SYP events.
class ZelVidWidget : public ZelCommand {
  ZelDeclareClass(ZelVidWidget);

 public:
  // A widget whose parent is a container becomes one of its children.
  explicit ZelVidWidget(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // Shown (1, the default) or hidden (0); any non-zero value shows. A hidden
  // widget takes no room in its father's layout and is never under the mouse,
  // nor is anything inside it.
  int GetVisibleFlag() const { return _visible; }
  void SetVisibleFlag(int visible);
  // Width (x) and height (y) in pixels: the widget is laid out at its
  // minimum dimension, (0, 0) until it knows one.
  ZelMathVector2Df GetDimension() const { return _dimension; }

  // The bottom-left corner in viewer pixels, where the father's layout put
  // it (for a widget without a container above it: its position).
  ZelMathPoint2Df GetOrigin() const { return _origin; }
  // The widget's place in a father that places its children freely: its
  // bottom-left corner in pixels from the father's origin; (0, 0) by
  // default. A row or a column ignores it.
  void SetPosition(const ZelMathPoint2Df& position);
  ZelMathPoint2Df GetPosition() const { return _position; }
  // Whether the pixel (viewer pixels) lies on the widget's rectangle, edges
  // included. A widget without width or height holds no pixel.
  bool Contains(const ZelMathPoint2Df& pixel) const;
  // The innermost visible, pickable widget under the pixel, looking from
  // this widget down: a child is looked for only inside its father, and of
  // two children the later one added lies on top. Null when this widget is
  // hidden or not under the pixel (or nothing pickable is). No reference
  // added.
  ZelVidWidget* HitTest(const ZelMathPoint2Df& pixel);
  // Whether the toolkit's pointer lies over this widget: it is, or holds, the
  // innermost widget under the pointer (see "The mouse" above). False when
  // another widget lies over it there or the pointer is off every widget.
  // During the reports of a change, the answer is already the new one.
  bool IsUnderPointer() const;
  // An unpickable widget (0) is seen through by the mouse: what lies under it
  // hears the mouse in its place; the widgets inside it still may be picked.
  // Pickable (1) by default; any non-zero value makes it pickable.
  void SetPickFlag(int pickable);
  int GetPickFlag() const { return _pickable; }

  // The name of the resource files (styles, catalogs) of the class `level`
  // steps above this one in the toolkit's classes: level 0 is the class's
  // own; null above ZelVidWidget or for a negative level. A class that has
  // resource files of its own answers its name at level 0 and its base's
  // answer at level - 1 above that.
  virtual const char* GetResourceFilename(int level) const;

  // handler runs on each dispatch of event from this widget (or, with
  // Bubble, from a widget below it); the widget holds a reference on it.
  // With handledEventsToo non-zero it also runs for consumed events. Adding
  // the same handler for the same event again does nothing. Null arguments
  // are ignored.
  void AddHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler, int handledEventsToo = 0);
  // S_OK when removed (the reference is released); E_INVALIDARG when the
  // handler was not added for that event.
  HRESULT RemoveHandler(ZelSYPEvent* event, ZelSYPEventHandler* handler);
  // Runs the handlers of args' event (see the header comment). E_INVALIDARG,
  // calling nobody, for null arguments, arguments without an event, or
  // arguments that are not of the event's argument class.
  HRESULT Dispatch(ZelSYPEventArgs* args);

  // The mouse came over the widget, or over a widget inside it / left it
  // (see "The mouse" above): Bubble, with ZelVidMouseEventArgs, dispatched
  // from the innermost widget under the pointer (its origin, args->GetOrigin()).
  static ZelSYPEvent* MouseEnter();
  static ZelSYPEvent* MouseLeave();
  // The widget's minimum dimension changed: Direct, with ZelSYPEventArgs,
  // dispatched from the widget after the new dimension is in place.
  static ZelSYPEvent* MinimumDimensionChanged();
  // The event factory of the process; null while a driver has removed it
  // (ZelHostToolkit::RemoveEventFactory).
  static ZelSYPEventFactory* GetEventFactory();

 protected:
  ~ZelVidWidget() override;
  // Called after the visible flag changed.
  virtual void OnVisibleFlagChanged() {}
  // A new minimum dimension: when it differs from the current one,
  // MinimumDimensionChanged is dispatched, then the father lays out again.
  void SetMinimumDimension(const ZelMathVector2Df& dimension);
  // Sends a plain argument object of event from this widget.
  void DispatchPlainEvent(ZelSYPEvent* event);
  // Sends a mouse argument object of event, the pointer at pixel (viewer
  // pixels), from this widget.
  void DispatchMouseEvent(ZelSYPEvent* event, const ZelMathPoint2Df& pixel);
  // The answer of GetResourceFilename for a class: its name at level 0, its
  // bases' names above.
  static const char* ResourceFilenameOf(ZelMetaClass* cls, int level);
  // An event of the toolkit's own classes: made whether or not a driver has
  // taken the factory away (see NewEvent).
  static ZelSYPEvent* NewToolkitEvent(const char* name, ZelSYPEvent::Propagation propagation,
                                      ZelMetaClass* argumentMeta, ZelMetaClass* ownerMeta);
  // Something that decides where this widget lies or how big it is changed:
  // its father lays out again; at the top the pointer looks again at what
  // lies under it.
  void LayoutChanged();

 private:
  friend class ZelVidContainer;
  struct HandlerEntry {
    ZelSYPEvent* event;
    // Holds one reference. An entry removed during a dispatch is kept until
    // the dispatch ends, so the entry itself holds a handler for its call.
    ZelOmxSR<ZelSYPEventHandler> handler;
    int handledEventsToo;
    bool IsAlive() const { return true; }  // held: a handler cannot go while added
  };
  // Runs this widget's handlers of args' event; only outside destruction.
  void RunHandlers(ZelSYPEventArgs* args);
  // Puts the widget's corner at origin (and, for a container, its children
  // after it). Dispatches nothing.
  virtual void MoveTo(const ZelMathPoint2Df& origin) { _origin = origin; }

  int _visible = 1;
  int _pickable = 1;
  ZelMathVector2Df _dimension;
  ZelMathPoint2Df _position;
  ZelMathPoint2Df _origin;
  // In order of addition. A handler may dispatch again from the same widget,
  // and that dispatch runs.
  ZelHostSubscriberList<HandlerEntry, ZelHostNestedDispatch::Run> _handlers;
};

// A widget that holds other widgets and lays them out.
class ZelVidContainer : public ZelVidWidget {
  ZelDeclareClass(ZelVidContainer);

 public:
  enum ChildrenLifeCyclePolicy {
    ChildrenKnown = 0,  // children are known weakly
    ChildrenOwned = 1,  // the container holds one reference on each child
  };
  // How the visible children are placed, in the order they were added:
  enum Layout {
    LayoutFree = 0,    // each at its position (SetPosition) from the container's origin
    LayoutRow = 1,     // left to right, bottoms aligned, spacing pixels apart
    LayoutColumn = 2,  // top to bottom, left sides aligned, spacing pixels apart
  };

  explicit ZelVidContainer(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // Switching to 1 takes a reference on each present child, switching to 0
  // releases them (a child that nobody else holds goes). Other values are
  // ignored.
  void SetChildrenLifeCyclePolicy(int policy);
  int GetChildrenLifeCyclePolicy() const { return _policy; }
  // The container placed its children again, because one was added, went,
  // was removed, shown, hidden, moved or resized, or its layout changed:
  // Direct, with ZelSYPEventArgs, dispatched from the container once its
  // children lie at their new places and its own new size is taken in. What
  // lies over a viewer (flags, bars) is heard through its container this
  // way, without knowing what each child is.
  static ZelSYPEvent* ChildrenPlaced();

  // Makes child one of this container's children (and this container its
  // father), taking it from the container it was in. E_INVALIDARG for null,
  // for this container and for a container above this one; S_FALSE when it
  // is a child already.
  HRESULT AddChild(ZelVidWidget* child);
  // The child loses its father; under policy 1 it is released.
  // E_INVALIDARG when it is not a child.
  HRESULT RemoveChild(ZelVidWidget* child);
  // The children alive, in the order they were added. No references added.
  std::vector<ZelVidWidget*> GetChildren() const;

  // Lays the children out again (other values than those of Layout are
  // ignored; a negative spacing counts as 0). The container's minimum
  // dimension is what its visible children need: the rectangle from its
  // origin to the farthest corner of a child (free), or their sum along the
  // row or column with the spacings and the largest across it. The widget
  // container of a viewer covers the viewer, whatever its children.
  void SetLayout(int layout, float spacing = 0.0f);
  int GetLayout() const { return _layout; }
  float GetSpacing() const { return _spacing; }

  // The viewer whose widget container this is (or that of the nearest
  // container above), or null. No reference added.
  ZelViewer* GetViewer() const;

 protected:
  ~ZelVidContainer() override;

 private:
  friend class ZelVidWidget;
  friend ZelVidContainer* ZelGetViewerWidgetContainer(ZelViewer* viewer);
  struct Child {
    ZelVidWidget* widget;  // called through only while weak gives it
    ZelBaseUnknown_WR weak;
    ZelOmxSR<ZelVidWidget> owned;  // holds one reference on widget under policy 1, else null
  };
  // The child going away tells its container, which drops it unreleased.
  void ForgetChild(ZelVidWidget* child);
  // Measures the children, places them and takes the new dimension; changed
  // is the child whose position, dimension or visibility changed, if that is
  // all that changed (null: anything may have).
  void UpdateLayout(ZelVidWidget* changed = nullptr);
  // Places changed alone when that is where placing every child would leave
  // them all; false when every child must be placed.
  bool PlaceChangedChild(ZelVidWidget* changed, const ZelMathVector2Df& dimension);
  static void PlaceFree(ZelVidWidget* child, const ZelMathPoint2Df& origin);
  ZelMathVector2Df Measure() const;
  void PlaceChildren(const ZelMathVector2Df& dimension);
  void MoveTo(const ZelMathPoint2Df& origin) override;

  int _policy = ChildrenKnown;
  int _layout = LayoutFree;
  float _spacing = 0.0f;
  std::vector<Child> _children;
  // Where the children were last placed from: the corner and the dimension
  // that PlaceChildren used.
  ZelMathPoint2Df _placedAt;
  ZelMathVector2Df _placedFor;
  bool _placed = false;
  ZelViewer* _viewer = nullptr;  // called through only while _viewerWeak gives it
  ZelBaseUnknown_WR _viewerWeak;
};

// A control: a container drawn from a template and a style, which may embed
// another widget that it draws in its place.
class ZelVidCtl : public ZelVidContainer {
  ZelDeclareClass(ZelVidCtl);

 public:
  explicit ZelVidCtl(ZelCommand* parent = nullptr, const ZelString& name = ZelString());

  // The control holds one reference on its embedded widget (released when it
  // is replaced or the control goes); null embeds nothing. The embedded
  // widget keeps its own father.
  void SetEmbeddedWidget(ZelVidWidget* widget);
  ZelVidWidget* GetEmbeddedWidget() const { return _embedded.Get(); }

  void SetTemplateName(const ZelString& templateName) { _templateName = templateName; }
  const ZelString& GetTemplateName() const { return _templateName; }
  // The style file, the style in it and a variant of that style.
  void SetCustomStyle(const ZelString& styleFile, const ZelString& styleName = "Default",
                      const ZelString& variant = ZelString());
  void GetCustomStyle(ZelString& styleFile, ZelString& styleName, ZelString& variant) const;

  // "ZelVidCtl", then the container's and the widget's.
  const char* GetResourceFilename(int level) const override;

  // The part of that name of the control's template: the template named by
  // SetTemplateName, in the style of SetCustomStyle, from the style file
  // found through the resource search path (ZelHostSYPClassRegistry.h). The
  // template is built on the first question, or by ZelSYP::LoadResources,
  // whichever comes first, and once only. Null when there is no such part, it
  // is gone, or the template could not be built. No reference added: the
  // control and its parts own their parts.
  ZelBaseUnknown* RetrieveSypNamedObject(const char* name);

 protected:
  ~ZelVidCtl() override;

 private:
  friend class ZelSYP;
  struct NamedPart {
    std::string name;
    ZelBaseUnknown* object;  // called through only while weak gives it
    ZelBaseUnknown_WR weak;
  };
  enum TemplateState { TemplateNotBuilt, TemplateBuilt, TemplateFailed };
  ZelOmxSR<ZelVidWidget> _embedded;  // holds one reference
  std::vector<NamedPart> _namedParts;
  TemplateState _templateState = TemplateNotBuilt;
  ZelString _templateName;
  ZelString _styleFile;
  ZelString _styleName;
  ZelString _styleVariant;
};

// The widget container of a viewer, in which the widgets drawn over its 3D
// view live (policy 0: it knows them, their owners hold them). Made on the
// first request and kept by the viewer: it goes when the viewer goes. No
// reference is added; null for a null viewer.
ZelVidContainer* ZelGetViewerWidgetContainer(ZelViewer* viewer);
