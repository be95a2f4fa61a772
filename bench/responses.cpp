// Response times inside the running program: from sending an input event to
// the repainted result having reached the X server (a round trip on Qt's
// own connection after the last paint). The real windows run through the
// real Navigator; only the message boxes are replaced by a counter, so that
// a fixture gone wrong is reported instead of waiting on a modal box.
//
//   gpa-bench-responses [--samples N]   every case, N samples each (>= 10)
//   gpa-bench-responses --cold CASE     one first show in a fresh process,
//                                       CASE = form1|form3|form4|form5|floor
//
// Each line printed: "CASE median_ms min_ms max_ms samples".

#include "app/navigator.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/form3.h"
#include "ui/form4.h"
#include "ui/form5.h"
#include "platform/urlopener.h"
#include "platform/loadedprintservice.h"
#include "ui/widgets.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Sends an input, runs the event loop until the target window has painted and a pass paints
// nothing more, waits for the X server, and takes the elapsed time. The waits share one PaintWatch
// through g_watch, and it has to be cleared before the awaited paint, or an older paint would end
// the wait at once. The warm run drives one Program through repeated rounds, then builds new
// Programs for first shows and plain Qt widgets for comparison; the cold run takes a single
// sample. A failed wait or check throws, and main turns the exception into exit code 1.
class CountingMessages : public ui::MessageService
{
public:
    void inform(QWidget *, const QString &, const QString &, ui::MessageIcon) override { ++count; }
    // Answers false at once, so no nested event loop can hold up a timed case; the call still
    // counts as a message.
    bool confirm(QWidget *, const QString &, const QString &) override
    {
        ++count;
        return false;
    }
    // runWarm requires this to be zero after its calculator rounds, so one message in any round
    // discards the whole run.
    int count = 0;
};

// Notes every top-level window that received a paint event.
class PaintWatch : public QObject
{
public:
    using QObject::QObject;
    void clear()
    {
        windows.clear();
        paints = 0;
    }
    // The pointers serve as identities for contains() and are not dereferenced. A new window may
    // reuse the address of a destroyed one, so each wait starts from a cleared set.
    QSet<QWidget *> windows;
    int paints = 0;

protected:
    // As a filter on the application, this sees a paint event before its receiver does, so a count
    // means that painting is about to happen. That is why settle makes a further pass before it
    // syncs. Returning false lets the event continue to the widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Objects that are not widgets can receive paint events too; the isWidgetType test keeps
        // them out and makes the static_cast valid.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // A child's paint is credited to its top-level window, so a repainted label or cell is
            // enough to satisfy a wait on the form around it.
            windows.insert(static_cast<QWidget *>(watched)->window());
            ++paints;
        }
        return false;
    }
};

// Points to a local of main and is null until main sets it, which happens before either run
// starts.
PaintWatch *g_watch = nullptr;

// Waits for everything already sent to the X server to be processed there.
void syncWithServer()
{
    // Without the X11 platform plugin this pointer is null and no sync takes place; the measured
    // time then ends with the last pass of the event loop.
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t *connection = x11->connection();
        // The server handles one connection's requests in order, so a reply to this small request
        // shows that the drawing sent before it has been processed. The reply's content is not
        // needed, but its memory belongs to the caller and must be freed.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
}

// Runs the event loop until the window has painted and a further pass of
// the loop paints nothing more, then syncs with the server.
void settle(QWidget *window)
{
    // WaitForMoreEvents blocks until something arrives. The guard timer is itself such an event,
    // so a window that does not paint ends the wait after 3000 ms with an exception instead of
    // hanging the bench.
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &guard, [&expired] { expired = true; });
    guard.start(3000);
    while (!g_watch->windows.contains(window) && !expired)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (expired)
        throw std::runtime_error("the window did not repaint");
    // At least one further pass runs. If the count is 2 and a pass raises it to 3, another pass
    // follows; the loop ends once a pass leaves it at 3. Late repaints therefore belong to the
    // response that caused them.
    int before = 0;
    do {
        before = g_watch->paints;
        QCoreApplication::processEvents();
    } while (g_watch->paints != before);
    syncWithServer();
}

// Lets pending work finish before an input is timed.
void quiesce(QWidget *window)
{
    // update() queues a paint, which gives settle something to wait for even when the window has
    // nothing pending. The window must be visible, since a hidden one would not paint and the wait
    // would time out.
    window->update();
    g_watch->clear();
    settle(window);
}

