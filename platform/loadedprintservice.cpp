#include "platform/loadedprintservice.h"

#include "platformconfig.h"
#include "ui/texts.h"

#ifdef GPA_PRINT_LINKED
#include "platform/printservice.h"
#endif

#include <QCoreApplication>
#include <QLibrary>

namespace ui {

namespace {

const QString kNoPrintModule = QStringLiteral(
    "تعذرت طباعة النتيجة: مكوّن الطباعة في البرنامج غير موجود.\r\n"
    "أعد تثبيت البرنامج ثم حاول مرة أخرى.");

#ifdef GPA_PRINT_LINKED
std::unique_ptr<PrintService> loadPrintService(MessageService &messages)
{
    return std::make_unique<QtPrintService>(messages);
}
#else
std::unique_ptr<PrintService> loadPrintService(MessageService &messages)
{
    // The module's folder is given relative to the program's own.
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/')
                    + QString::fromUtf8(GPA_PRINT_MODULE_DIR)
                    + QStringLiteral("/gpa-calculator-print"));
    using Create = PrintService *(*)(MessageService &);
    const auto create = reinterpret_cast<Create>(module.resolve("gpa_create_print_service"));
    if (!create)
        return nullptr;
    return std::unique_ptr<PrintService>(create(messages));
}
#endif

} // namespace

LoadedPrintService::LoadedPrintService(MessageService &messages)
    : m_messages(messages)
{
}

// The module stays loaded: the service made by it goes first.
LoadedPrintService::~LoadedPrintService() = default;

void LoadedPrintService::print(const QImage &page, QWidget *owner)
{
    if (!m_service)
        m_service = loadPrintService(m_messages);
    if (!m_service) {
        m_messages.inform(owner, kNoPrintModule, texts::kPrintTitle, MessageIcon::Error);
        return;
    }
    m_service->print(page, owner);
}

} // namespace ui
