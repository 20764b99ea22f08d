// The game's process-wide state, put back as a fresh process has it, for every fixture.
#pragma once

// Forgets a single instance made with new, so that its next use makes a fresh one on the current
// clock (the 60 ms rules of the effect and burst players measure from their making).
template <class Single>
void ForgetInstance() {
    delete Single::instance;
    Single::instance = nullptr;
}

// The player's settings as a fresh game has them; setting the volume makes the music and effect
// players again.
void ResetSettings();

// The music, effect and burst players and the frame pacer forgotten (the music and effect players
// made again at once, at the start volume), the dispatcher, the mouse state and the published
// shared objects emptied, the player's settings, font handles and portraits as at start.
void ResetProcessState();
