// The game's own SDL events. A media notification is raised on the audio thread and only
// posted there; the UI thread's pump hands it to the event loop like any other input. One that
// SDL's queue refuses (it is full, or SDL has no event type for it) is held here instead, with a
// warning that carries SDL's error, and the pump takes it from here: no notification is lost,
// or the music, which loops on its end notification, would stop without a word.
// SDL wakes a thread that waits in SDL_WaitEvent when another thread posts, and on X11 that
// wake-up is an event sent to the window over SDL's second X connection, which the X server
// may handle after the window has gone (BadWindow, and Xlib ends the process). So a post also
// wakes the platform's own wake-up, for a pump that waits on the X connection itself.
#pragma once

#include <SDL.h>

#include <mutex>

namespace zen::sdl {

// Registers the event type once; safe to call again. Call after SDL_Init. Throws SdlError
// when SDL has no event type left to give.
void RegisterGameEvents();
// Thread-safe. Waits while a PostHold is held.
void PostMediaNotify(int channel, int code);
// Whether the event is a media notification, and which.
bool IsMediaNotify(const SDL_Event& event, int& channel, int& code);
// The oldest notification that could not be posted; false when none is held. Thread-safe.
bool TakeHeldMediaNotify(int& channel, int& code);
// The platform's own (x11/ waits on a descriptor of the game's own, which each post wakes;
// elsewhere SDL's wait wakes on a post, or every post comes on the page's own thread, and these
// do nothing): readies the wake-up, and wakes a pump waiting on it after a post.
void PreparePumpWake();
void WakePump();

// While one lives, no game event is being posted: a post under way has finished and any other
// waits until the hold ends. Held while SDL's video goes, whose wake-up a post would use.
class PostHold {
 public:
  PostHold();
  ~PostHold();
  PostHold(const PostHold&) = delete;
  PostHold& operator=(const PostHold&) = delete;

 private:
  std::unique_lock<std::mutex> lock_;
};

}  // namespace zen::sdl
