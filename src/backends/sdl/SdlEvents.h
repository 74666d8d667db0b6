// The game's own SDL events. A media notification is raised on the audio thread and only
// posted there; the UI thread's pump hands it to the event loop like any other input. One that
// SDL's queue refuses (it is full, or SDL has no event type for it) is held here instead, with a
// warning that carries SDL's error, and the pump takes it from here: no notification is lost,
// or the music, which loops on its end notification, would stop without a word.
#pragma once

#include <SDL.h>

namespace zen::sdl {

// Registers the event type once; safe to call again. Call after SDL_Init. Throws SdlError
// when SDL has no event type left to give.
void RegisterGameEvents();
// Thread-safe.
void PostMediaNotify(int channel, int code);
// Whether the event is a media notification, and which.
bool IsMediaNotify(const SDL_Event& event, int& channel, int& code);
// The oldest notification that could not be posted; false when none is held. Thread-safe.
bool TakeHeldMediaNotify(int& channel, int& code);

}  // namespace zen::sdl
