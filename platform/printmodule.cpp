// The program's print module: the print service, loaded on the first print.

#include "platform/printservice.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT ui::PrintService *gpa_create_print_service(ui::MessageService &messages)
{
    return new platform::QtPrintService(messages);
}
