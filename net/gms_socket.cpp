#include "net/gms_socket.h"
CGMSSock* g_GMSSock = nullptr;
