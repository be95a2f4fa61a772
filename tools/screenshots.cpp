// Fills each window with a worked example and saves a picture of it, for
// the README: gpa-screenshots OUTPUT_FOLDER [all-plans]. Runs on any Qt platform; the
// script scripts/screenshots.sh runs it on a private X server.

#include "app/navigator.h"
#include "app/startup.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "platform/printservice.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QImage>
#include <QPrinter>
#include <QPushButton>

#include <cstdio>

namespace {

// Stands in for the user at the program's own windows: main prepares the application as the
// program does, gives the navigator three services that need nobody at the screen, then types
// values and clicks buttons window by window. The steps share one navigator and so one set of
// forms, and their order matters: the course table filled in form2 feeds the plan in form3, and
// each picture shows what the clicks before it left. Questions are answered no, and messages go to
// standard error.
class SilentMessages : public ui::MessageService
{
public:
    void inform(QWidget *, const QString &text, const QString &, ui::MessageIcon) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
};

// Prints to a PDF file beside the pictures.
class PdfPrinter : public ui::PrintService
{
public:
    explicit PdfPrinter(QString file)
        : m_file(std::move(file))
    {
    }
    void print(const QImage &page, QWidget *) override
    {
        // A new printer for each call, always with the same file name: a second print replaces the
        // first.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_file);
        platform::printPage(printer, page);
    }

private:
    QString m_file;
};

// Links lead nowhere, so a run starts no browser.
class NoBrowser : public ui::UrlOpener
{
public:
    void openUrl(QWidget *, const QUrl &) override { }
};

void save(QWidget &window, const QDir &folder, const char *name)
{
    // Pending layout and queued events are handled first, so that the picture shows the window
    // after the last click.
    QApplication::processEvents();
    window.grab().save(folder.filePath(QLatin1String(name)));
}

// Null when the window has no child of that type and name. click passes over a null, but main sets
// field texts directly, so those names must match the form's.
template <typename T> T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QLatin1String(name));
}

void click(QWidget &window, const char *button)
{
    if (auto *b = child<QPushButton>(window, button))
        b->click();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    app::prepareApplication(application);
    // Nothing here creates the folder: it must exist before the run.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));

    SilentMessages messages;
    PdfPrinter printer(folder.filePath(QStringLiteral("printout.pdf")));
    NoBrowser urls;
    // The services are declared before the navigator, so they are destroyed after it.
    app::Navigator navigator(ui::Platform {messages, printer, urls});

    ui::Form2 &form2 = navigator.form2();
    navigator.showForm(form2);
    form2.Com1->setCurrentIndex(4);
    // Emitted by hand after the index is set, so that what listens for a user's pick runs. Index 4
    // is the fifth entry, for the five rows below.
    emit form2.Com1->picked(4);
    // Course, hours, mark. The hours add up to 15 with the W row's 2.
    const char *courses[][3] = {{"رياضيات", "3", "96"},
                                {"فيزياء", "3", "87"},
                                {"برمجة", "4", "78"},
                                {"لغة", "2", "W"},
                                {"احصاء", "3", "64"}};
    // Rows count from 1, the array from 0.
    for (int n = 1; n <= 5; ++n) {
        form2.row(n).course->setText(QString::fromUtf8(courses[n - 1][0]));
        form2.row(n).hours->setText(QString::fromUtf8(courses[n - 1][1]));
        form2.row(n).mark->setText(QString::fromUtf8(courses[n - 1][2]));
    }
    form2.Command1->click();
    form2.CO4->click();
    save(form2, folder, "form2.png");
    form2.Command3->click();

    form2.Command2->click();
    ui::Form3 &form3 = navigator.form3();
    // 45 with the table's 15 hours makes the 60 below; 157.5 leaves 48.5 of the 206 points to this
    // semester.
    child<QLineEdit>(form3, "TPP1")->setText(QStringLiteral("45"));
    child<QLineEdit>(form3, "MH1")->setText(QStringLiteral("157.5"));
    click(form3, "Command1");
    save(form3, folder, "form3.png");

    // The target-GPA plan beside it: 206 points over 60 hours; the README's
    // picture takes this semester's courses (15 hours) for a target of 3.6.
    // With "all-plans", one picture for each verdict.
    click(form3, "planToggle");
    const auto planFor = [&](const char *target, const char *hours, const char *semesters,
                             const char *name) {
        child<QLineEdit>(form3, "planTarget")->setText(QString::fromLatin1(target));
        child<QLineEdit>(form3, "planHours")->setText(QString::fromLatin1(hours));
        child<QLineEdit>(form3, "planSemesters")->setText(QString::fromLatin1(semesters));
        click(form3, "planCompute");
        save(form3, folder, name);
    };
    // Only the target is typed here; planFromTable takes the hours from the course table.
    child<QLineEdit>(form3, "planTarget")->setText(QStringLiteral("3.6"));
    click(form3, "planFromTable");
    save(form3, folder, "form3-plan.png");
    if (argc > 2 && qstrcmp(argv[2], "all-plans") == 0) {
        planFor("3.75", "15", "3", "form3-plan-reachable.png");
        // 206 / 60 is about 3.43, already above 3.4, though 75 hours at 3.4 still take 255 points,
        // 49 more.
        planFor("3.4", "15", "1", "form3-plan-reached.png");
        planFor("4.2", "15", "2", "form3-plan-impossible.png");
        planFor("5", "15", "1", "form3-plan-top.png");
        // 2.5 over 75 hours takes 187.5 points, fewer than the 206 already held.
        planFor("2.5", "15", "1", "form3-plan-safe.png");
    }
    click(form3, "planToggle");

    ui::Form4 &form4 = navigator.form4();
    navigator.showForm(form4);
    child<QLineEdit>(form4, "NT1")->setText(QStringLiteral("3.8571"));
    child<QLineEdit>(form4, "NT2")->setText(QStringLiteral("97"));
    click(form4, "Command1");
    save(form4, folder, "form4.png");

    ui::Form5 &form5 = navigator.form5();
    navigator.showForm(form5);
    if (auto *chooser = child<ui::PickOnlyComboBox>(form5, "CM2")) {
        // Found by its text, so the order of the list does not matter.
        const int index = chooser->findText(QStringLiteral("B+"));
        chooser->setCurrentIndex(index);
        emit chooser->picked(index);
    }
    save(form5, folder, "form5.png");

    ui::Form1 &form1 = navigator.form1();
    navigator.showForm(form1);
    save(form1, folder, "form1.png");
    return 0;
}
