#pragma once

#include "ui/platform.h"

#include <QString>

#include <memory>

namespace platform {

// The print service (platform/printservice.h), loaded from the program's
// print module on the first print: printing (Qt's PDF writer, the print server's library and
// what it needs) costs the start nothing. A module that cannot be loaded
// is reported to the user, and nothing is printed; so is a damaged one (cut
// short, or any byte of what it maps changed), which is never mapped.
class LoadedPrintService : public ui::PrintService
{
public:
    // modulePath: the module's file; empty for the program's own, in its
    // folder beside the program.
    explicit LoadedPrintService(ui::MessageService &messages, QString modulePath = {});
    ~LoadedPrintService() override;
    void print(const QImage &page, QWidget *owner) override;

private:
    ui::MessageService &m_messages;
    QString m_modulePath;
    std::unique_ptr<ui::PrintService> m_service;
};

} // namespace platform
