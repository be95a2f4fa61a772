// A seeded random walk of user events over the real windows: picks, typing
// (Arabic, Arabic-Indic digits, huge and tiny numbers), pastes beyond the
// fields' lengths, Enter, every button and menu item, closing windows, the
// logo and the link. After every event the program must still hold
// together; a failure prints the events since the program last started,
// which replay with the same seed and event count.
//
// Two walks run: one of a fixed seed, and one whose seed changes from run
// to run, printed with the command that replays it.
//
//   GPA_MONKEY_SEED    seed of the one walk to run instead of those two
//   GPA_MONKEY_EVENTS  number of events of each walk (default 20000)

#include "tests/support/recorders.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <utility>

namespace {

// The windows are named Form1 to Form5. Arrays indexed by window number have kFormCount + 1
// elements, and element 0 stays unused.
constexpr int kFormCount = 5;
constexpr unsigned kFixedSeed = 20240611u;
constexpr int kDefaultEvents = 20000;
// Measured over the event and the checks after it. The time is read only once both have returned,
// so this reports a slow event but cannot interrupt one that hangs.
constexpr qint64 kSlowEventMs = 10000;

QString formName(int n)
{
    return QStringLiteral("Form%1").arg(n);
}

// Finds a window by object name, hidden ones included, and returns null when none exists. Were
// there two of one name, the last listed would win; checkInvariants counts the windows itself so
// that such a pair is noticed.
QMainWindow *findForm(int n)
{
    QMainWindow *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == formName(n))
            found = qobject_cast<QMainWindow *>(w);
    }
    return found;
}

// The pieces typed texts are made of, and whole texts that probe the
// edges of the conversions and the field lengths.
const QStringList kPieces = {
    "0",
    "1",
    "3",
    "5",
    "9",
    "00",
    "95",
    "60",
    "-",
    "+",
    ".",
    " ",
    "  ",
    QString::fromUtf8("\u0660"),
    QString::fromUtf8("\u0663"),
    QString::fromUtf8("\u0669"),
    QString::fromUtf8("\u06F4"),
    QString::fromUtf8("\u066B"),
    "DN",
    "AF",
    "F",
    "W",
    "IP",
    "IC",
    "Y",
    "dn",
    "w",
    "E",
    "e",
    "inf",
    "nan",
    "A+",
    QString::fromUtf8("\u0645\u0627\u062F\u0629"),
    QString::fromUtf8("\u062C"),
    QString::fromUtf8("\u0640"),
    QString::fromUtf8("\u064E"),
};

// The first three must stay the long digit strings, because pasteInto picks among indexes 0 to 2.
// As doubles, 400 nines and 1 followed by 309 zeros both overflow (the largest double is about
// 1.8e308), and the third, 1e-331, underflows to zero.
QStringList wholeTexts()
{
    return {
        QString(400, '9'),
        "1" + QString(309, '0'),
        "0." + QString(330, '0') + "1",
        "-" + QString(200, '7') + "." + QString(50, '3'),
        "1E+15",
        "100",
        "99",
        QString::fromUtf8("\u0663\u066B\u0665"),
        QString::fromUtf8("\u0627\u0644\u0645\u0642\u0631\u0631 ") + QString(40, 'x'),
        "   ",
        "",
    };
}

// What a window held when it was first seen hidden. A null form means there is no snapshot, and
// the QPointer also turns null by itself when the window is deleted.
struct Snapshot
{
    QPointer<QWidget> form;
    std::map<QString, QString> texts; // objectName -> text of each editable field
};

// One walk alternates step(), which plays a single random event, with checkInvariants(), which
// returns the first broken rule as text. The program is started afresh whenever it has quit or no
// window is left visible.
class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void random_walk_keeps_every_invariant_data();
    void random_walk_keeps_every_invariant();
    // The windows must go before the application does.
    void cleanupTestCase() { m_app.reset(); }

