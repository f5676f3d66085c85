#pragma once
void InitBodyTypes();
