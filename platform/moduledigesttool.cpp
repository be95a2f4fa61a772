// Records the print module's digest for the program, at build time:
//   gpa-module-digest MODULE OUTPUT.cpp
// The program loads only a module with this digest.

#include "platform/moduledigest.h"

#include <QFile>
#include <QString>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MODULE OUTPUT.cpp\n", argv[0]);
        return 2;
    }
    const QByteArray digest = platform::moduleDigest(QFile::decodeName(argv[1]));
    if (digest.isEmpty()) {
        std::fprintf(stderr, "%s: cannot read the module %s\n", argv[0], argv[1]);
        return 1;
    }
    QFile output(QFile::decodeName(argv[2]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || output.write("// Made by gpa-module-digest when the print module was built.\n"
                        "namespace platform {\n"
                        "extern const char kPrintModuleDigest[];\n"
                        "const char kPrintModuleDigest[] = \""
                        + digest
                        + "\";\n"
                          "} // namespace platform\n")
            < 0
        || !output.flush()) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
