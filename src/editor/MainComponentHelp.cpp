#include "editor/MainComponent.h"

// Help mode. (To be completed.)

void MainComponent::enableHelpTooltips (bool) {}
