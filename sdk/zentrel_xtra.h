/* The C interface between Zentrel Editor 3 and its XTras (plug-ins).
 *
 * An XTra is a shared library named "<something>.xtr" in the "xtra" folder of the program's data
 * folder ($XDG_DATA_HOME/zentrel-editor/xtra). It carries:
 *
 *   1. Its strings, in a data section the editor reads from the file WITHOUT loading it (so an
 *      XTra the user has not made active never runs any code, not even its constructors):
 *
 *        ZENTREL_XTRA_STRINGS(
 *            "1000=CaseTools\0"              component name; its class is "CaseTools.clsMain"
 *            "2000=Case Tools\0"             title: the submenu's caption, the Manager's line
 *            "2001=&Upper case\0"            caption of command 1 (2000 + k for command k)
 *            "2002=&Lower case\0"
 *            "2500=2\0"                      number of commands (below 2 means one)
 *            "3000=Changes case.\0"          about text       (XTra Manager)
 *            "4000=Two commands.\0"          description      (XTra Manager)
 *            "5000=1.0\0");                  version          (XTra Manager)
 *
 *      Each entry is "id=text" in UTF-8 ending in a NUL; write each entry as its own string
 *      literal (a "\0" followed by a digit in the same literal would be an octal escape). Only the
 *      first 254 characters of a string count.
 *
 *   2. The creation call, exported with C linkage:
 *
 *        ZENTREL_XTRA_EXPORT ZentrelXtraObject* zentrelXtraCreate(
 *            const char* className, const ZentrelAutomation* automation);
 *
 *      className is the component name followed by ".clsMain"; return NULL for a class the
 *      library does not serve. `automation` (the editor's automation interface) stays valid
 *      until the object is released. The editor creates one object per command it runs and
 *      releases it right after fMain returns; nothing of it is kept between commands.
 *
 * Positions (selection start and length, the results' sStart and sLength) count the editor's
 * characters: UTF-16 code units of the text, where a line break (CR LF) counts two. The texts
 * are UTF-8: zentrelXtraUnitsToBytes and zentrelXtraBytesToUnits below convert.
 *
 * Text: every text either way is UTF-8 ending in a NUL. Whoever allocates a text frees it:
 *   - the texts the editor passes (arguments 2 and 5, the automation parameters) belong to the
 *     editor and live until the call returns;
 *   - the text fMain returns belongs to the XTra: the editor copies it and hands it back to the
 *     object's freeText (NULL means an empty text);
 *   - a text an automation member returns belongs to the editor: give it back to
 *     automation->freeText when done.
 *
 * Risk: an XTra runs inside the editor's process, on its one interface thread. An XTra that
 * crashes takes the editor down with it, unsaved documents included; one that never returns
 * freezes it. Only make active the XTras you trust; save your work before trying a new one.
 */
#ifndef ZENTREL_XTRA_H
#define ZENTREL_XTRA_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define ZENTREL_XTRA_ABI_VERSION 1

#if defined(__GNUC__)
#define ZENTREL_XTRA_EXPORT __attribute__((visibility("default")))
#define ZENTREL_XTRA_STRINGS(entries)                                                              \
    __attribute__((section("zentrel_xtra_strings"), used)) const char zentrelXtraStrings[] =       \
        "ZXTRA1\0" entries
#else
#error "an XTra is built with GCC or Clang"
#endif

/* Action flags, set in argument 15 by fMain. -1: nothing more happens. Otherwise, in this
 * order: 4 a new empty document; 1 the returned text replaces the active document's whole text
 * (a new document first when none is open); 2 the returned text replaces the selection (a new
 * document first when none is open); 8 the selection becomes arguments 6 and 7 as fMain left
 * them. Then the active document gets the focus. */
#define ZENTREL_XTRA_NOTHING (-1)
#define ZENTREL_XTRA_REPLACE_TEXT 1
#define ZENTREL_XTRA_REPLACE_SELECTION 2
#define ZENTREL_XTRA_NEW_DOCUMENT 4
#define ZENTREL_XTRA_SELECT 8

/* Booleans of the automation interface: -1 true, 0 false. */
#define ZENTREL_TRUE (-1)
#define ZENTREL_FALSE 0

/* The separator packed between the fields of one automation text: the character 255 of the
 * editor's ANSI code page (with the default Windows-1250, U+02D9 "˙", in UTF-8 below). The
 * automation table gives the one in use. */
#define ZENTREL_XTRA_SEP_DEFAULT "\xCB\x99"

/* The editor's automation interface, handed to the XTra at creation. Every member acts at once
 * on the editor's documents, project and results pane, and may be called while fMain runs.
 * Document numbers are the editor's window slots, from 1. Parameters are only read. */
