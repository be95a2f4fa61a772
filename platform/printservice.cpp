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
#include <QProcess>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <mutex>
#include <thread>

namespace platform {

namespace {

using ui::texts::kPrintTitle;
const QString kSaveInstead = QStringLiteral("هل تريد حفظ النتيجة في ملف PDF بدلاً من طباعتها؟");
const QString kNoPrinter = QStringLiteral("لا توجد طابعة مثبتة على هذا الجهاز.\r\n") + kSaveInstead;
// Followed by the printers there are, then how to choose one.
const QString kNoDefault = QStringLiteral(
    "لم تُختر طابعة افتراضية على هذا الجهاز، والطابعات المثبتة هي:\r\n%1");
const QString kDefaultGone = QStringLiteral(
    "الطابعة الافتراضية في إعداداتك %1 لم تعد موجودة.\r\nالطابعات المثبتة هي:\r\n%2");
const QString kHowToChoose =
    QStringLiteral(
        "لاختيار طابعة افتراضية افتح إعدادات الطابعات في النظام، أو اكتب في الطرفية الأمر ")
    + ui::markLeftToRight(QStringLiteral("lpoptions -d"))
    + QStringLiteral(" متبوعاً باسم الطابعة.\r\n");
const QString kServerNotFound = QStringLiteral(
    "تعذر العثور على خادم الطباعة %1 في الشبكة، فلم تُطبع النتيجة.\r\n"
    "تأكد من اسم خادم الطباعة في إعدادات النظام ومن الاتصال بالشبكة ثم حاول مرة أخرى.");
const QString kNeedsLogin = QStringLiteral(
    "خادم الطباعة يطلب تسجيل الدخول باسم مستخدم وكلمة مرور للطباعة على هذه الطابعة،\r\n"
    "والبرنامج لا يستطيع تقديمهما، فلم تُطبع النتيجة.\r\n"
    "اطلب من مسؤول الطابعة أن يسمح لك بالطباعة ثم حاول مرة أخرى.");
const QString kNeedsEncryption = QStringLiteral(
    "خادم الطباعة لا يقبل إلا اتصالاً مشفراً، وتعذر إنشاء هذا الاتصال، فلم تُطبع النتيجة.\r\n"
    "اطلب من مسؤول الطابعة ضبط خادم الطباعة ثم حاول مرة أخرى.");
const QString kJobStopped = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن الطابعة أوقفت مهمة الطباعة فلم تُطبع.");
const QString kJobAborted = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن خادم الطباعة تخلى عن مهمة الطباعة بعد فشلها فلم تُطبع.");
const QString kJobHeld = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن خادم الطباعة يحتجز مهمة الطباعة فلن تُطبع حتى تُطلق.");
const QString kPrintFailed = QStringLiteral(
    "تعذرت طباعة النتيجة.\r\nتأكد من أن الطابعة متصلة وجاهزة ثم حاول مرة أخرى.");
// Followed by the print server's own words.
const QString kServerSaid = QStringLiteral("رد خادم الطباعة: ");
const QString kPrintRefused = QStringLiteral(
    "الطابعة لا تقبل مهام طباعة الآن، فلم تُطبع النتيجة.\r\n"
    "فعّل قبول المهام في الطابعة ثم حاول مرة أخرى.");
const QString kNotAnswering = QStringLiteral("خادم الطباعة لا يستجيب، فلم تُطبع النتيجة.\r\n"
                                             "تأكد من أن خدمة الطباعة تعمل ثم حاول مرة أخرى.");
const QString kPrinterStopped = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن الطابعة متوقفة الآن.\r\n"
    "ستُطبع حين تعود الطابعة إلى العمل.");
// Followed by the server's name.
const QString kNotAnsweringNamed = QStringLiteral(
    "خادم الطباعة %1 لا يستجيب، فلم تُطبع النتيجة.\r\n"
    "تأكد من أن خادم الطباعة يعمل ومن الاتصال بالشبكة ثم حاول مرة أخرى.");
const QString kUnreachable = QStringLiteral(
    "تعذر الوصول إلى خادم الطباعة %1، فلم تُطبع النتيجة.\r\n"
    "تأكد من أن خادم الطباعة يعمل ومن الاتصال بالشبكة.\r\n");
const QString kMayStillPrint = QStringLiteral(
    "وصلت النتيجة كاملة إلى خادم الطباعة، لكنه لم يُجب بعد، فقد تُطبع حين يُجيب.\r\n"
    "انظر في الطابعة قبل أن تطبع مرة أخرى، كي لا تُطبع النتيجة مرتين.");
const QString kRedirected = QStringLiteral(
    "أحال خادم الطباعة طلب الطباعة إلى عنوان آخر، فلم تُطبع النتيجة.\r\n"
    "اطلب من مسؤول الطابعة ضبط عنوان خادم الطباعة ثم حاول مرة أخرى.");
const QString kBadAnswer = QStringLiteral(
    "انقطع الاتصال بخادم الطباعة أو وصل منه رد لا يُفهم، فلم تُطبع النتيجة.\r\n"
    "تأكد من عنوان خادم الطباعة في إعدادات النظام ثم حاول مرة أخرى.");
const QString kJobCanceled = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة، لكن مهمة الطباعة أُلغيت فلم تُطبع.");
// Followed by the printer's name.
const QString kPrinterGone = QStringLiteral(
    "أُرسلت النتيجة إلى الطابعة %1، لكن الطابعة أُزيلت من خادم الطباعة ومعها مهمة الطباعة، فلم تُطبع.");
const QString kStillPrinting = QStringLiteral(
    "ما زالت الطباعة السابقة جارية.\r\nانتظر قليلاً ثم حاول مرة أخرى.");
const QString kSaveFailed = QStringLiteral(
    "تعذر حفظ النتيجة في الملف المختار.\r\nاختر مكاناً آخر للحفظ ثم حاول مرة أخرى.");
// Followed by the file's path.
const QString kSaved = QStringLiteral("حُفظت النتيجة في الملف:\r\n");
// Followed by the file's path.
const QString kReplace = QStringLiteral("يوجد ملف بالاسم:\r\n%1\r\nهل تريد أن تستبدل به النتيجة؟");
const QString kSaveCaption = QStringLiteral("حفظ النتيجة كملف PDF");
const QString kPdfFileName = QStringLiteral("المعدل الفصلي.pdf");

} // namespace

