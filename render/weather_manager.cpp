/*
 * Startup and shutdown each write one trace line; updating and resetting do nothing here.
 */
#include "render/weather_manager.h"

#include "core/ks_report.h"

void WeatherManager::startup() { KSReport::trace("WeatherManager::startup: begin.\n"); }
void WeatherManager::shutdown() { KSReport::trace("WeatherManager::shutdown: begin.\n"); }
void WeatherManager::Update() {}
void WeatherManager::ResetForTests() {}
