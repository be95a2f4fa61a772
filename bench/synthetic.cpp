// The toolkit's price for the semester window's first frame: a window with
// the same widgets, texts, fonts, colours and places as that frame, made as
// plain Qt widgets with none of the program's logic (no handlers, no hidden
// cells, no navigation). The real window describes its first frame, in a
// process of its own; the bench then starts this program on the description
// exactly as it starts the calculator. What this costs beyond the floor is
// Qt's; what the calculator costs beyond this is the program's own.
//
//   gpa-bench-synthetic --describe FILE   writes the description of Form2
//   gpa-bench-synthetic FILE              shows the plain window it describes
//   gpa-bench-synthetic --default-font FILE
//                                         the same in Qt's default font and
//                                         style, with none of the program's
//                                         start-up: the content floor, what
//                                         any Qt program showing these
//                                         widgets pays

#include "app/navigator.h"
#include "app/startup.h"
#include "ui/form2.h"
#include "ui/platform.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>

namespace {

// Works in two separate runs that meet in a JSON file: one builds the semester form and writes out
// its visible widgets, the other reads them and makes plain Qt widgets from them. The widgets form
// a flat list in which each entry names its parent by index, and a parent comes before its
// children, so one forward pass can rebuild the tree. describe and build must agree on the key
// names, the kind words and the order of kRoles.
class SilentMessages : public ui::MessageService
{
public:
    void inform(QWidget *, const QString &, const QString &, ui::MessageIcon) override { }
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
};

// The navigator needs a full set of services even though the form is only described; this one and
// NoBrowser do nothing when called.
class NoPrinter : public ui::PrintService
{
public:
    void print(const QImage &, QWidget *) override { }
};

class NoBrowser : public ui::UrlOpener
{
public:
    void openUrl(QWidget *, const QUrl &) override { }
};

// Colours are written and read by position in this array, so a description matches only a program
// with the same order.
const QPalette::ColorRole kRoles[] = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                      QPalette::Base, QPalette::Window};

// A font as written (toString keeps only the first family) and read back.
void describeFont(QJsonObject &o, const QFont &font)
{
    o[QStringLiteral("font")] = font.toString();
    o[QStringLiteral("families")] = QJsonArray::fromStringList(font.families());
}

QFont fontOf(const QJsonObject &o)
{
    // fromString has to come first: it sets the family from the written font, and setFamilies then
    // puts the full list in its place.
    QFont font;
    font.fromString(o[QStringLiteral("font")].toString());
    QStringList families;
    for (const QJsonValue &f : o[QStringLiteral("families")].toArray())
        families << f.toString();
    font.setFamilies(families);
    return font;
}

// Gathers what every kind of widget shares. The geometry is relative to the widget's parent, so it
// stays right only if build restores the same nesting.
QJsonObject describeCommon(QWidget *w, int parent)
{
    QJsonObject o;
    o[QStringLiteral("parent")] = parent;
    const QRect g = w->geometry();
    o[QStringLiteral("geometry")] = QJsonArray {g.x(), g.y(), g.width(), g.height()};
    describeFont(o, w->font());
    o[QStringLiteral("autoFill")] = w->autoFillBackground();
    const QMargins m = w->contentsMargins();
    o[QStringLiteral("margins")] = QJsonArray {m.left(), m.top(), m.right(), m.bottom()};
    QJsonArray colours;
    // name() writes colours as #rrggbb, so an alpha value is not kept.
    for (QPalette::ColorRole role : kRoles)
        colours.append(w->palette().color(role).name());
    o[QStringLiteral("colours")] = colours;
    return o;
}