// Milliseconds from the input to its repainted result in the target window.
double respond(const std::function<void()> &input, const std::function<QWidget *()> &target)
{
    // The order matters: forget old paints, start the clock, send the input, and only then ask for
    // the target. The target is a function because its window may not exist until the input has
    // created it.
    g_watch->clear();
    QElapsedTimer timer;
    timer.start();
    input();
    settle(target());
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Unlike assert, this check also works in release builds, and its exception ends the whole run.
void require(bool condition, const char *what)
{
    if (!condition)
        throw std::runtime_error(what);
}

// A menu item of the window, found by its name as a user's tools find it.
QAction *menuItem(QWidget &window, const char *name)
{
    // The search covers all descendants. A missing item throws with the name itself as the
    // message, so callers get a non-null pointer.
    auto *item = window.findChild<QAction *>(QString::fromLatin1(name));
    require(item, name);
    return item;
}

struct Results
{
    std::string name;
    std::vector<double> samples;
};

// Needs at least one sample, because front() and back() are undefined on an empty vector. Sorting
// works on a copy, so the caller's samples keep the order in which they were taken.
void print(const Results &r)
{
    std::vector<double> s = r.samples;
    std::sort(s.begin(), s.end());
    const std::size_t n = s.size();
    // With 15 samples the median is s[7]. With an even count it is the mean of the middle two: 1,
    // 2, 4, 9 gives (2 + 4) / 2 = 3.
    const double median = n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
    std::printf("%s %.3f %.3f %.3f %zu\n", r.name.c_str(), median, s.front(), s.back(), n);
    std::fflush(stdout);
}

// The program as it starts: the semester window shown and painted.
struct Program
{
    // Members are destroyed in reverse order, so the navigator goes first, while the services it
    // was given still exist. Keep messages ahead of printer and urls, which are built from it.
    CountingMessages messages;
    platform::LoadedPrintService printer {messages};
    platform::QtUrlOpener urls {messages};
    std::unique_ptr<app::Navigator> navigator;

    // Must run before navigator is used, as the pointer is null until then. It returns once the
    // semester window has painted, so that first paint stays out of later samples.
    void start()
    {
        navigator = std::make_unique<app::Navigator>(ui::Platform {messages, printer, urls});
        navigator->setQuitHandler([] {});
        ui::Form2 &form2 = navigator->form2();
        g_watch->clear();
        navigator->showForm(form2);
        settle(&form2);
    }
};

// Index counts from zero, so 8 picks the ninth entry. The pointer into is used only when timed is
// true and may otherwise be null. Opening the list is not part of the sample, which starts at the
// click.
void pickCourseCount(ui::Form2 &form2, int index, bool timed, Results *into)
{
    QAbstractItemView *view = form2.Com1->view();
    form2.Com1->showPopup();
    g_watch->clear();
    // The open list is a top-level window of its own, so the wait is on view->window() and not on
    // the form. Its rows must be laid out before visualRect is asked for a position.
    settle(view->window());
    require(view->isVisible(), "the course-count list did not open");
    const QPoint at = view->visualRect(view->model()->index(index, 0)).center();
    // Item views take mouse input on their viewport, and visualRect gives viewport coordinates, so
    // the click goes there and not to the view.
    const auto input = [view, at] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at); };
    if (timed)
        into->samples.push_back(respond(input, [&form2] { return &form2; }));
    else
        respond(input, [&form2] { return &form2; });
}

// One mark for each row; rows count from 1 and this array from 0, hence the n - 1 where it is
// read.
const char *const kMarks[ui::Form2::kRowCount] = {"97", "91", "86", "81", "77",
                                                  "72", "66", "61", "45"};

void fillNineRows(ui::Form2 &form2)
{
    for (int n = 1; n <= ui::Form2::kRowCount; ++n) {
        const auto &row = form2.row(n);
        row.course->setText(QStringLiteral("CS%1").arg(100 + n));
        row.hours->setText(QStringLiteral("3"));
        row.mark->setText(QString::fromLatin1(kMarks[n - 1]));
        // Results of the previous round are wiped, so a filled remark after the click proves that
        // this click computed it.
        for (QLineEdit *cell : {row.symbol, row.weight, row.points, row.remark})
            cell->clear();
    }
    form2.Frame1->showTotals({});
}

