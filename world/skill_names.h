#pragma once
void LoadSkillNames();
