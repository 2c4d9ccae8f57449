/*
 * Starts the program with PelmoroApplication as its JUCE application object.
 */
#include "app/PelmoroApplication.h"

START_JUCE_APPLICATION (PelmoroApplication)
