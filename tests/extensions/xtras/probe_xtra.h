/* The test XTra's controls: what its next fMain returns and does, and what its last call got.
 * A test loads the library itself (so its state stays while the editor loads and unloads it). */
#ifndef PROBE_XTRA_H
#define PROBE_XTRA_H

#include <zentrel_xtra.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct ProbeState {
    /* set by the test */
    int32_t flags;
    const char* returnText; /* NULL: fMain returns NULL */
    int32_t newSelStart, newSelLength, changeSelection;
    void (*during)(const ZentrelAutomation* automation, void* user);
    void* user;
    /* seen by the probe */
    int calls;
    int32_t commandIndex;
    char filePath[1024];
    int16_t lineEnds, modified, indentAmount, indentChar;
    char text[4096];
    int32_t selStart, selLength, reserved[5], flagsIn;
    int created, released, freed;
    char className[256];
} ProbeState;

typedef ProbeState* (*ProbeStateFunction)(void);

#ifdef __cplusplus
}
#endif

#endif
