/* A sample XTra: upper case for the selection, a word count in a new document, and the lines
 * holding "TODO" listed in the results pane. Built with the editor; see ../zentrel_xtra.h. */
#include "../zentrel_xtra.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Turns three menu commands into text edits or results rows. The strings here announce the
   commands, and caption 2001 + n reaches caseToolsMain as index n, so captions, the count in 2500
   and the switch must change together. zentrelXtraCreate allocates the object and fills in its
   calls. caseToolsMain then either returns allocated text with flags saying where it goes, or
   drives the results pane through the automation interface and returns NULL. Returned text comes
   back to caseToolsFree, and caseToolsRelease ends the object. */
ZENTREL_XTRA_STRINGS("1000=CaseTools\0"
                     "2000=Case Tools\0"
                     "2001=&Upper case selection\0"
                     "2002=&Count words into a new document\0"
                     "2003=&List TODO lines in the results\0"
                     "2500=3\0"
                     "3000=A sample XTra built with Zentrel Editor.\0"
                     "4000=Upper-cases the selection, counts words, lists the lines holding "
                     "TODO.\0"
                     "5000=1.0\0");

typedef struct {
    /* Must stay the first member: caseToolsMain casts the base pointer back to CaseTools, and
       caseToolsRelease frees the whole object through it. */
    ZentrelXtraObject base;
    /* Borrowed from the editor and valid until release, so it is not freed here. */
    const ZentrelAutomation* automation;
} CaseTools;

/* The caller owns the copy; NULL when memory runs out. The extra byte holds the NUL, as the source
   slice need not end in one. */
static char* copyOf(const char* text, size_t length) {
    char* copy = malloc(length + 1);
    if (copy) {
        memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

static char* upperSelection(const char* text, int32_t start, int32_t length) {
    const int32_t from = zentrelXtraUnitsToBytes(text, start);
    /* Counts on from the selection's first byte. In "aéb" with start 1 and length 2, from is 1 and
       "éb" takes 3 bytes, so to is 4. */
    const int32_t to = from + zentrelXtraUnitsToBytes(text + from, length);
    char* result = copyOf(text + from, (size_t)(to - from));
    for (char* c = result; c && *c; ++c)
        *c = (char)toupper((unsigned char)*c); /* ASCII letters only: lengths stay */
    return result;
}

static char* wordCount(const char* text) {
    long words = 0;
    int inWord = 0;
    for (const char* c = text; *c; ++c) {
        const int space = isspace((unsigned char)*c);
        if (!space && !inWord)
            ++words;
        /* A word counts only at its first byte after a space or the start, so "ab  cd" gives 2. */
        inWord = !space;
    }
    char buffer[64];
    const int n = snprintf(buffer, sizeof buffer, "Words: %ld\r\n", words);
    return copyOf(buffer, (size_t)n);
}

/* One results row per line holding TODO: "line number SEP the line", selecting the line. */
static void listTodoLines(const ZentrelAutomation* automation, const char* text) {
    char headers[64];
    snprintf(headers, sizeof headers, "Line%sText", automation->sep);
    automation->fInitializeResults(automation->context, headers);
    int line = 1;
    for (const char* start = text; *start;) {
        const char* end = strstr(start, "\r\n");
        const size_t length = end ? (size_t)(end - start) : strlen(start);
        char* lineText = copyOf(start, length);
        if (lineText && strstr(lineText, "TODO")) {
            const size_t size = length + 32;
            char* row = malloc(size);
            if (row) {
                snprintf(row, size, "%d%s%s", line, automation->sep, lineText);
                /* Position 1 appends, keeping rows in text order. The start is counted from the
                   whole text, the length from this line alone. */
                automation->fResultsAddEntry(automation->context, 1, row,
                                             zentrelXtraBytesToUnits(text, (int32_t)(start - text)),
                                             zentrelXtraBytesToUnits(start, (int32_t)length));
                free(row);
            }
        }
        free(lineText);
        if (!end)
            break;
        /* Skips both bytes of CR LF. After a final line break this lands on the NUL, so the loop
           ends without an extra empty line. */
        start = end + 2;
        ++line;
    }
}

static char* caseToolsMain(ZentrelXtraObject* self, int32_t* commandIndex, const char** filePath,
                           int16_t* lineEnds, int16_t* modified, const char** text,
                           int32_t* selStart, int32_t* selLength, int16_t* indentAmount,
                           int16_t* indentChar, int32_t* reserved10, int32_t* reserved11,
                           int32_t* reserved12, int32_t* reserved13, int32_t* reserved14,
                           int32_t* actionFlags) {
    (void)filePath, (void)lineEnds, (void)modified, (void)indentAmount, (void)indentChar;
    (void)reserved10, (void)reserved11, (void)reserved12, (void)reserved13, (void)reserved14;
    CaseTools* tools = (CaseTools*)self;
    switch (*commandIndex) {
    case 0:
        *actionFlags = ZENTREL_XTRA_REPLACE_SELECTION | ZENTREL_XTRA_SELECT;
        /* The selection arguments stay as received, so the same range is selected again after the
           replacement. */
        return upperSelection(*text, *selStart, *selLength);
    case 1:
        *actionFlags = ZENTREL_XTRA_NEW_DOCUMENT | ZENTREL_XTRA_REPLACE_TEXT;
        return wordCount(*text);
    case 2:
        listTodoLines(tools->automation, *text);
        *actionFlags = ZENTREL_XTRA_NOTHING;
        return NULL;
    default:
        *actionFlags = ZENTREL_XTRA_NOTHING;
        return NULL;
    }
}

static void caseToolsFree(char* text) {
    free(text);
}

static void caseToolsRelease(ZentrelXtraObject* self) {
    free(self);
}

ZENTREL_XTRA_EXPORT ZentrelXtraObject* zentrelXtraCreate(const char* className,
                                                         const ZentrelAutomation* automation) {
    /* The name must be string 1000 followed by ".clsMain", so renaming the component means
       changing both. */
    if (strcmp(className, "CaseTools.clsMain") != 0)
        return NULL;
    CaseTools* tools = calloc(1, sizeof *tools);
    if (!tools)
        return NULL;
    tools->base.abiVersion = ZENTREL_XTRA_ABI_VERSION;
    tools->base.fMain = caseToolsMain;
    tools->base.freeText = caseToolsFree;
    tools->base.release = caseToolsRelease;
    tools->automation = automation;
    return &tools->base;
}
