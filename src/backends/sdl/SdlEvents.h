// The game's own SDL events. A media notification is raised on the audio thread and only
// posted there; the UI thread's pump hands it to the event loop like any other input.
#pragma once

#include <SDL.h>

namespace zen::sdl {

// Registers the event type once; safe to call again. Call after SDL_Init.
void RegisterGameEvents();
// Thread-safe.
void PostMediaNotify(int channel, int code);
// Whether the event is a media notification, and which.
bool IsMediaNotify(const SDL_Event& event, int& channel, int& code);

}  // namespace zen::sdl