private:
    // One step of the walk; returns its description for the log.
    QString step();
    QString typeInto(QMainWindow *form);
    QString pasteInto(QMainWindow *form);
    QString pressEnterIn(QMainWindow *form);
    QString clickButton(QMainWindow *form);
    QString triggerMenuItem(QMainWindow *form);
    QString pickInChooser(QMainWindow *form);
    QString typeIntoChooser(QMainWindow *form);
    QString hideAndShow(QMainWindow *form);
    QString clickLogoOrLink(QMainWindow *form);

    // Empty when every invariant holds; otherwise what broke.
    QString checkInvariants();
    QString checkForm2(QMainWindow *form2);
    QString checkHiddenTexts();
    QString checkHandOff();

    void startProgram();
    QString randomText();
    // Picks one item uniformly, or returns null from an empty list without drawing a random
    // number. Callers must test for null.
    template <typename T> T *pick(const QList<T *> &items)
    {
        if (items.isEmpty())
            return nullptr;
        return items[std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(m_random)];
    }
    // A uniform number from 0 to n - 1. n must be at least 1, since the distribution needs a range
    // that is not empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // The source of each random choice inside a walk. One draw more or less shifts all the events
    // after it, so a change to the steps makes old seeds replay differently. The standard fixes
    // the output of mt19937 but not that of uniform_int_distribution, so another standard library
    // may also walk differently.
    std::mt19937 m_random;
    std::unique_ptr<testsupport::AppFixture> m_app;
    QStringList m_sinceStart;
    // Set by an event whose own before-and-after comparison failed, since the event's return value
    // is taken by the log text. checkInvariants reports it and clears it.
    QString m_stepFault; // what an event found wrong while it ran
    bool m_handOff = false; // the event pressed the semester window's Command2
    // The cumulative window's current-semester texts (MH2, TPP2) before it.
    QStringList m_currentSemesterBefore;
    // Must be called before the press, while the cumulative window still has its old texts.
    void noteHandOff(QMainWindow *form, const QString &name);
    // Both arrays are indexed by window number. m_seen remembers which window object was there at
    // the last check, so that a window closed and created again is not compared with its
    // predecessor's texts.
    std::array<Snapshot, kFormCount + 1> m_hidden;
    std::array<QPointer<QWidget>, kFormCount + 1> m_seen;
    int m_starts = 0;
    // Totals for the summary line. They are added up after each event because the recorders are
    // emptied then.
    qint64 m_messages = 0;
    qint64 m_prints = 0;
};

// Replaces the running program with a new one and forgets all that was known of the old windows.
// The random generator is not reseeded, so a replay has to run from event 1 and not from the last
// start.
void TestMonkey::startProgram()
{
    m_app.reset(); // the windows go with the navigator
    // Windows waiting in deleteLater would otherwise still be listed as top-level widgets and be
    // mistaken for the new program's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app = std::make_unique<testsupport::AppFixture>();
    m_app->start();
    m_sinceStart.clear();
    m_hidden = {};
    m_seen = {};
    ++m_starts;
}

// One time in eight a whole text, which may be empty; otherwise one to four pieces joined, such as
// "-", "95", "." and "3" giving "-95.3".
QString TestMonkey::randomText()
{
    if (below(8) == 0) {
        const QStringList whole = wholeTexts();
        return whole[below(int(whole.size()))];
    }
    QString text;
    const int pieces = 1 + below(4);
    for (int i = 0; i < pieces; ++i)
        text += kPieces[below(int(kPieces.size()))];
    return text;
}

// isVisibleTo(form) asks whether the field would show if the form did, so the answer does not
// depend on the form itself being on screen.
QList<QLineEdit *> editableFields(QMainWindow *form)
{
    QList<QLineEdit *> fields;
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        // The choosers' own text is typed through typeIntoChooser.
        if (qobject_cast<QComboBox *>(edit->parentWidget()))
            continue;
        if (!edit->isReadOnly() && edit->isEnabled() && edit->isVisibleTo(form))
            fields.append(edit);
    }
    return fields;
}

// Keeps log lines short: 400 nines are logged as their first 12 characters and "(400 chars)".
QString describe(const QString &text)
{
    if (text.size() > 24)
        return QStringLiteral("\"%1...\" (%2 chars)").arg(text.left(12)).arg(text.size());
    return '"' + text + '"';
}

// Like the other event methods, returns an empty text when the window offers nothing to act on,
// and step() then rolls again.
QString TestMonkey::typeInto(QMainWindow *form)
{
    QLineEdit *edit = pick(editableFields(form));
    if (!edit)
        return {};
    QString text = randomText();
    // Four pieces of at most four characters make 16, so only the whole texts are ever cut here,
    // to between 16 and 23 characters.
    if (text.size() > 16)
        text.truncate(16 + below(8)); // typed key by key: keep it short
    edit->setFocus();
    if (below(3) == 0)
        edit->selectAll(); // typing over what is there
    testsupport::typeText(edit, text);
    return QStringLiteral("type %1 into %2").arg(describe(text), edit->objectName());
}

