#pragma once
// The program's answers to the extended command's calls (handlers/extended_command.h).
class ExtendedCommandCalls;

ExtendedCommandCalls& ProgramExtendedCalls();
