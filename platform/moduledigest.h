#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The SHA-256 digest, in hexadecimal, of what loading the module maps into
// the program: for an ELF file, the bytes of its loadable segments, with
// the ELF header's fields that name the section headers left out, so that
// stripping the module (the Debian package does) leaves it as it was; for
// any other file, the whole file. Empty when the file cannot be read, or
// when an ELF file names bytes it does not hold.
QByteArray moduleDigest(const QString &path);

} // namespace platform
