/* Two broken XTras, built from this one file: with NO_CREATE the library has its strings but
 * no creation call; with UNRESOLVED its creation call needs a function no library has, so it
 * cannot be loaded at all. */
#include <zentrel_xtra.h>

#include <stddef.h>

#ifdef NO_CREATE
ZENTREL_XTRA_STRINGS("1000=NoCreate\0"
                     "2000=No Create\0"
                     "2001=&Run\0");
ZENTREL_XTRA_EXPORT int notTheCreationCall(void) {
    return 0;
}
#else
ZENTREL_XTRA_STRINGS("1000=Unresolved\0"
                     "2000=Unresolved\0"
                     "2001=&Run\0");
extern void zentrelNoSuchFunction(void);
ZENTREL_XTRA_EXPORT ZentrelXtraObject* zentrelXtraCreate(const char* className,
                                                         const ZentrelAutomation* automation) {
    (void)className, (void)automation;
    zentrelNoSuchFunction();
    return NULL;
}
#endif