typedef struct ZentrelAutomation {
    uint32_t size;    /* sizeof(ZentrelAutomation) of the editor: members past it are absent */
    uint32_t version; /* ZENTREL_XTRA_ABI_VERSION of the editor */
    void* context;    /* pass it as the first argument of every member */
    const char* sep;  /* the separator (UTF-8) */

    /* Document dIndex gets the focus: -1; 0 when there is no such document. */
    int16_t (*fActivateDocument)(void* context, int16_t dIndex);
    /* For each open document in number order: its path or "*", SEP, its number, SEP. */
    char* (*fGetAllDocuments)(void* context);
    /* The open project's name, empty when none. */
    char* (*fGetCurrentProject)(void* context);
    /* The results pane emptied and shown, one column per SEP-separated header up to the first
     * empty one. Boolean. */
    int16_t (*fInitializeResults)(void* context, const char* cHeaders);
    /* A row of SEP-separated fields (one per column), at the top when position is 0, else at
     * the end; sStart and sLength (-1: none) are what a double-click on it selects in the file
     * it names. An empty caption adds nothing (true). Boolean. */
    int16_t (*fResultsAddEntry)(void* context, int16_t position, const char* caption,
                                int32_t sStart, int32_t sLength);
    /* Opens the file (the Open dialog for an empty name); the number of the document holding
     * it, or of the active document when it could not be opened (the user is told). */
    int16_t (*fOpenFile)(void* context, const char* fName);
    /* A new empty document; the active document's number. */
    int16_t (*fCreateNewFile)(void* context);
    /* The active document's selection: false with no document or a start outside the text;
     * the length is applied only when it is not negative and fits. Boolean. */
    int16_t (*fSetSelection)(void* context, int32_t sStart, int32_t sLength);
    /* Document fInd (0: the active one) gets sText as its whole content, read as rich text
     * (RTF) or as plain text; with lAct 1 it also gets the focus. Boolean. */
    int16_t (*hSetTextRTF)(void* context, int16_t fInd, const char* sText, int16_t lAct);
    int16_t (*hSetTextTXT)(void* context, int16_t fInd, const char* sText, int16_t lAct);

    /* Frees a text an automation member returned. */
    void (*freeText)(char* text);
} ZentrelAutomation;

/* An XTra's object, made by zentrelXtraCreate. */
typedef struct ZentrelXtraObject ZentrelXtraObject;
struct ZentrelXtraObject {
    uint32_t abiVersion; /* ZENTREL_XTRA_ABI_VERSION the XTra was built for */

    /* The main call, with its 15 arguments by reference. In: 1 the command index (0 for
     * command 1), 2 the active document's path (empty without a file), 3 its line ends (0 CR LF,
     * 1 LF, 2 CR), 4 its modified flag (-1/0), 5 its whole text, 6 and 7 the selection's
     * start and length, 8 the indent amount, 9 the indent character (9 tab, 32 space), 10-14
     * reserved (0), 15 zero. With no document open, 2 to 9 are empty or 0. Out: 6 and 7 (for
     * action 8) and 15 (the action flags). Returns the text for actions 1 and 2 (freed with
     * freeText) or NULL. */
    char* (*fMain)(ZentrelXtraObject* self, int32_t* commandIndex, const char** filePath,
                   int16_t* lineEnds, int16_t* modified, const char** text, int32_t* selStart,
                   int32_t* selLength, int16_t* indentAmount, int16_t* indentChar,
                   int32_t* reserved10, int32_t* reserved11, int32_t* reserved12,
                   int32_t* reserved13, int32_t* reserved14, int32_t* actionFlags);
    /* Frees a text fMain returned. */
    void (*freeText)(char* text);
    /* Ends the object (called once, after fMain). */
    void (*release)(ZentrelXtraObject* self);
};

/* The byte offset in the UTF-8 text of the position `units` (clamped to the text's end). */
static inline int32_t zentrelXtraUnitsToBytes(const char* utf8, int32_t units) {
    int32_t byte = 0;
    while (units > 0 && utf8[byte]) {
        const unsigned char lead = (unsigned char)utf8[byte];
        const int32_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units -= size == 4 ? 2 : 1;
        for (int32_t i = 0; i < size && utf8[byte]; ++i)
            ++byte;
    }
    return byte;
}

/* The position (in the editor's characters) of the byte offset `bytes` of the UTF-8 text. */
static inline int32_t zentrelXtraBytesToUnits(const char* utf8, int32_t bytes) {
    int32_t units = 0;
    for (int32_t byte = 0; byte < bytes && utf8[byte]; ++byte) {
        const unsigned char c = (unsigned char)utf8[byte];
        if ((c & 0xC0) != 0x80)
            units += c >= 0xF0 ? 2 : 1;
    }
    return units;
}

typedef ZentrelXtraObject* (*ZentrelXtraCreateFunction)(const char* className,
                                                        const ZentrelAutomation* automation);
#define ZENTREL_XTRA_CREATE_SYMBOL "zentrelXtraCreate"

#ifdef __cplusplus
}
#endif

#endif /* ZENTREL_XTRA_H */
