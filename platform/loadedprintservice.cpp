#include "platform/loadedprintservice.h"

#include "platformconfig.h"
#include "ui/texts.h"

#ifdef GPA_PRINT_LINKED
#include "platform/printservice.h"
#endif

#include <QCoreApplication>
#include <QLibrary>

#ifndef GPA_PRINT_LINKED
#include "platform/moduledigest.h"

#include <QFileInfo>
#endif

namespace platform {

#ifndef GPA_PRINT_LINKED
// What the build recorded of the module (gpa-module-digest).
extern const char kPrintModuleDigest[];
#endif

namespace {

const QString kNoPrintModule = QStringLiteral(
    "تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج غير موجود.\r\n"
    "أعد تثبيت البرنامج ثم حاول مرة أخرى.");
const QString kDamagedPrintModule = QStringLiteral(
    "تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج تالف.\r\n"
    "أعد تثبيت البرنامج ثم حاول مرة أخرى.");

#ifdef GPA_PRINT_LINKED
std::unique_ptr<ui::PrintService> loadPrintService(ui::MessageService &messages, const QString &,
                                                   bool *)
{
    return std::make_unique<QtPrintService>(messages);
}
#else
// A module damaged on the disk (cut short by an interrupted copy, or some
// of its bytes changed) maps without complaint and faults the program where
// the damage is first touched, after the student has typed everything: it
// is loaded only when what it maps is what was built.
bool isModuleAsBuilt(const QString &path)
{
    return moduleDigest(path) == QByteArray(kPrintModuleDigest);
}

std::unique_ptr<ui::PrintService> loadPrintService(ui::MessageService &messages, QString path,
                                                   bool *damaged)
{
    // The module's folder is given relative to the program's own.
    if (path.isEmpty())
        path = QCoreApplication::applicationDirPath() + QLatin1Char('/')
            + QString::fromUtf8(GPA_PRINT_MODULE_DIR) + QStringLiteral("/gpa-calculator-print.so");
    if (!QFileInfo::exists(path))
        return nullptr;
    if (!isModuleAsBuilt(path)) {
        *damaged = true;
        return nullptr;
    }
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
    : m_messages(messages)
    , m_modulePath(std::move(modulePath))
{
}

// The module stays loaded: the service made by it goes first.
LoadedPrintService::~LoadedPrintService() = default;

void LoadedPrintService::print(const QImage &page, QWidget *owner)
{
    bool damaged = false;
    if (!m_service)
        m_service = loadPrintService(m_messages, m_modulePath, &damaged);
    if (!m_service) {
        m_messages.inform(owner, damaged ? kDamagedPrintModule : kNoPrintModule,
                          ui::texts::kPrintTitle, ui::MessageIcon::Error);
        return;
    }
    m_service->print(page, owner);
}

} // namespace platform
