#include "play/FallingObjects.h"

namespace zen {

FallingObjects::FallingObjects(PictureBox& bomb, PictureBox& fuel, PictureBox& asteroid,
                               PictureBox& comet, const PictureBox& ship,
                               const DisplayServices& window, RandomGenerator& random,
                               Scoring& scoring)
    : bomb_(bomb),
      fuel_(fuel),
      asteroid_(asteroid),
      comet_(comet),
      ship_(ship),
      window_(window),
      random_(random),
      scoring_(scoring) {}

void FallingObjects::Timer2Tick() {}
void FallingObjects::Timer3Tick() {}
void FallingObjects::Timer4Tick() {}
void FallingObjects::Timer5Tick() {}

}  // namespace zen