int runWarm(int samples)
{
    Program program;
    program.start();
    ui::Form2 &form2 = program.navigator->form2();

    Results pick {"pick-nine-courses", {}};
    Results compute {"compute-grades-nine-rows", {}};
    Results semester {"semester-gpa", {}};
    Results cumulative {"cumulative-gpa", {}};

    pickCourseCount(form2, ui::Form2::kRowCount - 1, false, nullptr);
    ui::Form3 &form3 = program.navigator->form3();
    // This form is shown once before the rounds, which keeps its first show out of the cumulative
    // samples and makes it visible for quiesce.
    g_watch->clear();
    program.navigator->showForm(form3);
    settle(&form3);

    for (int i = 0; i < samples; ++i) {
        // From one course back to nine, so that every pick shows new rows.
        pickCourseCount(form2, 0, false, nullptr);
        pickCourseCount(form2, ui::Form2::kRowCount - 1, true, &pick);
        require(form2.row(ui::Form2::kRowCount).course->isVisible(), "nine rows not shown");

        fillNineRows(form2);
        // The texts just set have queued repaints of their own; they are finished here so that the
        // sample holds the click's work alone.
        quiesce(&form2);
        compute.samples.push_back(respond(
            [&] { QTest::mouseClick(form2.Command1, Qt::LeftButton); }, [&] { return &form2; }));
        require(!form2.row(ui::Form2::kRowCount).remark->text().isEmpty(), "grades not computed");

        // Emptied for the check below: without this, a GPA left from the round before would pass
        // it.
        form2.Frame1->showGpa(QString());
        form2.tsy->clear();
        quiesce(&form2);
        semester.samples.push_back(
            respond([&] { QTest::mouseClick(form2.CO4, Qt::LeftButton); }, [&] { return &form2; }));
        require(!form2.Frame1->TTT2->text().isEmpty(), "semester GPA not shown");

        // These two texts come from Frame1 as this round left it, so the case depends on the steps
        // above; MH1 and TPP1 get fixed values.
        form3.MH2->setText(form2.Frame1->tpp->text());
        form3.TPP2->setText(form2.Frame1->MH->text());
        form3.MH1->setText(QStringLiteral("250"));
        form3.TPP1->setText(QStringLiteral("70"));
        form3.Text3->clear();
        quiesce(&form3);
        cumulative.samples.push_back(respond(
            [&] { QTest::mouseClick(form3.Command1, Qt::LeftButton); }, [&] { return &form3; }));
        require(!form3.Text3->text().isEmpty(), "cumulative GPA not shown");
    }
    require(program.messages.count == 0, "a case raised a message: its fixture is wrong");
    program.navigator.reset();

    // First shows, each in a fresh set of windows (the process's caches of
    // fonts and images stay warm; --cold measures a fresh process).
    Results firstShow[4] = {{"first-show-form1", {}},
                            {"first-show-form3", {}},
                            {"first-show-form4", {}},
                            {"first-show-form5", {}}};
    for (int i = 0; i < samples; ++i) {
        for (int which = 0; which < 4; ++which) {
            // A Program lives for one sample and is destroyed at the end of the pass, so 15
            // samples of four cases build 60 of them.
            Program fresh;
            fresh.start();
            app::Navigator &nav = *fresh.navigator;
            ui::Form2 &f2 = nav.form2();
            quiesce(&f2);
            std::function<void()> input;
            std::function<QWidget *()> target;
            switch (which) {
            case 0:
                input = [&f2] { QTest::mouseClick(f2.Command4, Qt::LeftButton); };
                target = [&nav] { return &nav.form1(); };
                break;
            case 1:
                // The lookup in the capture runs here, before the clock starts; trigger() then
                // fires the action without opening a menu.
                input = [item = menuItem(f2, "dsfsd")] { item->trigger(); };
                target = [&nav] { return &nav.form3(); };
                break;
            case 2:
                input = [item = menuItem(f2, "hngf")] { item->trigger(); };
                target = [&nav] { return &nav.form4(); };
                break;
            default:
                input = [item = menuItem(f2, "cv")] { item->trigger(); };
                target = [&nav] { return &nav.form5(); };
                break;
            }
            // Maps 0, 1, 2, 3 to windows 1, 3, 4, 5, skipping 2, which start() has already shown.
            // The check must precede respond, which opens the window.
            require(!nav.exists(ui::Window(which == 0 ? 1 : which + 2)),
                    "window existed before its first show");
            firstShow[which].samples.push_back(respond(input, target));
        }
    }

    // The toolkit's floor for the same two kinds of response: a click that
    // changes a label, and the first show of a one-label window.
    Results floorClick {"floor-click-label", {}};
    Results floorShow {"floor-first-show", {}};
    {
        QWidget window;
        auto *button = new QPushButton(QStringLiteral("+1"), &window);
        auto *label = new QLabel(QStringLiteral("0"), &window);
        button->setGeometry(10, 10, 80, 30);
        label->setGeometry(100, 10, 80, 30);
        // Each click changes the number, 0 to 1 to 2, so the label has something new to repaint.
        QObject::connect(button, &QPushButton::clicked, label,
                         [label] { label->setNum(label->text().toInt() + 1); });
        window.resize(200, 60);
        g_watch->clear();
        window.show();
        settle(&window);
        for (int i = 0; i < samples; ++i) {
            quiesce(&window);
            floorClick.samples.push_back(
                respond([button] { QTest::mouseClick(button, Qt::LeftButton); },
                        [&window] { return &window; }));
            // Declared inside the loop, so the label is destroyed after each sample and the next
            // show is again a first one. Both lambdas capture it by reference, so the target reads
            // the pointer after the input has filled it.
            std::unique_ptr<QLabel> fresh;
            floorShow.samples.push_back(respond(
                [&fresh] {
                    fresh = std::make_unique<QLabel>(QStringLiteral("Qt"));
                    fresh->resize(200, 100);
                    fresh->show();
                },
                [&fresh] { return fresh.get(); }));
        }
    }

    // Printing waits until all cases are done, so a run that throws prints no partial results.
    for (const Results *r : {&pick, &compute, &semester, &cumulative, &firstShow[0], &firstShow[1],
                             &firstShow[2], &firstShow[3], &floorClick, &floorShow})
        print(*r);
    return 0;
}

