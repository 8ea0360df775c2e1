// Drivers of the selection group: the editor that the application opens with
// each layout, the sets read as text, and the user's drag of the 3D compass.
// Library code never calls these.
//
//   ZelHostLayout::Open();                         // opens the layout's editor too
//   ZelFrmEditor::GetCurrentEditor()->GetCSO()->AddElement(path, 1);
//   std::puts(ZelHostEditor::ReadCSO().c_str());   // {Root/Bracket}
//   ZelHostCompass::Begin(ZelHostCompass::Manipulation);
//   ZelHostCompass::Drag();
//   ZelHostCompass::End();
//
// A compass driver call holds the compass for its duration, so a subscriber
// may close the editor meanwhile; the next call then finds no compass.
#pragma once

#include <string>

#include "ZelHostSelection.h"

class ZelHostEditor {
 public:
  // Opens a new editor on the current layout, with an empty CSO and PSO and
  // a compass at rest, replacing (and releasing) the editor it had. Returns
  // it (no reference added), or null without a current layout.
  // ZelHostLayout::Open calls it.
  static ZelFrmEditor* Open();
  // Closes the current layout's editor (the layout stays open):
  // GetCurrentEditor gives null until the next Open.
  static void Close();

  // An element as text: a path element as the names of its elements, root
  // first, joined by "/"; a scene object as its name; any other object, and
  // any other element of a path, as its class name.
  static std::string ElementText(ZelBaseUnknown* element);
  // A set as text, its elements in the order of the set: "{Root/Bracket,
  // Root/Pad}"; "{}" when it is empty; "" for a null set.
  static std::string Read(const ZelSO* set);
  // The current editor's sets; "" when there is no editor.
  static std::string ReadCSO();
  static std::string ReadPSO();
};

// The user's hand on the current editor's compass. Each call publishes one
// event on the compass's publisher and returns true; it returns false,
// publishing nothing, without a current editor, for Begin while an
// interaction runs, and for Drag and End while none runs.
class ZelHostCompass {
 public:
  enum Interaction { Manipulation = 1, Move = 2 };

  // The first event of the interaction.
  static bool Begin(Interaction interaction);
  // One step of the drag: the second event of the running interaction.
  static bool Drag();
  // The third event of the running interaction, which ends.
  static bool End();
  // Whether an interaction runs on the current editor's compass.
  static bool IsInteracting();
};
