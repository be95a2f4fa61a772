#include "app/startup.h"

#include "ui/controls.h"
#include "ui/design.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QStyleOptionViewItem>
#include <QTranslator>

namespace app {

namespace {

// The platform's style with two changes. Dialog buttons carry no icons: in
// a right-to-left box an icon pushes the caption against the button's edge.
// A text that starts with a Latin letter or a digit (a symbol such as "A+",
// a path such as "/home", an address, a date or size in the file dialog's
// list) keeps its own order where the style draws it into a right-to-left
// window: labels, list items, the closed choosers of Qt's dialogs.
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
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Qt's file dialog writes its dates and sizes in the system's locale (on a
// desktop set to English, "22 Dec 2026 09:39:49" inside the right-to-left
// list); these read them in the program's Arabic locale instead.
class ArabicFileDetails : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kSizeColumn:
            if (files->isDir(source))
                break;
            return QLocale().formattedDataSize(files->size(source));
        case kDateColumn:
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    // QFileSystemModel's columns: name, size, type, date modified.
    static constexpr int kSizeColumn = 1;
    static constexpr int kDateColumn = 3;
};

// Gives every file dialog of Qt's own (not the desktop's) the Arabic
// details, once, before it is first shown.
class FileDialogDetails : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish) {
            auto *dialog = qobject_cast<QFileDialog *>(watched);
            if (dialog && !dialog->proxyModel()
                && dialog->findChild<QFileSystemModel *>(QString(), Qt::FindDirectChildrenOnly))
                dialog->setProxyModel(new ArabicFileDetails(dialog));
        }
        return false;
    }
};

// A Windows PC has none of the program's faces, so the installer puts them
// in fonts/ beside the program. On Linux the folder is not there and the
// system's fonts serve.
// The shipped faces Qt could not load (a damaged or unreadable file).
QStringList &failedFontFiles()
{
    static QStringList files;
    return files;
}

void addBundledFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    const QStringList faces = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                               QDir::Files, QDir::Name);
    for (const QString &face : faces) {
        if (QFontDatabase::addApplicationFont(folder.filePath(face)) < 0)
            failedFontFiles().append(face);
    }
}

// A file or face name reads left to right inside an Arabic line.
QString leftToRight(const QString &text)
{
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace

QStyle *makeProgramStyle(QStyle *base)
{
    return new ProgramStyle(base);
}

bool prepareApplication(QApplication &application)
{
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
    application.installEventFilter(new FileDialogDetails(&application));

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
        : QStringLiteral("تنبيه: لا يوجد خط يعرض نصوص البرنامج، فستظهر كل الحروف والأرقام مربعات فارغة.\n"
                         "gpa-calculator: no installed font can draw the program's text; every "
                         "letter and digit will show as an empty box.\n");
    return headline + missing.join(QString())
           + QStringLiteral("gpa-calculator: install with: apt install %1\n")
                 .arg(packages.join(QLatin1Char(' ')));
}

QString missingFacesReport()
{
    const auto installed = [](const QString &family) { return QFontDatabase::hasFamily(family); };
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
            missing.append(leftToRight(face.family));
    }
    if (failedFiles.isEmpty() && missing.isEmpty())
        return {};
    QString text = QStringLiteral("تعذر تحميل بعض خطوط البرنامج، فقد تظهر النصوص بخط آخر "
                                  "أو مربعات فارغة.\r\nأعد تثبيت البرنامج لإصلاح ذلك.");
    if (!failedFiles.isEmpty()) {
        QStringList files;
        for (const QString &file : failedFiles)
            files.append(leftToRight(file));
        text += QStringLiteral("\r\nملفات خطوط تالفة: ") + files.join(QStringLiteral("، "));
    }
    if (!missing.isEmpty())
        text += QStringLiteral("\r\nخطوط غير موجودة: ") + missing.join(QStringLiteral("، "));
    return text;
}

QString missingFacesMessage()
{
    return missingFacesMessage(failedFontFiles(), [](const QString &family) {
        return QFontDatabase::hasFamily(family);
    });
}

} // namespace app