QString printerLines(const QStringList &printers)
{
    QString lines;
    for (const QString &printer : printers)
        lines += QStringLiteral("• ") + ui::markLeftToRight(printer) + QStringLiteral("\r\n");
    return lines;
}

namespace {

// The print server's own words after the program's, when it sent any.
QString withReason(const QString &text, const QString &reason)
{
    if (reason.isEmpty())
        return text;
    return text + QStringLiteral("\r\n") + kServerSaid + ui::markLeftToRight(reason);
}

// Qt's file dialog writes what it remembers (history, last folder, view,
// header) as settings when it is destroyed, whatever its options and
// whatever the default settings format: to ~/.config/QtProject.conf, or to
// the registry on Windows. The program keeps no settings: its one save
// dialog is made on the first save and destroyed only as the application
// ends, so that what it remembers lives in memory until then. On Windows it
// is never destroyed (the registry cannot be sent elsewhere; the process's
// end takes it); elsewhere, where settings are files, their folder is made
// one that cannot exist before it goes, so that it writes nothing either and
// leaves nothing for a leak checker.
QFileDialog *keptDialog = nullptr;

void dropKeptDialog()
{
#ifndef Q_OS_WIN
    const QString nowhere = QProcess::nullDevice() + QStringLiteral("/settings");
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
    delete keptDialog;
#endif
}

QString chooseWithDialog(QWidget *owner, const QString &caption, const QString &suggested)
{
    QFileDialog *&kept = keptDialog;
    if (!kept) {
        qAddPostRoutine(dropKeptDialog);
        kept = new QFileDialog(nullptr, caption, QString(), QStringLiteral("PDF (*.pdf)"));
        kept->setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without ".pdf" gets it before the dialog asks
        // whether to replace a file of that name.
        kept->setDefaultSuffix(QStringLiteral("pdf"));
        QObject::connect(kept, &QObject::destroyed, QCoreApplication::instance(),
                         [] { keptDialog = nullptr; });
    }
    QFileDialog *dialog = kept;
    dialog->setWindowTitle(caption);
    dialog->setDirectory(QFileInfo(suggested).absolutePath());
    dialog->selectFile(suggested);
    // Over the window it belongs to while it is open, and no child of that
    // window afterwards: a window's children go with it.
    const Qt::WindowFlags flags = dialog->windowFlags();
    dialog->setParent(owner ? owner->window() : nullptr, flags);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!kept)
        return {};
    kept->setParent(nullptr, flags);
    return accepted ? kept->selectedFiles().value(0) : QString();
}

} // namespace

