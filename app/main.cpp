#include "kit/kit.h"

// A first window: cleared and presented at 60 frames a second until it is closed.
int main() {
    ChangeWindowMode(1);
    ConfigureScreenMode(800, 600, 32, 60);
    PlaceWindowAt(0, 0);
    EnableKitLog(1);
    SetWindowTitle("Quenmoor");
    AllowWindowResize(1, 1);
    if (StartupKit() == -1) {
        return -1;
    }
    SelectDrawTarget(kBackBuffer);
    while (PumpWindowMessages() == 0) {
        ClearDrawTarget(nullptr);
        PresentBackBuffer();
    }
    ShutdownKit();
    return 0;
}