QString TestMonkey::pasteInto(QMainWindow *form)
{
    QLineEdit *edit = pick(editableFields(form));
    if (!edit)
        return {};
    // Half of the pastes take one of the three long digit strings, so that length limits and
    // overflow are met often.
    const QString text = below(2) == 0 ? wholeTexts()[below(3)] : randomText();
    edit->setFocus();
    if (below(2) == 0) {
        // setText replaces the whole content and, unlike user editing, does not emit textEdited,
        // while insert below puts the text at the cursor. The two reach the program's handlers by
        // different ways.
        edit->setText(text);
        return QStringLiteral("setText %1 on %2").arg(describe(text), edit->objectName());
    }
    edit->insert(text); // what a paste does at the cursor
    return QStringLiteral("paste %1 into %2").arg(describe(text), edit->objectName());
}

QString TestMonkey::pressEnterIn(QMainWindow *form)
{
    // The widget that has, or would get, the focus in this window, often a field or button left by
    // an earlier event. One time in three, or when there is none, a random editable field is used
    // instead.
    QWidget *target = form->focusWidget();
    if (!target || below(3) == 0)
        target = pick(editableFields(form));
    if (!target)
        return {};
    static const std::array<Qt::KeyboardModifiers, 4> modifiers = {
        Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    const Qt::KeyboardModifiers mods = modifiers[std::size_t(below(4))];
    // Read before the key press, which may close the window and delete the target along with it.
    const QString name = target->objectName();
    // The buttons take Enter, whatever the modifiers: this presses it.
    noteHandOff(form, name);
    // Qt gives the keypad's Enter its own code, Key_Enter, apart from the main key's Key_Return,
    // so a handler that knows only one of them would miss the other.
    if (below(4) == 0) {
        QTest::keyClick(target, Qt::Key_Enter, mods | Qt::KeypadModifier);
        return QStringLiteral("keypad Enter in %1").arg(name);
    }
    testsupport::pressEnter(target, mods);
    return QStringLiteral("Enter (modifiers %1) in %2").arg(int(mods)).arg(name);
}

// Chooses among the buttons a user could press now. The name and the hand-off texts are read
// before the click, as the click may change or remove them.
QString TestMonkey::clickButton(QMainWindow *form)
{
    QList<QPushButton *> buttons;
    for (QPushButton *b : form->findChildren<QPushButton *>()) {
        if (b->isEnabled() && b->isVisibleTo(form))
            buttons.append(b);
    }
    QPushButton *button = pick(buttons);
    if (!button)
        return {};
    const QString name = button->objectName();
    noteHandOff(form, name);
    testsupport::click(button);
    return QStringLiteral("click %1").arg(name);
}

QString TestMonkey::triggerMenuItem(QMainWindow *form)
{
    QList<QAction *> items;
    // findChildren goes down into nested menus, so an entry that merely opens a submenu can be
    // skipped: the items inside are found through their own QMenu. Unnamed items are left out
    // because the log could not identify them.
    for (QMenu *menu : form->menuBar()->findChildren<QMenu *>()) {
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator() && !a->menu() && a->isEnabled() && a->isVisible()
                && !a->objectName().isEmpty())
                items.append(a);
        }
    }
    QAction *item = pick(items);
    if (!item)
        return {};
    const QString name = item->objectName();
    item->trigger();
    QCoreApplication::processEvents();
    return QStringLiteral("menu %1").arg(name);
}

QString TestMonkey::pickInChooser(QMainWindow *form)
{
    QComboBox *combo = pick(form->findChildren<QComboBox *>());
    // The chooser is drawn before it is tested, so a hidden or empty one costs this attempt and
    // step() rolls again.
    if (!combo || !combo->isVisibleTo(form) || combo->count() == 0)
        return {};
    const int index = below(combo->count());
    if (below(4) == 0) {
        // Arrow keys on the closed chooser: a pick on the symbol chooser,
        // the list opened on the course-count chooser, then closed again.
        combo->setFocus();
        const bool down = below(2) == 0;
        QTest::keyClick(combo, down ? Qt::Key_Down : Qt::Key_Up);
        QCoreApplication::processEvents();
        // An open popup would otherwise stay up and could take the input of the following events.
        if (combo->view()->isVisible())
            combo->hidePopup();
        return QStringLiteral("arrow %1 in %2").arg(down ? "Down" : "Up", combo->objectName());
    }
    testsupport::pickFromList(combo, index);
    return QStringLiteral("pick item %1 in %2").arg(index).arg(combo->objectName());
}

