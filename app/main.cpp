/*
 * Hands the process straight to WinMain and returns its exit code.
 */
#include "app/win_main.h"

int main() {
    return WinMain();
}
