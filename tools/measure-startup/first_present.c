// Preloaded into the game by measure-startup.sh: on the first presented frame it writes the
// CLOCK_REALTIME time in nanoseconds to the file named by QUENMOOR_FIRST_PRESENT_FILE.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef void (*PresentFunction)(void*);

static int presented = 0;

static void NoteFirstPresent(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const char* name = getenv("QUENMOOR_FIRST_PRESENT_FILE");
    FILE* file = name != NULL ? fopen(name, "w") : NULL;
    if (file != NULL) {
        fprintf(file, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
        fclose(file);
    }
}

void SDL_RenderPresent(void* renderer) {
    static PresentFunction real = NULL;
    if (real == NULL) {
        real = (PresentFunction)dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    real(renderer);
    if (!presented) {
        presented = 1;
        NoteFirstPresent();
    }
}