// Texts of all line edits and labels by object name, for comparing a window before and after an
// event. Passing a chooser as except also leaves out its inner line edit, whose parent is the
// chooser. Widgets sharing a name share one entry, and the last one read wins.
QMap<QString, QString> fieldTexts(QMainWindow *form, const QWidget *except = nullptr)
{
    QMap<QString, QString> texts;
    for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
        if (edit != except && edit->parentWidget() != except)
            texts.insert(edit->objectName(), edit->text());
    }
    for (QLabel *label : form->findChildren<QLabel *>())
        texts.insert(label->objectName(), label->text());
    return texts;
}

QString TestMonkey::typeIntoChooser(QMainWindow *form)
{
    QComboBox *combo = pick(form->findChildren<QComboBox *>());
    if (!combo || !combo->isVisibleTo(form) || !combo->lineEdit())
        return {};
    // Typed text, even an item's exact text, is no pick: nothing else in
    // the window may change.
    const QMap<QString, QString> before = fieldTexts(form, combo);
    // Half the time this is the exact text of an item, the case most easily mistaken for a pick;
    // otherwise at most 12 random characters.
    QString text = below(2) == 0 && combo->count() > 0 ? combo->itemText(below(combo->count()))
                                                       : randomText().left(12);
    combo->setFocus();
    combo->lineEdit()->selectAll();
    testsupport::typeText(combo->lineEdit(), text);
    testsupport::pressEnter(combo->lineEdit());
    QCoreApplication::processEvents();
    const QString event = QStringLiteral("type %1 + Enter into chooser %2")
                              .arg(describe(text), combo->objectName());
    // The chooser's own text is expected to change and is excluded from both maps, so a difference
    // here means that some other field or label reacted.
    if (fieldTexts(form, combo) != before)
        m_stepFault = QStringLiteral("typing into the chooser changed the window");
    return event;
}

// Hides and shows within one event, so checkHiddenTexts, which runs only between events, never
// sees the window hidden. That is why the texts are compared here. Events are processed after each
// half so that queued reactions to it have run before the comparison.
QString TestMonkey::hideAndShow(QMainWindow *form)
{
    const QMap<QString, QString> before = fieldTexts(form);
    m_app->navigator.hideForm(*form);
    QCoreApplication::processEvents();
    m_app->navigator.showForm(*form);
    QCoreApplication::processEvents();
    const QString event = QStringLiteral("hide and show %1").arg(form->objectName());
    if (fieldTexts(form) != before)
        m_stepFault = QStringLiteral("hiding and showing changed its texts");
    return event;
}

QString TestMonkey::clickLogoOrLink(QMainWindow *form)
{
    // Only Form1 and Form3 have such a label; for the other windows name stays null and the event
    // comes back empty.
    const char *name = form->objectName() == "Form1" ? "Picture1"
        : form->objectName() == "Form3"              ? "Label3"
                                                     : nullptr;
    QLabel *label = name ? form->findChild<QLabel *>(name) : nullptr;
    if (!label || !label->isVisibleTo(form))
        return {};
    QTest::mouseClick(label, Qt::LeftButton);
    QCoreApplication::processEvents();
    return QStringLiteral("click %1").arg(name);
}

