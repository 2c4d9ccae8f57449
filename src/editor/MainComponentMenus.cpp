#include "editor/MainComponent.h"

// Popup menus and copying kits and variations. (To be completed.)

void MainComponent::showPopupMenuKit() {}
void MainComponent::showPopupMenuInstr (InstrumentStripComponent*) {}
void MainComponent::copyCurrentKitTo (int) {}
void MainComponent::copyCurrentInstrTo (instruments::Instrument*, instruments::Instrument*) {}
