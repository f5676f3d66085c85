#pragma once
// The target cursor and the text commands with and without a target.
#include <cstdint>
#include <string>

// Starts and ends the targeting state (cursor kind 19, back to 17).
void ShowTargetCursor();
void HideTargetCursor();
// Answers a server target cursor with "no target" and ends the targeting.
void SendTargetCancel();

// Sends a text command (packet 0x12) of a type with a text.
void SendTextCommand(uint8_t type, const std::string& text);

// Tests: called with every text command sent.
void SetTextCommandObserverForTests(void (*observer)(uint8_t type, const std::string& text));
