// Test support: the model objects of the scene driver answer
// ZelICharacteristicColor when the scene gave them a colour (SetColor),
// through an extension entered by the first call of this function. An
// object without a colour does not answer.
//
//   ZelTestSceneColors::Enter();
//   scene.SetColor("Bracket", 200, 40, 40);
//   ZelICharacteristicColor_var colour(scene.GetObject("Bracket"));   // answers
#pragma once

class ZelTestSceneColors {
 public:
  static void Enter();
};
