// Which thread is the game's main thread: the one that made the running engine and runs its
// frames. Scene objects, components and game state belong to it; other threads reach it through
// the main-thread dispatcher (game/services/Loom).
#pragma once

namespace vel {

// True on the thread that created the most recent engine.
bool IsMainThread();
// True while an engine exists (read it on the main thread).
bool IsGameRunning();

}  // namespace vel
