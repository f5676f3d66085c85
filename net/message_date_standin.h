#pragma once
// A stand-in for the mail date reader of the rich-text work (core/message_date.h), until it lands:
// "Www, Mmm d hh:mm:ss yyyy ZONE" read as local time, the zone ignored. 0 on success.
#include <ctime>

int ParseMessageDateStandIn(std::tm* record, const char* text);
