/*
 * Shows message boxes, prints a page image and opens web addresses through Qt. Both kinds of box
 * end in showRightToLeft(), which swaps the visible text for its displayText() form and runs the
 * box until the user closes it. Printing goes to the default printer or, when there is none and
 * the user agrees, to a PDF file; both ways draw with printPage() and report a failure through the
 * message service that the print service was given.
 */
#include "ui/qtplatform.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

namespace {

// Also the document name of the print job, not only a message title.
const QString kPrintTitle = QStringLiteral("طباعة النتيجة");
const QString kNoPrinter = QStringLiteral(
    "لا توجد طابعة مثبتة على هذا الجهاز.\r\nهل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟");
const QString kPrintFailed = QStringLiteral(
    "تعذرت طباعة النتيجة.\r\nتأكد من أن الطابعة متصلة وجاهزة ثم حاول مرة أخرى.");
const QString kSaveFailed = QStringLiteral(
    "تعذر حفظ النتيجة في الملف المختار.\r\nاختر مكاناً آخر للحفظ ثم حاول مرة أخرى.");
const QString kSaveCaption = QStringLiteral("حفظ النتيجة كملف PDF");

QMessageBox::Icon toQt(MessageIcon icon)
{
    // Without a default label, a value outside the enum also ends at NoIcon.
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::NoIcon:
        break;
    }
    return QMessageBox::NoIcon;
}

// QMessageBox lays out each line by its first strong letter. The box keeps
// the message's own text (text() is what the program said); what the user
// reads is a twin label with the display form in the same place.
void showRightToLeft(QMessageBox &box, const QString &text)
{
    box.setLayoutDirection(Qt::RightToLeft);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    // This is the name Qt itself gives the box's text label. If the label or the grid is not
    // found, the box still opens, with its own label showing the plain text.
    auto *original = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (original && grid) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(original), &row, &column, &rowSpan, &columnSpan);
        // The box owns the twin, so both go away together when the caller's box leaves scope.
        auto *shown = new QLabel(displayText(text), &box);
        shown->setObjectName(QStringLiteral("gpa_msgbox_display"));
        shown->setTextFormat(Qt::PlainText);
        shown->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop);
        shown->setTextInteractionFlags(original->textInteractionFlags());
        shown->setContentsMargins(original->contentsMargins());
        original->hide();
        grid->addWidget(shown, row, column, rowSpan, columnSpan);
    }
    box.exec();
}

} // namespace

// For example, "A\r\nB\r\n" splits into "A", "B" and an empty part; the last is dropped and the
// result is two marked lines joined by one "\n". An empty text keeps its single line and becomes
// just the mark.
QString displayText(const QString &text)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(QLatin1Char('\n'));
    // A closing line break leaves no empty last line on screen.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines)
        line.prepend(QChar(0x200F));
    return lines.join(QLatin1Char('\n'));
}

void QtMessageService::inform(QWidget *parent, const QString &text, const QString &title,
                              MessageIcon icon)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(toQt(icon));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // The button exists only once setStandardButtons() has created it, so its caption is set after
    // that.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    showRightToLeft(box, text);
}

bool QtMessageService::confirm(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter alone does not open a file dialog.
    box.setDefaultButton(QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("نعم"));
    box.button(QMessageBox::No)->setText(QStringLiteral("لا"));
    showRightToLeft(box, text);
    // showRightToLeft() returns nothing, so the answer is read from the box afterwards. Anything
    // but a press of Yes counts as no.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

// Draws the page centred at the top, at about one and a half times its size
// on screen, never wider than the printable area.
bool printPage(QPrinter &printer, const QImage &page)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QSizeF onScreen = page.deviceIndependentSize();
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    // Printer pixels for each screen pixel: at 600 dpi, 600 / 96 * 1.5 = 9.375. An image 400 wide
    // becomes 3750; on an area 4800 wide the fit scale is 12, so 9.375 stands and the left margin
    // is 525. An image 640 wide has a fit scale of 7.5, which wins and fills the width.
    const qreal screenScale = printer.resolution() / 96.0 * 1.5;
    // The lower bound of 1 keeps an empty image from dividing by zero.
    const qreal fitScale = area.width() / qMax<qreal>(1, onScreen.width());
    const qreal scale = qMin(screenScale, fitScale);
    const QSizeF size = onScreen * scale;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The painter's origin is already the corner of the printable area, so the area's own offset
    // is not added.
    painter.drawImage(QRectF(QPointF((area.width() - size.width()) / 2.0, 0), size), page);
    // end() comes first because it finishes the job; the state read after it includes errors
    // raised while finishing.
    return painter.end() && printer.printerState() != QPrinter::Error;
}

void QtPrintService::print(const QImage &page, QWidget *owner)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    // A printer that is present but fails leads to the error message only; the PDF offer is for
    // having no default printer.
    if (!target.isNull()) {
        QPrinter printer(target, QPrinter::HighResolution);
        printer.setDocName(kPrintTitle);
        if (!printPage(printer, page))
            m_messages.inform(owner, kPrintFailed, kPrintTitle, MessageIcon::Error);
        return;
    }

    if (!m_messages.confirm(owner, kNoPrinter, kPrintTitle))
        return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString fileName = QFileDialog::getSaveFileName(
        owner, kSaveCaption, QDir(folder).filePath(QStringLiteral("المعدل الفصلي.pdf")),
        QStringLiteral("PDF (*.pdf)"));
    // An empty name means the user cancelled the dialog, which needs no message.
    if (fileName.isEmpty())
        return;
    // The output file is opened when printPage() begins painting, so a place that cannot be
    // written to comes back as false from there.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    printer.setDocName(kPrintTitle);
    if (!printPage(printer, page))
        m_messages.inform(owner, kSaveFailed, kPrintTitle, MessageIcon::Error);
}

void QtUrlOpener::openUrl(QWidget *owner, const QUrl &url)
{
    Q_UNUSED(owner);
    // The desktop reports nothing useful when it cannot open the page, and
    // the window shows nothing either way.
    QDesktopServices::openUrl(url);
}

} // namespace ui