// Plays one event in a random visible window and returns its log line. At least one window must be
// visible on entry, because pick would return null and form is used unchecked; the walk restarts
// the program when none is left.
QString TestMonkey::step()
{
    QList<QMainWindow *> shown;
    for (int n = 1; n <= kFormCount; ++n) {
        QMainWindow *form = findForm(n);
        if (form && form->isVisible())
            shown.append(form);
    }
    QMainWindow *form = pick(shown);
    // Taken now, since the event may delete the window.
    const QString where = form->objectName() + ": ";

    // Weights: most events are typing, Enter and buttons, as with a user.
    QString event;
    // Cleared for each event, as checkInvariants reads it afterwards and would otherwise check a
    // hand-off that did not happen.
    m_handOff = false;
    // An event that finds nothing to act on returns an empty text and another is rolled, up to
    // eight times. If all eight fail, the log line is just the window's name.
    for (int attempt = 0; attempt < 8 && event.isEmpty(); ++attempt) {
        // The limits are cumulative, so each share is the difference from the limit before: typing
        // 24 in 100, buttons 68 - 48 = 20, closing the last 2. A roll of 50 clicks a button.
        const int roll = below(100);
        if (roll < 24)
            event = typeInto(form);
        else if (roll < 32)
            event = pasteInto(form);
        else if (roll < 48)
            event = pressEnterIn(form);
        else if (roll < 68)
            event = clickButton(form);
        else if (roll < 78)
            event = triggerMenuItem(form);
        else if (roll < 86)
            event = pickInChooser(form);
        else if (roll < 89)
            event = typeIntoChooser(form);
        else if (roll < 92)
            event = hideAndShow(form);
        else if (roll < 98)
            event = clickLogoOrLink(form);
        else {
            const QString name = form->objectName();
            form->close();
            event = QStringLiteral("close %1").arg(name);
        }
    }
    return where + event;
}

// Checks the table of nine rows with seven cells each: a row is shown or hidden as a whole, the
// shown rows run from row 1 without a gap, and LN gives their number.
QString TestMonkey::checkForm2(QMainWindow *form2)
{
    const auto cell = [form2](const QString &name) { return form2->findChild<QLineEdit *>(name); };
    // The first column's names differ in case (Ta1, ta2 to ta8, TA9), and findChild compares names
    // case-sensitively.
    const auto courseName = [](int n) {
        return n == 1 ? QStringLiteral("Ta1")
            : n == 9  ? QStringLiteral("TA9")
                      : QStringLiteral("ta%1").arg(n);
    };
    int shownRows = 0;
    // Set at the first hidden row. With rows 1 to 4 shown, 5 hidden and 6 shown, the check fails
    // at row 6.
    bool gap = false;
    for (int n = 1; n <= 9; ++n) {
        QList<QLineEdit *> cells = {cell(courseName(n))};
        for (const char *prefix : {"tb", "tc", "td", "te", "tf", "tg"})
            cells.append(cell(QStringLiteral("%1%2").arg(prefix).arg(n)));
        if (cells.contains(nullptr))
            return QStringLiteral("row %1 of Form2 is missing a cell").arg(n);
        const bool visible = cells[0]->isVisibleTo(form2);
        for (QLineEdit *c : cells) {
            if (c->isVisibleTo(form2) != visible)
                return QStringLiteral("row %1 of Form2 is partly shown").arg(n);
        }
        if (visible && gap)
            return QStringLiteral("row %1 of Form2 is shown below a hidden row").arg(n);
        if (visible)
            ++shownRows;
        else
            gap = true;
    }
    QLabel *ln = form2->findChild<QLabel *>("LN");
    if (!ln)
        return QStringLiteral("Form2 has no LN");
    // Before the first pick LN reads "zero" in words.
    bool isNumber = ln->text() == QString::fromUtf8("  \u0635\u0641\u0631");
    // isNumber does double duty: if LN holds the word, it is already true and the count is 0;
    // otherwise toInt sets it. "5" gives 5 and true, while text that is no number leaves it false
    // and is reported below.
    const int count = isNumber ? 0 : ln->text().toInt(&isNumber);
    if (!isNumber || count != shownRows)
        return QStringLiteral("LN says \"%1\" but %2 rows are shown")
            .arg(ln->text())
            .arg(shownRows);
    return {};
}

// A computed number that leaked into a field as an infinity, a
// not-a-number, or an exponent form cut by the field's length.
QString badNumberIn(const QString &text)
{
    // The letters ruled out on both sides keep words such as "information" from matching, while
    // "-inf" and "NaN" still do.
    static const QRegularExpression infOrNan(
        QStringLiteral("(?<![A-Za-z])(inf|infinity|nan)(?![A-Za-z])"),
        QRegularExpression::CaseInsensitiveOption);
    // Collects anything that looks like a number with a capital E, whole or cut, for exponentForm
    // to judge. Ordinary text with a digit right before a capital E is caught too.
    static const QRegularExpression exponentToken(QStringLiteral("[-+0-9.]*[0-9.]E[-+0-9]*"));
    // One digit, an optional fraction not ending in 0, and a signed exponent of two or three
    // digits. "1.5E+16" passes; "1.5E+1", the same number cut by one character, fails, and so do
    // "1.50E+16" and "15E+16".
    static const QRegularExpression exponentForm(
        QStringLiteral("^-?[0-9](\\.[0-9]*[1-9])?E[+-][0-9]{2,3}$"));
    if (infOrNan.match(text).hasMatch())
        return QStringLiteral("infinity or not-a-number");
    auto tokens = exponentToken.globalMatch(text);
    while (tokens.hasNext()) {
        const QString token = tokens.next().captured(0);
        if (!exponentForm.match(token).hasMatch())
            return QStringLiteral("broken exponent form \"%1\"").arg(token);
    }
    return {};
}

