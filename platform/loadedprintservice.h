#pragma once

#include "ui/platform.h"

#include <memory>

namespace ui {

// The print service above, loaded from the program's print module on the
// first print: printing (Qt's PDF writer, the print server's library and
// what it needs) costs the start nothing. A module that cannot be loaded
// is reported to the user, and nothing is printed.
class LoadedPrintService : public PrintService
{
public:
    explicit LoadedPrintService(MessageService &messages);
    ~LoadedPrintService() override;
    void print(const QImage &page, QWidget *owner) override;

private:
    MessageService &m_messages;
    std::unique_ptr<PrintService> m_service;
};

} // namespace ui
