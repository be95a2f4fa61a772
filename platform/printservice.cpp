#include "platform/printservice.h"
#include "platform/printqueue.h"

#include "ui/latintext.h"
#include "ui/texts.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace ui {

namespace {

using texts::kPrintTitle;
const QString kNoPrinter = QStringLiteral(
    "لا توجد طابعة مثبتة على هذا الجهاز.\r\nهل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟");
const QString kPrintFailed = QStringLiteral(
    "تعذرت طباعة النتيجة.\r\nتأكد من أن الطابعة متصلة وجاهزة ثم حاول مرة أخرى.");
// Followed by the print server's own words.
const QString kServerSaid = QStringLiteral("رد خادم الطباعة: ");
const QString kPrintRefused = QStringLiteral(
    "الطابعة لا تقبل مهام طباعة الآن، فلم تُطبع النتيجة.\r\n"
    "فعّل قبول المهام في الطابعة ثم حاول مرة أخرى.");
const QString kNotAnswering = QStringLiteral(
    "خادم الطباعة لا يستجيب، فلم تُطبع النتيجة.\r\n"
    "تأكد من أن خدمة الطباعة تعمل ثم حاول مرة أخرى.");
const QString kPrinterStopped = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن الطابعة متوقفة الآن.\r\n"
    "ستُطبع حين تعود الطابعة إلى العمل.");
const QString kStillPrinting = QStringLiteral(
    "ما زالت الطباعة السابقة جارية.\r\nانتظر قليلاً ثم حاول مرة أخرى.");
const QString kSaveFailed = QStringLiteral(
    "تعذر حفظ النتيجة في الملف المختار.\r\nاختر مكاناً آخر للحفظ ثم حاول مرة أخرى.");
// Followed by the file's path.
const QString kSaved = QStringLiteral("حُفظت النتيجة في الملف:\r\n");
const QString kSaveCaption = QStringLiteral("حفظ النتيجة كملف PDF");
const QString kPdfFileName = QStringLiteral("المعدل الفصلي.pdf");

QString chooseWithDialog(QWidget *owner, const QString &caption, const QString &suggested)
{
    return QFileDialog::getSaveFileName(owner, caption, suggested, QStringLiteral("PDF (*.pdf)"));
}

} // namespace

// Draws the page centred at the top, at about one and a half times its size
// on screen, never wider than the printable area.
bool printPage(QPagedPaintDevice &device, const QImage &page)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const int resolution = device.logicalDpiX();
    const QSizeF onScreen = page.deviceIndependentSize();
    const QRectF area = device.pageLayout().paintRectPixels(resolution);
    const qreal screenScale = resolution / 96.0 * 1.5;
    const qreal fitScale = area.width() / qMax<qreal>(1, onScreen.width());
    const qreal scale = qMin(screenScale, fitScale);
    const QSizeF size = onScreen * scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((area.width() - size.width()) / 2.0, 0), size), page);
    return painter.end();
}

QByteArray pdfDocument(const QImage &page, const QPageSize &size, const QString &title)
{
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("gpa-calculator"));
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    if (!printPage(writer, page))
        return {};
    return pdf;
}

QString pdfStartFolder()
{
    // The documents folder is named even where it does not exist, and a
    // dialog given a missing folder starts in the working directory.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QtPrintService::QtPrintService(MessageService &messages, ChooseFile chooseFile)
    : m_messages(messages),
      m_chooseFile(chooseFile ? std::move(chooseFile) : ChooseFile(chooseWithDialog)),
      m_context(std::make_unique<QObject>())
{
}

QtPrintService::~QtPrintService()
{
    m_context.reset();
    if (m_worker) {
        // Bounded by the time limit on each request.
        m_worker->wait();
        delete m_worker;
        QApplication::restoreOverrideCursor();
    }
}

void QtPrintService::print(const QImage &page, QWidget *owner)
{
    if (m_worker) {
        m_messages.inform(owner, kStillPrinting, kPrintTitle, MessageIcon::Information);
        return;
    }
    if (!printQueueHasTimeouts()) {
        report(printOnDefaultPrinter(page, kPrintTitle, kAnswerTimeoutMs), page, owner);
        return;
    }

    // The worker touches nothing but the page and its own outcome.
    auto outcome = std::make_shared<PrintOutcome>();
    m_worker = QThread::create([outcome, page] {
        *outcome = printOnDefaultPrinter(page, kPrintTitle, kAnswerTimeoutMs);
    });
    QPointer<QWidget> guardedOwner(owner);
    QObject::connect(m_worker, &QThread::finished, m_context.get(),
                     [this, outcome, page, guardedOwner] {
                         m_worker->wait();
                         delete m_worker;
                         m_worker = nullptr;
                         QApplication::restoreOverrideCursor();
                         report(*outcome, page, guardedOwner.data());
                     });
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_worker->start();
}

void QtPrintService::report(const PrintOutcome &outcome, const QImage &page, QWidget *owner)
{
    using Kind = PrintOutcome::Kind;
    switch (outcome.kind) {
    case Kind::Printed:
        return;
    case Kind::Waiting:
        m_messages.inform(owner, kPrinterStopped, kPrintTitle, MessageIcon::Information);
        return;
    case Kind::NoPrinter:
        offerPdf(page, owner);
        return;
    case Kind::NotAnswering:
        m_messages.inform(owner, kNotAnswering, kPrintTitle, MessageIcon::Error);
        return;
    case Kind::Refused:
        m_messages.inform(owner, kPrintRefused, kPrintTitle, MessageIcon::Error);
        return;
    case Kind::Failed:
        break;
    }
    QString text = kPrintFailed;
    if (!outcome.reason.isEmpty())
        text += QStringLiteral("\r\n") + kServerSaid + markLeftToRight(outcome.reason);
    m_messages.inform(owner, text, kPrintTitle, MessageIcon::Error);
}

void QtPrintService::offerPdf(const QImage &page, QWidget *owner)
{
    if (!m_messages.confirm(owner, kNoPrinter, kPrintTitle))
        return;
    const QString fileName =
        m_chooseFile(owner, kSaveCaption, QDir(pdfStartFolder()).filePath(kPdfFileName));
    if (fileName.isEmpty())
        return;
    // Written beside the chosen name and put in its place only when whole:
    // a full disk leaves no cut-off file behind. The document is made in
    // memory first because the PDF writer does not notice a short write
    // (a full disk takes part of a block without an error).
    const QByteArray pdf = pdfDocument(page, QPageSize(QPageSize::A4), kPrintTitle);
    QSaveFile file(fileName);
    const bool saved = !pdf.isEmpty() && file.open(QIODevice::WriteOnly)
                       && file.write(pdf) == pdf.size() && file.commit();
    if (!saved) {
        file.cancelWriting();
        m_messages.inform(owner, kSaveFailed, kPrintTitle, MessageIcon::Error);
        return;
    }
    m_messages.inform(owner, kSaved + markLeftToRight(QDir::toNativeSeparators(fileName)),
                      kPrintTitle, MessageIcon::Information);
}
} // namespace ui
