#pragma once
// Hands the gump layer the renderer's side of its services: gump art from the gump files, art
// from the art files, the ring back buffer, presentation and the full redraw.
void InstallRenderGumpServices();