// The device's pixels are measured against its printable area rather than
// taken from the resolution it says it has: a printer driver may say one
// that its pixels do not have (under Wine the table came out a quarter of
// its size, in the corner), and its pixels need not be square.
bool drawPage(QPaintDevice &device, const QSizeF &area, const QImage &page)
{
    if (area.isEmpty() || device.width() <= 0 || device.height() <= 0)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal perPointX = device.width() / area.width();
    const qreal perPointY = device.height() / area.height();
    // Pixels on screen are 96 an inch, points 72.
    const QSizeF onScreen = page.deviceIndependentSize() * (72.0 / 96.0);
    const qreal scale = std::min({qreal(1.5), area.width() / qMax<qreal>(1, onScreen.width()),
                                  area.height() / qMax<qreal>(1, onScreen.height())});
    const QSizeF size(onScreen.width() * scale * perPointX, onScreen.height() * scale * perPointY);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF((device.width() - size.width()) / 2.0, 0), size), page);
    return painter.end();
}

bool printPage(QPagedPaintDevice &device, const QImage &page)
{
    return drawPage(device, device.pageLayout().paintRect(QPageLayout::Point).size(), page);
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

namespace {

// A folder that is there and is the user's own: the dialog starts in the
// working directory when given one that is not there, and a folder of
// someone else's is no place for the user's file.
bool isOwnFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir())
        return false;
#ifdef Q_OS_UNIX
    return folder.ownerId() == ::getuid();
#else
    return true;
#endif
}

} // namespace

QString pdfStartFolder()
{
    // The documents folder is named even where it does not exist, and HOME
    // may name a folder that is gone, or a file.
    QStringList candidates = {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                              QDir::homePath()};
#ifdef Q_OS_UNIX
    // The home that the system's user database gives.
    if (const passwd *user = ::getpwuid(::getuid()))
        candidates << QFile::decodeName(user->pw_dir);
#endif
    for (const QString &folder : std::as_const(candidates)) {
        if (isOwnFolder(folder))
            return QDir(folder).absolutePath();
    }
    return ownTemporaryFolder();
}

QString ownTemporaryFolder()
{
    // The temporary folder is everyone's: the program's folder in it is
    // the user's alone, and where another user already has one of its
    // name, the user's is one named afresh.
    QString user = QString::fromLocal8Bit(qgetenv("USER"));
#ifdef Q_OS_UNIX
    if (const passwd *entry = ::getpwuid(::getuid()); user.isEmpty() && entry)
        user = QFile::decodeName(entry->pw_name);
#endif
    const QString made = QDir::temp().filePath(QStringLiteral("gpa-calculator-%1").arg(user));
    constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner
        | QFile::ExeOwner;
    if (isOwnFolder(made) || (QDir().mkdir(made, kOwnerOnly) && isOwnFolder(made))) {
        // Made by an earlier version of the program, open to all.
        QFile::setPermissions(made, kOwnerOnly);
        return made;
    }
    QTemporaryDir fresh(made + QStringLiteral("-XXXXXX"));
    fresh.setAutoRemove(false);
    if (fresh.isValid() && isOwnFolder(fresh.path()))
        return fresh.path();
    return QDir::tempPath();
}

QString shownPath(const QString &path)
{
    constexpr qsizetype kWhole = 72;
    const QChar separator = QDir::separator();
    const QChar ellipsis(0x2026);
    QStringList parts = QDir::toNativeSeparators(path).split(separator);
    const auto length = [](const QStringList &names) {
        qsizetype characters = names.size() - 1;
        for (const QString &name : names)
            characters += name.size();
        return characters;
    };
    // A long path keeps its start (the root and the first folder) and its
    // end (the file and the folders nearest it); the folders between give
    // way to "…".
    if (length(parts) > kWhole && parts.size() > 4) {
        const QStringList head = parts.mid(0, 2);
        QStringList middle = parts.mid(2, parts.size() - 4);
        const QStringList tail = parts.mid(parts.size() - 2);
        while (!middle.isEmpty() && length(head + QStringList(ellipsis) + middle + tail) > kWhole)
            middle.removeFirst();
        parts = head + QStringList(ellipsis) + middle + tail;
    }
    // A name too long for a line keeps its start and its end.
    QString &name = parts.last();
    if (name.size() > kWhole / 2)
        name = name.left(kWhole / 4) + ellipsis + name.right(kWhole / 4);
    // The path reads left to right, its separators in place; each name in
    // it reads in its own direction, apart from the names around it, and
    // the file's extension stands apart from its name ("2027.pdf" would
    // take the Arabic name's side).
    const auto isolated = [](const QString &text) { return QChar(0x2068) + text + QChar(0x2069); };
    QStringList shown;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
        if (i + 1 == parts.size() && dot > 0)
            shown << isolated(part.left(dot)) + isolated(part.mid(dot));
        else
            shown << (part.isEmpty() ? part : isolated(part));
    }
    return ui::markLeftToRight(shown.join(separator));
}

