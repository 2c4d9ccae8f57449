#include "editor/MainComponent.h"

// The editor's dialogs, which belong to the application. (To be completed.)

void MainComponent::openSettingsDialog() {}
void MainComponent::openAboutBox() {}
void MainComponent::DialogCallback::modalStateFinished (int) {}