void TestMonkey::noteHandOff(QMainWindow *form, const QString &name)
{
    m_handOff = form->objectName() == "Form2" && name == "Command2";
    // Two entries are made up front because the loop below assigns by index. If the cumulative
    // window does not exist yet they stay empty, so a hand-off without totals must then leave both
    // fields of the new window empty.
    m_currentSemesterBefore = {QString(), QString()};
    if (QMainWindow *form3 = m_handOff ? findForm(3) : nullptr) {
        for (int i = 0; i < 2; ++i) {
            QLineEdit *edit = form3->findChild<QLineEdit *>(QLatin1String(i == 0 ? "MH2" : "TPP2"));
            m_currentSemesterBefore[i] = edit ? edit->text() : QString();
        }
    }
}

// Pressing Command2 (a click, Enter or keypad Enter) copies the semester
// totals into the cumulative window and moves there; without totals it
// copies nothing and the cumulative window keeps its texts.
QString TestMonkey::checkHandOff()
{
    QMainWindow *form2 = findForm(2);
    QMainWindow *form3 = findForm(3);
    if (!form2 || !form3)
        return QStringLiteral("the hand-off left no semester or no cumulative window");
    // The semester window must be hidden, not closed: the check above already needs it to exist.
    if (form2->isVisible() || !form3->isVisible())
        return QStringLiteral("the hand-off did not move to the cumulative window");
    // A missing field reads as "(missing)", which is not empty, so a lost tpp or MH is not taken
    // for absent totals.
    const auto text = [](QMainWindow *form, const char *name) {
        QLineEdit *edit = form->findChild<QLineEdit *>(QLatin1String(name));
        return edit ? edit->text() : QStringLiteral("(missing)");
    };
    // One empty total is enough to count as no totals.
    const bool noTotals = text(form2, "tpp").isEmpty() || text(form2, "MH").isEmpty();
    if (noTotals
        && (text(form3, "MH2") != m_currentSemesterBefore[0]
            || text(form3, "TPP2") != m_currentSemesterBefore[1]))
        return QStringLiteral("the hand-off without totals changed MH2 \"%1\" and TPP2 \"%2\" "
                              "to \"%3\" and \"%4\"")
            .arg(m_currentSemesterBefore[0], m_currentSemesterBefore[1], text(form3, "MH2"),
                 text(form3, "TPP2"));
    // The names cross over: tpp goes to MH2 and MH goes to TPP2. With tpp "40" and MH "15", MH2
    // must read "40" and TPP2 "15", compared as exact text.
    if (!noTotals
        && (text(form3, "MH2") != text(form2, "tpp") || text(form3, "TPP2") != text(form2, "MH")))
        return QStringLiteral(
                   "the hand-off gave MH2 \"%1\" and TPP2 \"%2\" for tpp \"%3\" and MH \"%4\"")
            .arg(text(form3, "MH2"), text(form3, "TPP2"), text(form2, "tpp"), text(form2, "MH"));
    return {};
}