// One print, shared by the window and the worker that asks the print
// server. The worker posts what it learns to the receiver for as long as
// the window waits for it; the window stops waiting by clearing the
// receiver, and the worker then ends alone.
struct PrintRun
{
    std::mutex mutex;
    QObject *receiver = nullptr;
    // The worker stops when the window stops waiting.
    PrintControl control;
    // The window's side, touched on the GUI thread only.
    QImage page;
    QPointer<QWidget> owner;
    bool sent = false;

    void post(const std::shared_ptr<PrintRun> &self, QtPrintService *service,
              const PrintOutcome &outcome, bool finished);
    void abandon()
    {
        control.stopped = true;
        std::lock_guard<std::mutex> lock(mutex);
        receiver = nullptr;
    }
};

QtPrintService::QtPrintService(ui::MessageService &messages, ChooseFile chooseFile)
    : m_messages(messages)
    , m_chooseFile(chooseFile ? std::move(chooseFile) : ChooseFile(chooseWithDialog))
    , m_context(std::make_unique<QObject>())
{
}

// A print still under way is left to end alone: leaving the program never
// waits for a print server.
QtPrintService::~QtPrintService()
{
    if (m_run)
        m_run->abandon();
    m_context.reset();
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
}

void QtPrintService::print(const QImage &page, QWidget *owner)
{
    if (m_run) {
        m_messages.inform(owner, kStillPrinting, kPrintTitle, ui::MessageIcon::Information);
        return;
    }
    auto run = std::make_shared<PrintRun>();
    run->receiver = m_context.get();
    run->page = page;
    run->owner = owner;
    m_run = run;
    // The worker touches nothing but its own copies and the run's post.
    std::thread([run, service = this, page = QImage(page), title = QString(kPrintTitle),
                 followMs = m_followMs] {
        const PrintOutcome sent = printOnDefaultPrinter(
            page, title, QDeadlineTimer(kRequestDeadlineMs), &run->control);
        if (sent.kind != PrintOutcome::Kind::Printed || run->control.stopped) {
            run->post(run, service, sent, true);
            return;
        }
        run->post(run, service, sent, false);
        run->post(run, service, followJob(sent, QDeadlineTimer(followMs), &run->control), true);
    }).detach();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    m_busyCursor = true;
    // The worker keeps its deadline itself, and a job it has to cancel
    // then a short time more; this one holds whatever it meets.
    watch(run, kRequestDeadlineMs + kBackstopMs, true);
}

void PrintRun::post(const std::shared_ptr<PrintRun> &self, QtPrintService *service,
                    const PrintOutcome &outcome, bool finished)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!receiver)
        return;
    QMetaObject::invokeMethod(
        receiver,
        [self, service, outcome, finished] {
            if (self->receiver)
                service->deliver(self, outcome, finished);
        },
        Qt::QueuedConnection);
}

void QtPrintService::watch(const std::shared_ptr<PrintRun> &run, int ms, bool reportSilence)
{
    const std::weak_ptr<PrintRun> watched = run;
    QTimer::singleShot(ms, m_context.get(), [this, watched, reportSilence] {
        const std::shared_ptr<PrintRun> run = watched.lock();
        if (!run || run != m_run || run->sent != !reportSilence)
            return;
        const QImage page = run->page;
        const QPointer<QWidget> owner = run->owner;
        // What the worker learnt so far, read before it is told to stop.
        const bool documentSent = run->control.documentSent;
        finish(run);
        if (reportSilence)
            report({documentSent ? PrintOutcome::Kind::MayStillPrint
                                 : PrintOutcome::Kind::NotAnswering,
                    {}},
                   page, owner.data());
    });
}

void QtPrintService::finish(const std::shared_ptr<PrintRun> &run)
{
    run->abandon();
    if (run == m_run)
        m_run.reset();
    if (m_busyCursor) {
        m_busyCursor = false;
        QApplication::restoreOverrideCursor();
    }
}

void QtPrintService::deliver(const std::shared_ptr<PrintRun> &run, const PrintOutcome &outcome,
                             bool finished)
{
    if (run != m_run)
        return;
    const QImage page = run->page;
    const QPointer<QWidget> owner = run->owner;
    if (finished) {
        finish(run);
    } else if (!run->sent) {
        // Taken: the window is the user's again while the job is followed.
        run->sent = true;
        if (m_busyCursor) {
            m_busyCursor = false;
            QApplication::restoreOverrideCursor();
        }
        watch(run, m_followMs + kBackstopMs, false);
    }
    report(outcome, page, owner.data());
}

