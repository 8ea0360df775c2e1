// Templates applied to controls: the parts of a style file's template made by
// their class names, their settings applied, and the named parts kept.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

#include "ZelHostResourcePath.h"
#include "ZelHostSYPClassRegistry.h"
#include "ZelHostSYPStyleSheet.h"
#include "ZelHostVidGPLabel.h"
#include "ZelHostVidGPSquare.h"

namespace {

using ZelHostSYPStyle::Part;
using ZelHostSYPStyle::Setting;
using ZelHostSYPStyle::Value;

// Where the template being applied comes from, for messages.
struct Source {
  std::string path;
};

// Writes one line in the form "host: path:line: reason" to stderr and carries on; whether to skip
// or to fail is left to the caller.
void Note(const Source& source, int line, const std::string& reason) {
  std::fprintf(stderr, "host: %s:%d: %s\n", source.path.c_str(), line, reason.c_str());
}

// Count numbers, each one that a float holds (positions, sizes, spacing).
bool Numbers(const Setting& s, std::size_t count) {
  // The count must match exactly: "Size = 18" fails a count of 2. A double such as 1e39 is finite
  // but beyond a float, and converting it in At would be undefined, so it is turned down here.
  if (s.values.size() != count) return false;
  for (const Value& v : s.values)
    if (v.kind != Value::Number || std::fabs(v.number) > std::numeric_limits<float>::max()) return false;
  return true;
}

// One whole number that an int holds (a flag, a count).
bool Whole(const Setting& s) {
  if (s.values.size() != 1 || s.values[0].kind != Value::Number) return false;
  // The range is tested on the double, before callers cast to int, because an out-of-range cast is
  // undefined. So 3 and 3e0 pass, while 2.5 and 2147483648 do not.
  const double n = s.values[0].number;
  return n == std::trunc(n) && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}

// An unquoted word is not enough: Text = Hello is refused, Text = "Hello" is taken.
bool OneText(const Setting& s) { return s.values.size() == 1 && s.values[0].kind == Value::Text; }

// Call it only after Numbers has accepted s, which proves that the index exists, that the value is
// a number and that it fits a float.
float At(const Setting& s, std::size_t i) { return static_cast<float>(s.values[i].number); }

// Relies on the parser having let through only 6 or 8 hex digits, so two digits exist at each
// offset used: "dfe3ea" gives 223, 227 and 234 at 0, 2 and 4.
int HexByte(const std::string& digits, std::size_t at) {
  return static_cast<int>(std::strtol(digits.substr(at, 2).c_str(), nullptr, 16));
}

// Applies one setting to widget: a property its class publishes, else one of
// the toolkit's own settings for that kind of widget. False with the reason.
bool Apply(ZelVidWidget* widget, const Setting& s, std::string& reason) {
  const char* key = s.key.c_str();
  if (ZelVidCtl* control = ZelSysDynamicCast(ZelVidCtl, widget)) {
    const ZelSYPClass* cls = ZelSYPClass::Of(control);
    // A published property hides a toolkit setting of the same name: once the key is found here
    // the function returns, with success or a reason, and never reaches the chain below.
    if (cls && (cls->FindIntProperty(key) || cls->FindStringProperty(key))) {
      ZelISYPIntrospectable_var introspectable(control);
      auto* adapter = introspectable
                          ? ZelSysDynamicCast(ZelSYPIntrospectableAdapter, introspectable->GetIntrospectableAdapter())
                          : nullptr;
      if (!adapter) {
        reason = "the control has no introspection";
        return false;
      }
      if (cls->FindIntProperty(key)) {
        if (!Whole(s)) {
          reason = "'" + s.key + "' takes a whole number";
          return false;
        }
        adapter->SetProperty(key, static_cast<int>(s.values[0].number));
      } else {
        if (!OneText(s)) {
          reason = "'" + s.key + "' takes a double-quoted text";
          return false;
        }
        adapter->SetProperty(key, ZelUnicodeString(s.values[0].text.c_str()));
      }
      return true;
    }
  }
  // The casts give null for a widget of another kind, and each branch tests its pointer before the
  // key. A known key with a value of the wrong shape also falls through to the last else, which is
  // why that message speaks of "this value".
  auto* container = ZelSysDynamicCast(ZelVidContainer, widget);
  auto* gp = ZelSysDynamicCast(ZelVidGP, widget);
  auto* textured = ZelSysDynamicCast(ZelVidGPTexturedWidget, widget);
  auto* label = ZelSysDynamicCast(ZelVidGPLabel, widget);
  if (s.key == "Position" && Numbers(s, 2)) {
    widget->SetPosition(ZelMathPoint2Df(At(s, 0), At(s, 1)));
  } else if (s.key == "Visible" && Whole(s)) {
    widget->SetVisibleFlag(static_cast<int>(s.values[0].number));
  } else if (s.key == "Pickable" && Whole(s)) {
    widget->SetPickFlag(static_cast<int>(s.values[0].number));
  } else if (container && s.key == "Layout" && s.values.size() == 1 && s.values[0].kind == Value::Word) {
    const std::string& w = s.values[0].text;
    const int layout = w == "free"     ? ZelVidContainer::LayoutFree
                       : w == "row"    ? ZelVidContainer::LayoutRow
                       : w == "column" ? ZelVidContainer::LayoutColumn
                                       : -1;
    if (layout < 0) {
      reason = "'Layout' is free, row or column";
      return false;
    }
    // SetLayout takes layout and spacing together, so this branch passes on the current spacing
    // and the Spacing branch the current layout. The two settings can therefore come in either
    // order.
    container->SetLayout(layout, container->GetSpacing());
  } else if (container && s.key == "Spacing" && Numbers(s, 1)) {
    container->SetLayout(container->GetLayout(), At(s, 0));
  } else if (gp && s.key == "Color" && s.values.size() == 1 && s.values[0].kind == Value::Colour) {
    const std::string& d = s.values[0].text;
    // Six digits mean opaque: #dfe3ea gets alpha 255, while #dfe3ea80 gets 128 from its last two
    // digits.
    gp->SetColor(ZelVidColor(HexByte(d, 0), HexByte(d, 2), HexByte(d, 4), d.size() == 8 ? HexByte(d, 6) : 255));
  } else if (textured && s.key == "Size" && Numbers(s, 2)) {
    textured->SetSize(ZelMathVector2Df(At(s, 0), At(s, 1)));
  } else if (textured && s.key == "Texture" && OneText(s)) {
    textured->SetTexture(ZelUnicodeString(s.values[0].text.c_str()));
  } else if (label && s.key == "Text" && OneText(s)) {
    label->SetText(ZelUnicodeString(s.values[0].text.c_str()));
  } else {
    reason = "'" + s.key + "' with this value is no setting of a " + widget->IsA();
    return false;
  }
  return true;
}

// Settings are applied in file order, and a key given twice is applied twice. A setting that fails
// is reported with its own line and does not stop those after it.
void ApplyAll(ZelVidWidget* widget, const std::vector<Setting>& settings, const Source& source) {
  for (const Setting& s : settings) {
    std::string reason;
    if (!Apply(widget, s, reason)) Note(source, s.line, reason + "; setting skipped");
  }
}

// The templates being applied, so that one that makes (through its parts'
// own templates) a control of itself stops instead of recursing forever.
std::vector<std::string>& Applying() {
  static auto* applying = new std::vector<std::string>;
  return *applying;
}

}  // namespace

