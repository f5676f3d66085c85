#pragma once
// The social floor's answers to what the messenger link asks (net/messenger_services.h).
#include <cstdint>
#include <string_view>

struct HelpMailFields;
struct MessengerWindowHooks;

bool IsGMChatOpen();
void GMChatLineArrived(std::u16string_view line);
void EndGMChatSession();
void AskForGMChat();
bool IsMessengerHomeOpen();
void MessengerHomePageArrived(std::u16string_view page);
bool IsMessageListOpen();
void MessageBodyArrived(uint32_t messageId);
void RefreshMessengerViews();
void OpenSendMessageWindow(const HelpMailFields& fields);

// Fills the messenger link's window hooks with the answers above.
void InstallMessengerAnswers(MessengerWindowHooks& hooks);
