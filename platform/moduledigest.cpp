#include "platform/moduledigest.h"

#include <QCryptographicHash>
#include <QFile>

#include <cstring>

namespace platform {

namespace {

// The few fields of a 64-bit little-endian ELF file that the digest
// reads, at their offsets in the file: read by hand, so that the digest is
// the same wherever the program and its build tool are built.
constexpr char kElfMagic[] = {'\x7f', 'E', 'L', 'F', 2 /* 64-bit */, 1 /* little-endian */};
constexpr int kElfHeaderSize = 64;
constexpr int kProgramHeaderSize = 56;
constexpr quint32 kLoadable = 1;

quint64 readLittle(const char *bytes, int size)
{
    quint64 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[i]);
    return value;
}

QByteArray elfDigest(QFile &file, QByteArray header)
{
    const quint64 size = quint64(file.size());
    const auto within = [size](quint64 offset, quint64 length) {
        return offset <= size && length <= size - offset;
    };
    const quint64 programHeaders = readLittle(header.constData() + 0x20, 8);
    const quint64 entrySize = readLittle(header.constData() + 0x36, 2);
    const quint64 entries = readLittle(header.constData() + 0x38, 2);
    if (entrySize != kProgramHeaderSize || entries == 0
        || !within(programHeaders, entries * entrySize))
        return {};
    // Where the section headers are: strip rewrites them, and loading
    // never reads them.
    std::memset(header.data() + 0x28, 0, 8);
    std::memset(header.data() + 0x3c, 0, 4);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (quint64 i = 0; i < entries; ++i) {
        if (!file.seek(qint64(programHeaders + i * entrySize)))
            return {};
        const QByteArray entry = file.read(kProgramHeaderSize);
        if (entry.size() != kProgramHeaderSize)
            return {};
        if (readLittle(entry.constData(), 4) != kLoadable)
            continue;
        const quint64 offset = readLittle(entry.constData() + 0x08, 8);
        const quint64 length = readLittle(entry.constData() + 0x20, 8);
        if (!within(offset, length) || !file.seek(qint64(offset)))
            return {};
        QByteArray bytes = file.read(qint64(length));
        if (quint64(bytes.size()) != length)
            return {};
        // The ELF header as it was before any strip.
        if (offset < quint64(kElfHeaderSize)) {
            const qsizetype covered = qMin<qsizetype>(bytes.size(),
                                                      kElfHeaderSize - qsizetype(offset));
            bytes.replace(0, covered, header.mid(qsizetype(offset), covered));
        }
        hash.addData(bytes);
    }
    return hash.result().toHex();
}

} // namespace

QByteArray moduleDigest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = file.read(kElfHeaderSize);
    if (header.size() == kElfHeaderSize
        && header.startsWith(QByteArray(kElfMagic, sizeof kElfMagic)))
        return elfDigest(file, header);
    file.seek(0);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}

} // namespace platform
