#pragma once
// Packet 0xA4 from the machine survey.
#include "net/packet_codec.h"

struct HWProfile;

// The 149-byte 0xA4 of a profile record.
void BuildHardwareProfile(PacketBuffer& p, const HWProfile& profile);
// Surveys the machine (GetHWProfile) and builds 0xA4 from it, whatever the survey answered.
void BuildHardwareProfile(PacketBuffer& p);