// Walks depth first, writing a widget before its children. Under the client, whose index is -1, a
// first group becomes entry 0 with parent -1, and its first label becomes entry 1 with parent 0.
void describe(QWidget *widget, QWidget *window, int parent, QJsonArray &out)
{
    for (QObject *child : widget->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // isVisibleTo asks whether the child would show if the window did, which matters because
        // the form is not shown in this mode. A skipped widget takes its whole subtree with it.
        // Child windows such as popups are left out too.
        if (!w || w->isWindow() || !w->isVisibleTo(window) || qobject_cast<QMenuBar *>(w))
            continue;
        QJsonObject o = describeCommon(w, parent);
        QWidget *focused = window->focusWidget();
        // Focus may sit in an inner part, such as the line edit of an editable combo box, so a
        // widget also counts when it contains the focused one. Group boxes and the client are
        // excluded, as they would otherwise be marked for focus held by a widget inside them.
        o[QStringLiteral("focus")] = focused && (focused == w || w->isAncestorOf(focused))
            && !qobject_cast<QGroupBox *>(w) && w->objectName() != QLatin1String("client");
        // Stays false for controls like combo boxes, whose inner widgets Qt creates again by
        // itself; describing those too would double them.
        bool walkInside = false;
        // The first matching test decides the kind, so a table frame that would also pass a later
        // test is still written as a table.
        if (auto *frame = dynamic_cast<ui::TableFrame *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("table");
            o[QStringLiteral("text")] = frame->title();
            walkInside = true;
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("group");
            o[QStringLiteral("text")] = group->title();
            walkInside = true;
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("button");
            o[QStringLiteral("text")] = button->text();
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("label");
            o[QStringLiteral("text")] = label->text();
            o[QStringLiteral("alignment")] = int(label->alignment());
            o[QStringLiteral("wrap")] = label->wordWrap();
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("combo");
            o[QStringLiteral("text")] = combo->currentText();
            QJsonArray items;
            for (int i = 0; i < combo->count(); ++i)
                items.append(combo->itemText(i));
            o[QStringLiteral("items")] = items;
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            o[QStringLiteral("kind")] = QStringLiteral("edit");
            o[QStringLiteral("text")] = edit->text();
            o[QStringLiteral("alignment")] = int(edit->alignment());
            o[QStringLiteral("frame")] = edit->hasFrame();
            o[QStringLiteral("readOnly")] = edit->isReadOnly();
        } else {
            o[QStringLiteral("kind")] = QStringLiteral("plain");
            walkInside = true;
        }
        // Appending comes before the descent, so size - 1 is this widget's own index: with four
        // entries present it becomes entry 4, and its children are written with parent 4.
        out.append(o);
        if (walkInside)
            describe(w, window, int(out.size()) - 1, out);
    }
}

