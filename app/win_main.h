// Start-up, the frame loop and shut-down; main() only calls WinMain.
#pragma once

// The entry point: starts the kit and the managers, runs the frame loop, shuts down. Returns 0
// after a normal end, -1 when the kit did not start or the home directory could not be kept.
int WinMain();
// Starts the kit and the services that need it; -1 when the kit did not start, or when the
// working directory's path does not fit the home buffer (said in a message box, kit shut down).
int InitSystem();
// Returns home, removes the private font and shuts the kit down.
void EndSystem();