// Makes the parts into container (the control or a part of it), recording
// each in the control's named parts.
void ZelSYP::BuildParts(ZelVidCtl* control, ZelVidContainer* container, const std::vector<Part>& parts,
                        const std::string& path) {
  const Source source{path};
  // Set before the first AddChild, since the loop counts on the container owning the widgets it is
  // given.
  container->SetChildrenLifeCyclePolicy(ZelVidContainer::ChildrenOwned);
  for (const Part& part : parts) {
    const ZelSYPClass* cls = ZelSYPClass::Find(part.className.c_str());
    if (!cls) {
      Note(source, part.line,
           "no class '" + part.className + "' is known to the toolkit; part '" + part.name + "' skipped");
      continue;
    }
    ZelOmxSR<ZelBaseUnknown> made(cls->Create());
    auto* widget = ZelSysDynamicCast(ZelVidWidget, made.Get());
    if (!widget) {
      Note(source, part.line, "'" + part.className + "' makes no widget; part '" + part.name + "' skipped");
      continue;
    }
    widget->SetName(part.name.c_str());
    container->AddChild(widget);  // the container owns it from now on
    // Nested parts go into the same list of the control, not of their container, so they are found
    // by name at any depth. The entry is made before the part's settings and inner parts are
    // handled, so an outer part precedes its inner ones.
    control->_namedParts.push_back(ZelVidCtl::NamedPart{part.name, widget, ZelBaseUnknown_WR(widget)});
    ApplyAll(widget, part.settings, source);
    // Leaving here for a part without inner parts keeps the message below for widgets that really
    // were given some. The recursion below is bounded by the nesting limit of the parser.
    if (part.parts.empty()) continue;
    if (auto* inner = ZelSysDynamicCast(ZelVidContainer, widget)) {
      BuildParts(control, inner, part.parts, path);
    } else {
      Note(source, part.line, "a " + part.className + " holds no parts; the parts inside '" + part.name + "' skipped");
    }
  }
}

