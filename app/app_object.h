#pragma once
// The application object's start-up and shutdown as the program runs them: the ground's part
// (CApp::startup) and then the macros, which live above the ground.

// CApp::startup, then the macros when the installation was found.
void StartApplicationObject();
// The macros freed, then CApp::shutdown.
void StopApplicationObject();
