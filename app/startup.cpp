#include "app/startup.h"

#include "platform/dialogfit.h"
#include "platform/filedialogdetails.h"
#include "ui/accessibility.h"
#include "ui/design.h"
#include "ui/latintext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QProxyStyle>
#include <QSettings>
#include <QStyleOptionViewItem>
#include <QTranslator>

#include <csignal>

namespace app {

namespace {

// The platform's style with three changes. Dialog buttons carry no icons: in
// a right-to-left box an icon pushes the caption against the button's edge.
// A text that starts with a Latin letter or a digit (a symbol such as "A+",
// a path such as "/home", an address, a date or size in the file dialog's
// list) keeps its own order where the style draws it into a right-to-left
// window: labels, list items, the closed choosers of Qt's dialogs.
// No shortcut letter is underlined (see styleHint).
class ProgramStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole) const override
    {
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled,
                                  ui::leftToRightForDisplay(text), textRole);
    }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == CE_ItemViewItem) {
            if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option)) {
                QStyleOptionViewItem shown(*item);
                shown.text = ui::leftToRightForDisplay(item->text);
                QProxyStyle::drawControl(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 0;
        // A message's text can be selected with the mouse and copied: an
        // address that the browser could not open, a path, the print
        // server's words.
        if (hint == SH_MessageBox_TextInteractionFlags)
            return Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse;
        // An underlined shortcut letter is drawn apart from its word, and
        // an Arabic letter drawn apart loses its joining (the "&" of Qt's
        // own Arabic texts: قصّ، انسخ، احفظ). The letters stay joined; Alt
        // and the letter still work.
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The shipped faces Qt could not load (a damaged or unreadable file).
QStringList &failedFontFiles()
{
    static QStringList files;
    return files;
}

} // namespace

// Each face is handed over as its bytes, read through QFile: given a path,
// Qt's FreeType engine on Windows opens it by its name in the ANSI code
// page, and a folder named with letters outside that page (an Arabic
// account name under code page 1252) would fail every face.
QStringList addFontFiles(const QString &folder)
{
    const QDir dir(folder);
    const QStringList faces = dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                            QDir::Files, QDir::Name);
    QStringList failed;
    for (const QString &face : faces) {
        QFile file(dir.filePath(face));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty() || QFontDatabase::addApplicationFontFromData(bytes) < 0)
            failed.append(face);
    }
    return failed;
}

namespace {

// A Windows PC has none of the program's faces, so the installer puts them
// in fonts/ beside the program. On Linux the folder is not there and the
// system's fonts serve.
void addBundledFonts()
{
    failedFontFiles() = addFontFiles(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/fonts"));
}

// The program keeps no settings, and neither may any part of Qt (the file
// dialog keeps its history in QSettings(UserScope, "QtProject"), whose
// format is the native one). The default format becomes one that reads
// nothing and writes nothing, and where the native format is a file (Unix)
// its files lie in a "folder" that no one can make (below the null
// device), so that not even an empty file or folder is left behind. (On
// Windows the native format is the registry: the print service's save
// dialog keeps its history in memory instead.)
bool readNoSettings(QIODevice &, QSettings::SettingsMap &)
{
    return true;
}

bool writeNoSettings(QIODevice &, const QSettings::SettingsMap &)
{
    return false;
}

void keepNoSettings()
{
    const QSettings::Format none = QSettings::registerFormat(QStringLiteral("none"), readNoSettings,
                                                             writeNoSettings);
    QSettings::setDefaultFormat(none);
    const QString nowhere = QProcess::nullDevice() + QStringLiteral("/settings");
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
        QSettings::setPath(none, scope, nowhere);
#ifndef Q_OS_WIN
        QSettings::setPath(QSettings::NativeFormat, scope, nowhere);
#endif
    }
}

} // namespace

QStyle *makeProgramStyle(QStyle *base)
{
    return new ProgramStyle(base);
}

bool prepareApplication(QApplication &application)
{
#ifdef Q_OS_UNIX
    // A write past a file size limit (ulimit -f) kills the process, and
    // everything typed with it, unless SIGXFSZ is ignored: ignored, the
    // write fails (EFBIG) and saving the PDF says it could not save.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    keepNoSettings();
    addBundledFonts();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic));
