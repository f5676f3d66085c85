#pragma once
// What the party handler tells the party windows.
#include <string_view>

// The player leads now (or no longer): the open manifest adds or removes its kick buttons and its
// add-member button.
void PartyLeadershipChanged(bool leads);
// A party line ("[name]: text") for the open party chat window.
void PartyChatLine(std::u16string_view line);
