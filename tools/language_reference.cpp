// Writes the English reference language library from the program's text catalogue:
//   language_reference data/system/z98eng
#include "app/interface_catalogue.h"
#include "base/language_file.h"

#include <cstdio>

int main(int argc, char** argv) {
    // An option is never taken for the output file ("--help" once wrote a file of that name).
    if (argc != 2 || argv[1][0] == '-' || argv[1][0] == '\0') {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    if (!zentrel::writeLanguageFile(QString::fromLocal8Bit(argv[1]),
                                    zentrel::interfaceCatalogue())) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
