#pragma once
// A stand-in for the shared vertical resize button of the creation and options work
// (OnVerticalResizeButton), until it lands: the escalation window's resize button calls it.
class CGump;

void OnVerticalResize(CGump* owner);