#ifdef Q_OS_WIN
    // Fusion, as on Linux: the style the layout tests measure the windows in.
    QApplication::setStyle(new ProgramStyle(QStringLiteral("Fusion")));
#else
    QApplication::setStyle(new ProgramStyle);
#endif
    // Menus and message boxes are windows of their own and take the
    // application's face, not the window's. After the style: setting a
    // style gives menus, message boxes and lists the desktop's own fonts
    // again (Windows has one for each), and setting the application's font
    // drops them.
    QApplication::setFont(ui::arabicFont(9));
    platform::installArabicFileDetails(application);
    platform::keepDialogsInsideScreen(application);
    // After the application's own: the last factory installed is asked first.
    ui::accessibility::installInterfaces();

    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ar"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

QString missingFacesReport(const std::function<bool(const QString &family)> &installed,
                           bool textDrawable)
{
    QStringList missing;
    QStringList packages;
    for (const ui::ProgramFace &face : ui::programFaces()) {
        if (installed(face.family))
            continue;
        missing.append(QStringLiteral("gpa-calculator: missing font \"%1\" (Debian package %2)\n")
                           .arg(face.family, face.debianPackage));
        if (!packages.contains(face.debianPackage))
            packages.append(face.debianPackage);
    }
    if (missing.isEmpty())
        return {};
    // Arabic for the user, then the details for whoever installs the fonts.
    const QString headline = textDrawable
        ? QStringLiteral("تنبيه: بعض خطوط البرنامج غير مثبتة، فتظهر النوافذ بخط آخر.\n"
                         "gpa-calculator: the program's fonts are not all installed; the "
                         "windows use another font and may not look as designed.\n")
        : QStringLiteral(
            "تنبيه: لا يوجد خط يعرض نصوص البرنامج، فستظهر كل الحروف والأرقام مربعات فارغة.\n"
            "gpa-calculator: no installed font can draw the program's text; every "
            "letter and digit will show as an empty box.\n");
    return headline + missing.join(QString())
        + QStringLiteral("gpa-calculator: install with: apt install %1\n")
              .arg(packages.join(QLatin1Char(' ')));
}

QString missingFacesReport()
{
    // The family list as the font database holds it: hasFamily() would run
    // fontconfig's alias rules for each face, a cost start-up can do without.
    const QStringList families = QFontDatabase::families();
    const auto installed = [&families](const QString &family) {
        return families.contains(family, Qt::CaseInsensitive);
    };
    // Asked only when a face is missing: the program's text needs Arabic
    // letters and Latin digits and symbols.
    const auto drawable = [] {
        return !QFontDatabase::families(QFontDatabase::Arabic).isEmpty()
            && !QFontDatabase::families(QFontDatabase::Latin).isEmpty();
    };
    for (const ui::ProgramFace &face : ui::programFaces()) {
        if (!installed(face.family))
            return missingFacesReport(installed, drawable());
    }
    return {};
}

QString missingFacesMessage(const QStringList &failedFiles,
                            const std::function<bool(const QString &family)> &installed)
{
    QStringList missing;
    for (const ui::ProgramFace &face : ui::programFaces()) {
        if (!installed(face.family))
            missing.append(ui::isolateLeftToRight(face.family));
    }
    if (failedFiles.isEmpty() && missing.isEmpty())
        return {};
    QString text = QStringLiteral("تعذر تحميل بعض خطوط البرنامج، فقد تظهر النصوص بخط آخر "
                                  "أو مربعات فارغة.\r\nأعد تثبيت البرنامج لإصلاح ذلك.");
    if (!failedFiles.isEmpty()) {
        QStringList files;
        for (const QString &file : failedFiles)
            files.append(ui::isolateLeftToRight(file));
        text += QStringLiteral("\r\nملفات خطوط تالفة: ") + files.join(QStringLiteral("، "));
    }
    if (!missing.isEmpty())
        text += QStringLiteral("\r\nخطوط غير موجودة: ") + missing.join(QStringLiteral("، "));
    return text;
}

QString missingFacesMessage()
{
    return missingFacesMessage(
        failedFontFiles(), [](const QString &family) { return QFontDatabase::hasFamily(family); });
}

} // namespace app