// Runs at most once for each control. Later calls return the remembered outcome, a failure
// included, so a missing file is neither searched for nor reported again.
HRESULT ZelSYP::BuildTemplate(ZelVidCtl* control) {
  if (control->_templateState != ZelVidCtl::TemplateNotBuilt)
    return control->_templateState == ZelVidCtl::TemplateBuilt ? S_OK : E_FAIL;
  // Set up front so that each early return below leaves the control marked as failed.
  control->_templateState = ZelVidCtl::TemplateFailed;
  ZelString file, style, variant;
  control->GetCustomStyle(file, style, variant);
  if (file.IsNull()) return E_FAIL;  // no style: a control without parts
  // The sheet is local and read anew for each control; templ points into it, so nothing may keep
  // that pointer after the return.
  ZelHostSYPStyle::Sheet sheet;
  std::string message;
  if (!ZelHostSYPStyle::Read(file.ConvertToChar(), sheet, message)) {
    std::fprintf(stderr, "host: %s; control '%s' built without its template\n", message.c_str(),
                 control->GetName().ConvertToChar());
    return E_FAIL;
  }
  // Read gives the path only inside its messages, so it is looked up again for the notes and the
  // key below.
  const std::string path = ZelHostResourcePath::FindFile(file.ConvertToChar());
  std::string styleName = style.ConvertToChar();
  // With style Default and variant Dark, Default_Dark is used if the sheet has it; otherwise the
  // variant is dropped without a message and Default is used.
  if (!variant.IsNull() && sheet.FindStyle(styleName + "_" + variant.ConvertToChar()))
    styleName += std::string("_") + variant.ConvertToChar();
  const ZelHostSYPStyle::Template* templ = sheet.FindTemplate(styleName, control->GetTemplateName().ConvertToChar());
  if (!templ) {
    std::fprintf(stderr, "host: %s: no template '%s' in a style '%s'; control '%s' built without its template\n",
                 path.c_str(), control->GetTemplateName().ConvertToChar(), styleName.c_str(),
                 control->GetName().ConvertToChar());
    return E_FAIL;
  }
  const std::string key = path + "|" + styleName + "|" + templ->name;
  std::vector<std::string>& applying = Applying();
  // If the template of A makes a B whose template makes an A, the second A finds its key here and
  // stays without parts, while the outer two are completed.
  for (const std::string& k : applying)
    if (k == key) {
      Note(Source{path}, templ->line,
           "the template '" + templ->name + "' makes a control of its own class; not applied");
      return E_FAIL;
    }
  ZelKeepAlive self(control);
  applying.push_back(key);
  // Must come before the settings and parts are applied: a call for this same control in the
  // meantime then returns S_OK at once, where the failed state would give E_FAIL. It stays built
  // even if single settings or parts are skipped.
  control->_templateState = ZelVidCtl::TemplateBuilt;
  ApplyAll(control, templ->settings, Source{path});
  BuildParts(control, control, templ->parts, path);
  // Pairs with the push above; a return added in between would leave the key behind and block this
  // template for later controls.
  applying.pop_back();
  return S_OK;
}

// Goes from the interface through its adapter back to the control, and gives E_INVALIDARG if any
// step yields null. Otherwise the result is that of BuildTemplate, remembered outcomes included.
HRESULT ZelSYP::LoadResources(ZelISYPIntrospectable* introspectable) {
  if (!introspectable) return E_INVALIDARG;
  auto* adapter = ZelSysDynamicCast(ZelSYPIntrospectableAdapter, introspectable->GetIntrospectableAdapter());
  ZelVidCtl* control = adapter ? adapter->GetIntrospectedObject() : nullptr;
  if (!control) return E_INVALIDARG;
  return BuildTemplate(control);
}

// An unknown class gives null without a message, unlike in BuildParts.
ZelBaseUnknown* ZelSYP::CreateObject(const char* className) {
  const ZelSYPClass* cls = ZelSYPClass::Find(className);
  return cls ? cls->Create() : nullptr;
}

ZelBaseUnknown* ZelVidCtl::RetrieveSypNamedObject(const char* name) {
  if (!name) return nullptr;
  // The first lookup builds the template if nothing has yet. The result is not checked, as the
  // list is searched either way.
  ZelSYP::BuildTemplate(this);
  // The weak reference is asked before the plain pointer is handed out, so a part destroyed since
  // gives null rather than a dangling pointer.
  for (const NamedPart& part : _namedParts)
    if (part.name == name) return part.weak.IsAlive() ? part.object : nullptr;
  return nullptr;
}
