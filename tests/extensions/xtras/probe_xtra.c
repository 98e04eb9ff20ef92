/* The test XTra: three commands; does what the test sets in its state and keeps what it got. */
#include "probe_xtra.h"

#include <stdlib.h>
#include <string.h>

/* Acts as a scripted XTra: a test fills in the shared state, the editor creates the object and
   calls its main function, and the test then reads the recorded arguments and counters from the
   same state. The strings give the component name and the captions that can be read without
   loading the library. The creation call accepts only the class "Probe.clsMain". */
ZENTREL_XTRA_STRINGS("1000=Probe\0"
                     "2000=&Probe\0"
                     "2001=&First\0"
                     "2002=&Second\0"
                     "2003=&Third\0"
                     "2500=3\0"
                     "3000=The test XTra.\0"
                     "4000=Does what its test asks.\0"
                     "5000=0.1\0");

/* One state for the whole library, zeroed at load; it is lost if the library is fully unloaded. */
static ProbeState state;

ZENTREL_XTRA_EXPORT ProbeState* probeState(void) {
    return &state;
}

/* NULL is stored as an empty string. strncpy writes no terminator when the source fills the space,
   so the last byte is set by hand and longer text is cut to size - 1 bytes. */
static void copyText(char* to, size_t size, const char* from) {
    strncpy(to, from ? from : "", size - 1);
    to[size - 1] = '\0';
}

static char* probeMain(ZentrelXtraObject* self, int32_t* commandIndex, const char** filePath,
                       int16_t* lineEnds, int16_t* modified, const char** text, int32_t* selStart,
                       int32_t* selLength, int16_t* indentAmount, int16_t* indentChar,
                       int32_t* reserved10, int32_t* reserved11, int32_t* reserved12,
                       int32_t* reserved13, int32_t* reserved14, int32_t* actionFlags) {
    /* The address stored by zentrelXtraCreate just behind the object. */
    const ZentrelAutomation* automation = *(const ZentrelAutomation**)(self + 1);
    ++state.calls;
    state.commandIndex = *commandIndex;
    copyText(state.filePath, sizeof state.filePath, *filePath);
    state.lineEnds = *lineEnds;
    state.modified = *modified;
    copyText(state.text, sizeof state.text, *text);
    state.selStart = *selStart;
    state.selLength = *selLength;
    state.indentAmount = *indentAmount;
    state.indentChar = *indentChar;
    state.reserved[0] = *reserved10;
    state.reserved[1] = *reserved11;
    state.reserved[2] = *reserved12;
    state.reserved[3] = *reserved13;
    state.reserved[4] = *reserved14;
    state.flagsIn = *actionFlags;
    /* Called after the arguments are recorded and before any result is set, so the callback can
       still change the flags, selection or text returned below. */
    if (state.during)
        state.during(automation, state.user);
    if (state.changeSelection) {
        *selStart = state.newSelStart;
        *selLength = state.newSelLength;
    }
    *actionFlags = state.flags;
    if (!state.returnText)
        return NULL;
    /* A heap copy, because the caller gives the text back through probeFree, which frees it. */
    char* result = malloc(strlen(state.returnText) + 1);
    if (result)
        strcpy(result, state.returnText);
    return result;
}

static void probeFree(char* text) {
    ++state.freed;
    free(text);
}

static void probeRelease(ZentrelXtraObject* self) {
    ++state.released;
    free(self);
}

ZENTREL_XTRA_EXPORT ZentrelXtraObject* zentrelXtraCreate(const char* className,
                                                         const ZentrelAutomation* automation) {
    copyText(state.className, sizeof state.className, className);
    /* The name is recorded first, so a refused class can still be seen by the test. */
    if (strcmp(className, "Probe.clsMain") != 0)
        return NULL;
    /* The object, then the automation table's address right after it. */
    ZentrelXtraObject* object = calloc(1, sizeof(ZentrelXtraObject) + sizeof automation);
    if (!object)
        return NULL;
    ++state.created;
    object->abiVersion = ZENTREL_XTRA_ABI_VERSION;
    object->fMain = probeMain;
    object->freeText = probeFree;
    object->release = probeRelease;
    /* Copies the pointer itself, not the table, so the table must outlive the object. */
    memcpy(object + 1, &automation, sizeof automation);
    return object;
}
