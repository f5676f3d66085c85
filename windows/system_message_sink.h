#pragma once
// Where a system message is shown: normally an ownerless bark window in the system-message column
// of the game view, which journals its text itself. The bark windows install their sink here;
// without one, the default sink only journals the line (TextManager::AddText).
#include <functional>

using SystemMessageSink = std::function<void(int hue, int font, const char* text)>;

// An empty sink restores the default.
void SetSystemMessageSink(SystemMessageSink sink);
// Hands the message to the current sink.
void DeliverSystemMessage(int hue, int font, const char* text);