// Checks that a window comes back with the texts it was hidden with. Each window has a snapshot
// taken when it is first seen hidden, compared when it is next seen visible, and then dropped.
QString TestMonkey::checkHiddenTexts()
{
    for (int n = 1; n <= kFormCount; ++n) {
        QMainWindow *form = findForm(n);
        Snapshot &hidden = m_hidden[std::size_t(n)];
        // m_seen turns null when its window is deleted, so even a new window at the same address
        // is recognised as new.
        if (!form || form != m_seen[std::size_t(n)]) {
            // Created anew (or closed): its texts start over.
            hidden = {};
            m_seen[std::size_t(n)] = form;
            if (!form)
                continue;
        }
        // Read-only fields and the choosers' inner line edits are included.
        std::map<QString, QString> texts;
        for (QLineEdit *edit : form->findChildren<QLineEdit *>())
            texts[edit->objectName()] = edit->text();
        if (!form->isVisible()) {
            // Only the first check after hiding stores the texts. They are not refreshed while the
            // window stays hidden, so a write to a hidden window comes to light when it is shown.
            if (!hidden.form) {
                hidden.form = form;
                hidden.texts = texts;
            }
            continue;
        }
        if (hidden.form == form) {
            // The semester window's hand-off writes the cumulative window's
            // current-semester fields on its way there.
            const bool handOff = n == 3 && m_handOff;
            for (const auto &[name, text] : hidden.texts) {
                // These two are left to checkHandOff, which has already compared them by the time
                // this runs.
                if (handOff && (name == "MH2" || name == "TPP2"))
                    continue;
                if (texts[name] != text)
                    return QStringLiteral("%1 of Form%2 held \"%3\" when hidden, \"%4\" when shown")
                        .arg(name)
                        .arg(n)
                        .arg(text.left(40), texts[name].left(40));
            }
        }
        // Dropped once the window is visible, as the user may now edit it; the next hiding takes a
        // new snapshot.
        hidden = {};
    }
    return {};
}

// Returns the first broken rule, or an empty text. It also moves the window snapshots forward
// through checkHiddenTexts, so it must run once after every event.
QString TestMonkey::checkInvariants()
{
    // Closed windows may still be waiting for deletion and would be counted below as existing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!m_stepFault.isEmpty())
        return std::exchange(m_stepFault, QString());

    // Counted over all top-level widgets because findForm would return just one of two windows
    // with the same name.
    std::array<int, kFormCount + 1> windows {};
    for (QWidget *w : QApplication::topLevelWidgets()) {
        for (int n = 1; n <= kFormCount; ++n) {
            if (w->objectName() == formName(n))
                ++windows[std::size_t(n)];
        }
    }
    for (int n = 1; n <= kFormCount; ++n) {
        if (windows[std::size_t(n)] > 1)
            return QStringLiteral("Form%1 exists %2 times").arg(n).arg(windows[std::size_t(n)]);
        // The cast relies on the values of ui::Window being the form numbers, 1 to 5.
        if (m_app->navigator.exists(ui::Window(n)) != (windows[std::size_t(n)] == 1))
            return QStringLiteral("the navigator and the screen disagree on Form%1").arg(n);
    }

    for (int n = 1; n <= kFormCount; ++n) {
        QMainWindow *form = findForm(n);
        if (!form)
            continue;
        for (QLineEdit *edit : form->findChildren<QLineEdit *>()) {
            if (edit->text().size() > edit->maxLength())
                return QStringLiteral("%1 holds %2 characters, more than its %3")
                    .arg(edit->objectName())
                    .arg(edit->text().size())
                    .arg(edit->maxLength());
            // Only read-only fields are searched for bad numbers: in the editable ones the walk
            // itself types "inf", "nan" and stray "E"s.
            if (edit->isReadOnly()) {
                const QString bad = badNumberIn(edit->text());
                if (!bad.isEmpty())
                    return QStringLiteral("%1 shows %2: \"%3\"")
                        .arg(edit->objectName(), bad, edit->text());
            }
        }
        for (QLabel *label : form->findChildren<QLabel *>()) {
            const QString bad = badNumberIn(label->text());
            if (!bad.isEmpty())
                return QStringLiteral("%1 shows %2").arg(label->objectName(), bad);
        }
        for (QTextEdit *edit : form->findChildren<QTextEdit *>()) {
            const QString bad = edit->isReadOnly() ? badNumberIn(edit->toPlainText()) : QString();
            if (!bad.isEmpty())
                return QStringLiteral("%1 shows %2").arg(edit->objectName(), bad);
        }
        // QPlainTextEdit does not derive from QTextEdit, so the loop above does not find these.
        for (QPlainTextEdit *edit : form->findChildren<QPlainTextEdit *>()) {
            const QString bad = edit->isReadOnly() ? badNumberIn(edit->toPlainText()) : QString();
            if (!bad.isEmpty())
                return QStringLiteral("%1 shows %2").arg(edit->objectName(), bad);
        }
    }

    if (QMainWindow *form1 = findForm(1)) {
        QLabel *as1 = form1->findChild<QLabel *>("as1");
        if (!as1 || (as1->text() != "0" && as1->text() != "1"))
            return QStringLiteral("Form1's flag as1 is \"%1\"").arg(as1 ? as1->text() : "missing");
    }
    if (QMainWindow *form2 = findForm(2)) {
        const QString broken = checkForm2(form2);
        if (!broken.isEmpty())
            return broken;
    }
    // Comes after the checks of the single windows and before checkHiddenTexts, which skips MH2
    // and TPP2 after a hand-off.
    if (m_handOff) {
        const QString broken = checkHandOff();
        if (!broken.isEmpty())
            return broken;
    }
    return checkHiddenTexts();
}

