// The sandbox's scene built in the host: the host scene with its products,
// parts, references, occurrences and shapes, with the aliases, icons and
// colours the file gives them (scene objects answer the characteristic
// colour through the interfaces' test support), the viewer and its camera,
// and what the sandbox needs to find again in it (which product or part
// shows a representation, in which colour a part is drawn).
//
//   ZelSandboxWorld world;
//   if (!world.Build(scene, error)) ...
//   for (const ZelSandboxDrawable& d : world.ShownGeometry()) ...
//
// Lifetime: the world owns its host scene; the session's layout and viewer
// stay the session's (the world opens them when there are none).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ZelHostMath.h"
#include "ZelSandboxScene.h"

class ZelHostScene;
class ZelRep;
class ZelViewer;
class Zel3DViewpoint;

// A shown representation carrying a body, as the viewer would draw it.
struct ZelSandboxDrawable {
  const ZelRep* rep = nullptr;       // not held: the world's scene holds it
  Zel4x4Matrix toModel;              // from the body's frame to the model's
  std::string object;                // the nearest product or part above it (what a pick in it picks)
  std::vector<std::string> objects;  // every product and part above it, root first (object last)
  ZelSandboxColour colour;
};

class ZelSandboxWorld {
 public:
  ZelSandboxWorld();
  ~ZelSandboxWorld();
  ZelSandboxWorld(const ZelSandboxWorld&) = delete;
  ZelSandboxWorld& operator=(const ZelSandboxWorld&) = delete;

  // Opens a viewer of the scene's size, sets the camera, puts the resource
  // folders in front of the resource search path and builds the products,
  // parts and shapes, and has the host make the hierarchy of each shown
  // body's boxes for picking. False, with the reason, when the host refuses
  // one.
  bool Build(const ZelSandboxScene& scene, std::string& error);

  ZelHostScene& Scene() { return *_scene; }
  const ZelSandboxScene& Description() const { return _description; }
  ZelViewer* Viewer() const;
  Zel3DViewpoint* Camera() const;

  // Every shown representation with a body, root products first, depth first.
  std::vector<ZelSandboxDrawable> ShownGeometry() const;

 private:
  void Add(const ZelSandboxNode& node, const std::string& parent, bool& ok, std::string& error);

  std::unique_ptr<ZelHostScene> _scene;
  ZelSandboxScene _description;
  std::map<const ZelRep*, std::string> _objects;     // product and part representations, by the name they show
  std::map<std::string, ZelSandboxColour> _colours;  // of parts, references and occurrences
};