int runCold(const std::string &which)
{
    // One label is shown and settled before the timed one, just as the other cases open their form
    // with the semester window already on screen.
    if (which == "floor") {
        QLabel first(QStringLiteral("Qt"));
        first.resize(200, 100);
        g_watch->clear();
        first.show();
        settle(&first);
        std::unique_ptr<QLabel> second;
        const double ms = respond(
            [&second] {
                second = std::make_unique<QLabel>(QStringLiteral("Qt"));
                second->resize(200, 100);
                second->show();
            },
            [&second] { return second.get(); });
        print({"cold-first-show-floor", {ms}});
        return 0;
    }
    // The case name is checked after this start, so an unknown name returns 2 only once the
    // semester window has been shown.
    Program program;
    program.start();
    app::Navigator &nav = *program.navigator;
    ui::Form2 &f2 = nav.form2();
    quiesce(&f2);
    std::function<void()> input;
    std::function<QWidget *()> target;
    if (which == "form1") {
        input = [&f2] { QTest::mouseClick(f2.Command4, Qt::LeftButton); };
        target = [&nav] { return &nav.form1(); };
    } else if (which == "form3") {
        input = [item = menuItem(f2, "dsfsd")] { item->trigger(); };
        target = [&nav] { return &nav.form3(); };
    } else if (which == "form4") {
        input = [item = menuItem(f2, "hngf")] { item->trigger(); };
        target = [&nav] { return &nav.form4(); };
    } else if (which == "form5") {
        input = [item = menuItem(f2, "cv")] { item->trigger(); };
        target = [&nav] { return &nav.form5(); };
    } else {
        std::fprintf(stderr, "unknown case %s\n", which.c_str());
        return 2;
    }
    // With a single sample, median, minimum and maximum are the same number.
    print({"cold-first-show-" + which, {respond(input, target)}});
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    PaintWatch watch;
    g_watch = &watch;
    // Installed on the application, the filter sees the events of all widgets, including those in
    // windows created later.
    application.installEventFilter(&watch);

    int samples = 15;
    std::string cold;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Anything below 10 is raised to 10; a word that is no number reads as 0 and also becomes
        // 10. A flag without a value after it is ignored.
        if (arg == "--samples" && i + 1 < argc)
            samples = std::max(10, std::atoi(argv[++i]));
        else if (arg == "--cold" && i + 1 < argc)
            cold = argv[++i];
    }
    try {
        return cold.empty() ? runWarm(samples) : runCold(cold);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "gpa-bench-responses: %s\n", e.what());
        return 1;
    }
}