// The parent owns the widget returned. A kind that matches no branch, including "plain", gives a
// bare QWidget. With ownFonts false the written font is ignored and the widget keeps the one it
// inherits.
QWidget *build(const QJsonObject &o, QWidget *parent, bool ownFonts)
{
    const QString kind = o[QStringLiteral("kind")].toString();
    const QString text = o[QStringLiteral("text")].toString();
    QWidget *w = nullptr;
    const QJsonArray g = o[QStringLiteral("geometry")].toArray();
    const QRect geometry(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt());
    if (kind == QLatin1String("table")) {
        // The table's own frame: it draws the course table's grid.
        w = new ui::TableFrame(text, parent);
    } else if (kind == QLatin1String("group")) {
        w = new QGroupBox(text, parent);
    } else if (kind == QLatin1String("button")) {
        auto *button = new QPushButton(text, parent);
        // Qt turns this on by itself only for buttons inside a dialog, and the description does
        // not carry it, so it is set here for each button.
        button->setAutoDefault(true);
        w = button;
    } else if (kind == QLatin1String("label")) {
        auto *label = new QLabel(text, parent);
        label->setAlignment(Qt::Alignment(o[QStringLiteral("alignment")].toInt()));
        label->setWordWrap(o[QStringLiteral("wrap")].toBool());
        w = label;
    } else if (kind == QLatin1String("combo")) {
        auto *combo = new QComboBox(parent);
        combo->setGeometry(geometry);
        combo->setEditable(true);
        for (const QJsonValue &item : o[QStringLiteral("items")].toArray())
            combo->addItem(item.toString());
        // Adding the first item to an empty combo box selects it. Index -1 undoes that but also
        // clears the edit text, so the written text has to be set afterwards.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
        w = combo;
    } else if (kind == QLatin1String("edit")) {
        auto *edit = new QLineEdit(text, parent);
        edit->setAlignment(Qt::Alignment(o[QStringLiteral("alignment")].toInt()));
        edit->setFrame(o[QStringLiteral("frame")].toBool());
        edit->setReadOnly(o[QStringLiteral("readOnly")].toBool());
        w = edit;
    } else {
        w = new QWidget(parent);
    }
    w->setGeometry(geometry);
    if (ownFonts)
        w->setFont(fontOf(o));
    w->setAutoFillBackground(o[QStringLiteral("autoFill")].toBool());
    const QJsonArray m = o[QStringLiteral("margins")].toArray();
    // A group box works out its contents margins from its style and title, so the written ones go
    // to the other kinds only.
    if (!qobject_cast<QGroupBox *>(w))
        w->setContentsMargins(m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt());
    // Starts from the widget's current palette, so roles outside kRoles keep their values.
    // setColor without a colour group sets the role for the active, inactive and disabled states
    // alike.
    QPalette palette = w->palette();
    const QJsonArray colours = o[QStringLiteral("colours")].toArray();
    for (int i = 0; i < int(std::size(kRoles)); ++i)
        palette.setColor(kRoles[i], QColor(colours[i].toString()));
    w->setPalette(palette);
    return w;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gpa-calculator"));
    // The flag counts only with exactly one argument after it; otherwise the program's own
    // start-up is used.
    const bool ownFonts = !(argc == 3 && std::strcmp(argv[1], "--default-font") == 0);
    if (ownFonts) {
        app::prepareApplication(application);
    } else {
        // prepareApplication is skipped on this path, so the right-to-left layout has to be set
        // here.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // Drops the flag, so the code below finds the file in argv[1] in both modes: three
        // arguments become two.
        --argc;
        ++argv;
    }
    if (argc == 3 && std::strcmp(argv[1], "--describe") == 0) {
        // The services are declared before the navigator and so outlive it. This branch returns
        // without entering the event loop.
        SilentMessages messages;
        NoPrinter printer;
        NoBrowser urls;
        app::Navigator navigator(ui::Platform {messages, printer, urls});
        ui::Form2 &form = navigator.form2();
        QJsonObject window;
        window[QStringLiteral("title")] = form.windowTitle();
        // The client's size is stored, not the window's; the window's own size is worked out again
        // from the client and the menu bar.
        window[QStringLiteral("client")] = QJsonArray {form.client()->width(),
                                                       form.client()->height()};
        window[QStringLiteral("menu")] = form.mimen->title();
        describeFont(window, form.font());
        QJsonArray widgets;
        // The client itself is not an entry in the list; -1 stands for it as a parent.
        describe(form.client(), &form, -1, widgets);
        window[QStringLiteral("widgets")] = widgets;
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 1;
        out.write(QJsonDocument(window).toJson());
        return 0;
    }
    if (argc < 2)
        return 2;
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    // Text that is not valid JSON yields an empty object, and the window then has no title, no
    // widgets and a client of zero size.
    const QJsonObject design = QJsonDocument::fromJson(in.readAll()).object();

    QMainWindow window;
    window.setWindowTitle(design[QStringLiteral("title")].toString());
    // CustomizeWindowHint turns off the default title bar hints, so just the ones listed here
    // apply and no maximise button is asked for.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint);
    if (ownFonts)
        window.setFont(fontOf(design));
    auto *client = new QWidget(&window);
    const QJsonArray size = design[QStringLiteral("client")].toArray();
    client->setFixedSize(size[0].toInt(), size[1].toInt());
    window.setCentralWidget(client);
    // Ties the window to its layout's size hint, so it follows the fixed client plus the menu bar
    // and cannot be resized.
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.menuBar()->addMenu(design[QStringLiteral("menu")].toString());
    // Finds a built widget by its index in the description. The pointers do not own anything; the
    // Qt parents do.
    std::map<int, QWidget *> made;
    const QJsonArray widgets = design[QStringLiteral("widgets")].toArray();
    for (int i = 0; i < widgets.size(); ++i) {
        const QJsonObject o = widgets[i].toObject();
        const int parent = o[QStringLiteral("parent")].toInt();
        // A parent's index is lower than its child's, so made[parent] is already filled when it is
        // read.
        made[i] = build(o, parent < 0 ? client : made[parent], ownFonts);
    }
    // Runs after the whole tree exists. Where several entries are marked, the last setFocus wins,
    // and since children follow their containers that is the innermost one.
    for (int i = 0; i < widgets.size(); ++i) {
        if (widgets[i].toObject()[QStringLiteral("focus")].toBool())
            made[i]->setFocus();
    }
    // The final size must be known before centring, which reads width() and height().
    window.adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For an area of 1920 by 1040 at the origin, center() is (959, 519); a window of 600 by
        // 400 then moves to (659, 319).
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
    window.show();
    return application.exec();
}
