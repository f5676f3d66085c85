#pragma once
// Registers every writer of the sample installation. The writers live in a static library, so they
// are registered from here explicitly rather than by static initialisers the linker could drop.
namespace sampledata {
void RegisterAllWriters();
}