void TestMonkey::random_walk_keeps_every_invariant_data()
{
    QTest::addColumn<unsigned>("seed");
    // A given seed replaces both usual rows, so a replay runs that one walk only.
    if (qEnvironmentVariableIsSet("GPA_MONKEY_SEED")) {
        QTest::newRow("seed from GPA_MONKEY_SEED")
            << qEnvironmentVariable("GPA_MONKEY_SEED").toUInt();
        return;
    }
    QTest::newRow("fixed seed") << kFixedSeed;
    // A walk no run has taken before: over many runs it reaches further
    // than any one seed.
    QTest::newRow("seed of this run") << unsigned(std::random_device()());
}

void TestMonkey::random_walk_keeps_every_invariant()
{
    QFETCH(unsigned, seed);
    const int events = qEnvironmentVariableIsSet("GPA_MONKEY_EVENTS")
        ? qEnvironmentVariableIntValue("GPA_MONKEY_EVENTS")
        : kDefaultEvents;
    const QByteArray program = QCoreApplication::applicationFilePath().toLocal8Bit();
    // Printed before the walk and flushed at once, so the seed is known even if the program
    // crashes or hangs before any failure can be reported.
    if (seed != kFixedSeed)
        std::printf("monkey: seed %u; replay: GPA_MONKEY_SEED=%u GPA_MONKEY_EVENTS=%d %s\n", seed,
                    seed, events, program.constData());
    std::fflush(stdout);
    // Both rows run on the same test object, so the totals of the previous walk must be cleared.
    m_starts = 0;
    m_messages = 0;
    m_prints = 0;
    m_random.seed(seed);
    startProgram();

    QElapsedTimer clock;
    for (int i = 1; i <= events; ++i) {
        clock.restart();
        const QString event = step();
        // Logged before the checks, so the event that broke something is the last line of the
        // list.
        m_sinceStart.append(QStringLiteral("#%1 %2").arg(i).arg(event));
        QString broken = checkInvariants();
        if (broken.isEmpty() && clock.elapsed() > kSlowEventMs)
            broken = QStringLiteral("the event took %1 ms").arg(clock.elapsed());
        if (!broken.isEmpty()) {
            // The replay command gives the failing event's number as the event count: a walk that
            // broke at event 137 of 20000 is replayed with 137 and ends on the same event.
            std::fprintf(stderr,
                         "monkey: seed %u broke at event %d: %s\n"
                         "replay: GPA_MONKEY_SEED=%u GPA_MONKEY_EVENTS=%d %s\n"
                         "the events since the program last started:\n",
                         seed, i, qPrintable(broken), seed, i, program.constData());
            for (const QString &line : std::as_const(m_sinceStart))
                std::fprintf(stderr, "  %s\n", qPrintable(line));
            QFAIL(qPrintable(broken));
        }

        // Added up and then cleared after each event, so nothing is counted twice and the
        // recorders do not grow through a long walk.
        m_messages += m_app->messages.shown.size() + m_app->messages.asked.size();
        m_prints += m_app->printer.pages.size();
        m_app->messages.shown.clear();
        m_app->messages.asked.clear();
        m_app->printer.pages.clear();
        m_app->urls.opened.clear();

        // The exit button ends the process; closing the last window does too.
        bool anyShown = false;
        // A hidden window does not count: a program with only hidden windows offers the user
        // nothing to act on, and step() needs a visible one.
        for (int n = 1; n <= kFormCount; ++n) {
            QMainWindow *form = findForm(n);
            anyShown = anyShown || (form && form->isVisible());
        }
        if (m_app->quitCount > 0 || !anyShown)
            startProgram();
    }
    std::printf(
        "monkey: seed %u, %d events, %d program starts, %lld messages, %lld pages printed\n", seed,
        events, m_starts, m_messages, m_prints);
}

} // namespace

GPA_TEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