void QtPrintService::report(const PrintOutcome &outcome, const QImage &page, QWidget *owner)
{
    using Kind = PrintOutcome::Kind;
    QString text;
    switch (outcome.kind) {
    case Kind::Printed:
        return;
    case Kind::Waiting:
        m_messages.inform(owner, withReason(kPrinterStopped, outcome.reason), kPrintTitle,
                          ui::MessageIcon::Information);
        return;
    case Kind::NoPrinter:
        offerPdf(kNoPrinter, page, owner);
        return;
    case Kind::Unreachable:
        offerPdf(kUnreachable.arg(ui::markLeftToRight(outcome.server)) + kSaveInstead, page, owner);
        return;
    case Kind::NoDefault:
        offerPdf(kNoDefault.arg(printerLines(outcome.printers)) + kHowToChoose + kSaveInstead, page,
                 owner);
        return;
    case Kind::DefaultGone:
        offerPdf(
            kDefaultGone.arg(ui::markLeftToRight(outcome.printer), printerLines(outcome.printers))
                + kHowToChoose + kSaveInstead,
            page, owner);
        return;
    case Kind::ServerNotFound:
        m_messages.inform(owner, kServerNotFound.arg(ui::markLeftToRight(outcome.reason)),
                          kPrintTitle, ui::MessageIcon::Error);
        return;
    case Kind::NotAnswering:
        m_messages.inform(owner,
                          outcome.server.isEmpty()
                              ? kNotAnswering
                              : kNotAnsweringNamed.arg(ui::markLeftToRight(outcome.server)),
                          kPrintTitle, ui::MessageIcon::Error);
        return;
    case Kind::MayStillPrint:
        m_messages.inform(owner, kMayStillPrint, kPrintTitle, ui::MessageIcon::Information);
        return;
    case Kind::Redirected:
        text = kRedirected;
        break;
    case Kind::BadAnswer:
        text = kBadAnswer;
        break;
    case Kind::Refused:
        m_messages.inform(owner, kPrintRefused, kPrintTitle, ui::MessageIcon::Error);
        return;
    case Kind::NeedsLogin:
        text = kNeedsLogin;
        break;
    case Kind::NeedsEncryption:
        text = kNeedsEncryption;
        break;
    case Kind::JobStopped:
        text = kJobStopped;
        break;
    case Kind::JobAborted:
        text = kJobAborted;
        break;
    case Kind::JobHeld:
        text = kJobHeld;
        break;
    case Kind::JobCanceled:
        text = kJobCanceled;
        break;
    case Kind::PrinterGone:
        text = kPrinterGone.arg(ui::markLeftToRight(outcome.printer));
        break;
    case Kind::Failed:
        text = kPrintFailed;
        break;
    }
    m_messages.inform(owner, withReason(text, outcome.reason), kPrintTitle, ui::MessageIcon::Error);
}

void QtPrintService::offerPdf(const QString &question, const QImage &page, QWidget *owner)
{
    if (!m_messages.confirm(owner, question, kPrintTitle))
        return;
    QString fileName = m_chooseFile(owner, kSaveCaption,
                                    QDir(pdfStartFolder()).filePath(kPdfFileName));
    if (fileName.isEmpty())
        return;
    // A name chosen without ".pdf" (a dialog of the desktop's own may add
    // none) gets it: without it, the file is hidden from the dialog's own
    // list of PDF files and opened by no reader.
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        fileName += QStringLiteral(".pdf");
        if (QFileInfo::exists(fileName)
            && !m_messages.confirm(owner, kReplace.arg(shownPath(fileName)), kPrintTitle))
            return;
    }
    // Written beside the chosen name and put in its place only when whole:
    // a full disk leaves no cut-off file behind. The document is made in
    // memory first because the PDF writer does not notice a short write
    // (a full disk takes part of a block without an error).
    const QByteArray pdf = pdfDocument(page, QPageSize(QPageSize::A4), kPrintTitle);
    QSaveFile file(fileName);
    // In a folder that is not the user's own (the temporary folder, one
    // shared with others), only the user may read the result.
    const bool shared = !isOwnFolder(QFileInfo(fileName).absolutePath());
    const bool saved = !pdf.isEmpty() && file.open(QIODevice::WriteOnly)
        && (!shared || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        && file.write(pdf) == pdf.size() && file.commit();
    if (!saved) {
        file.cancelWriting();
        m_messages.inform(owner, kSaveFailed, kPrintTitle, ui::MessageIcon::Error);
        return;
    }
    m_messages.inform(owner, kSaved + shownPath(fileName), kPrintTitle,
                      ui::MessageIcon::Information);
}
} // namespace platform
