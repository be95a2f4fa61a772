#include "platform/loadedprintservice.h"

#include "platformconfig.h"
#include "ui/texts.h"

#ifdef GPA_PRINT_LINKED
#include "platform/printservice.h"
#endif

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>

#if defined(Q_OS_LINUX)
#include <link.h>

#include <cstring>
#endif

namespace platform {

namespace {

const QString kNoPrintModule = QStringLiteral(
    "تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج غير موجود.\r\n"
    "أعد تثبيت البرنامج ثم حاول مرة أخرى.");

#ifdef GPA_PRINT_LINKED
std::unique_ptr<ui::PrintService> loadPrintService(ui::MessageService &messages, const QString &)
{
    return std::make_unique<QtPrintService>(messages);
}
#else
// A module cut short (an interrupted copy, a damaged disk) maps without
// complaint and faults the program with SIGBUS where its missing pages are
// first touched, after the student has typed everything. All that loading
// maps is named by the ELF program headers: the file must hold every byte
// of it, and its section headers too, before it is loaded.
bool isWholeModule(const QString &path)
{
#if defined(Q_OS_LINUX)
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const quint64 size = quint64(file.size());
    ElfW(Ehdr) header {};
    if (file.read(reinterpret_cast<char *>(&header), sizeof header) != qint64(sizeof header)
        || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
        return false;
    const auto within = [size](quint64 offset, quint64 length) {
        return offset <= size && length <= size - offset;
    };
    if (!within(header.e_phoff, quint64(header.e_phnum) * sizeof(ElfW(Phdr)))
        || !within(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize))
        return false;
    for (int i = 0; i < header.e_phnum; ++i) {
        ElfW(Phdr) segment {};
        if (!file.seek(qint64(header.e_phoff + quint64(i) * sizeof segment))
            || file.read(reinterpret_cast<char *>(&segment), sizeof segment)
                   != qint64(sizeof segment)
            || !within(segment.p_offset, segment.p_filesz))
            return false;
    }
    return true;
#else
    Q_UNUSED(path);
    return true;
#endif
}

std::unique_ptr<ui::PrintService> loadPrintService(ui::MessageService &messages, QString path)
{
    // The module's folder is given relative to the program's own.
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QLatin1Char('/')
               + QString::fromUtf8(GPA_PRINT_MODULE_DIR)
               + QStringLiteral("/gpa-calculator-print.so");
    if (!isWholeModule(path))
        return nullptr;
    QLibrary module(path);
    using Create = ui::PrintService *(*)(ui::MessageService &);
    const auto create = reinterpret_cast<Create>(module.resolve("gpa_create_print_service"));
    if (!create)
        return nullptr;
    return std::unique_ptr<ui::PrintService>(create(messages));
}
#endif

} // namespace

LoadedPrintService::LoadedPrintService(ui::MessageService &messages, QString modulePath)
    : m_messages(messages), m_modulePath(std::move(modulePath))
{
}

// The module stays loaded: the service made by it goes first.
LoadedPrintService::~LoadedPrintService() = default;

void LoadedPrintService::print(const QImage &page, QWidget *owner)
{
    if (!m_service)
        m_service = loadPrintService(m_messages, m_modulePath);
    if (!m_service) {
        m_messages.inform(owner, kNoPrintModule, ui::texts::kPrintTitle, ui::MessageIcon::Error);
        return;
    }
    m_service->print(page, owner);
}

} // namespace platform
