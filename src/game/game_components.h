#pragma once
// Registers the game's scene components with the layout loader, so that
// layout files can name them ({"type": "StartPanel"}). Run once at start-up,
// before the first layout is loaded; running it again is harmless.

void RegisterGameComponents();
