#pragma once
// Every client packet builder.
#include "net/action_packets.h"
#include "net/login_packets.h"
#include "net/window_packets.h"
#include "net/world_packets.h"
