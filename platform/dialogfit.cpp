#include "platform/dialogfit.h"

#include "ui/windowframe.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScreen>

#include <functional>
#include <iterator>

namespace platform {

namespace {

// The frame the window manager will give the dialog: the one it gave the
// dialog's window, the best guess before the dialog has its own.
QMargins frameOf(const QWidget *window)
{
    const QMargins frame = window && window->isVisible() ? ui::frameMargins(*window) : QMargins();
    return frame.isNull() ? ui::guessedFrame() : frame;
}

// The file dialog's top row (the folder chooser and six tool buttons)
// is what makes it wide: where the screen is narrower, the buttons get a
// row of their own under the chooser. The other rows keep their order:
// the files, the name, the type, with the dialog's buttons beside them.
void wrapFileDialog(QFileDialog &dialog)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    const auto child = [&dialog](const char *name) {
        return dialog.findChild<QWidget *>(QLatin1String(name));
    };
    const char *const buttonNames[] = {"backButton",      "forwardButton",  "toParentButton",
                                       "newFolderButton", "listModeButton", "detailModeButton"};
    QWidget *const fixed[] = {child("lookInLabel"),   child("lookInCombo"),  child("splitter"),
                              child("fileNameLabel"), child("fileNameEdit"), child("buttonBox"),
                              child("fileTypeLabel"), child("fileTypeCombo")};
    if (!grid || grid->property("gpa_wrapped").toBool())
        return;
    // Only the layout this is written for, item for item; another Qt's is
    // left as it is.
    QList<QWidget *> known(std::begin(fixed), std::end(fixed));
    for (const char *name : buttonNames)
        known << child(name);
    if (known.contains(nullptr))
        return;
    QList<QWidget *> found;
    const std::function<bool(QLayout *)> collect = [&](QLayout *layout) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget())
                found << w;
            else if (item->layout() && !collect(item->layout()))
                return false;
            else if (!item->layout() && !item->spacerItem())
                return false;
        }
        return true;
    };
    if (!collect(grid) || found.size() != known.size())
        return;
    for (QWidget *w : found) {
        if (!known.contains(w))
            return;
    }
    // Empties the grid; the top row's box goes with its items.
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (QLayout *inner = item->layout()) {
            while (QLayoutItem *innerItem = inner->takeAt(0))
                delete innerItem;
        }
        delete item;
    }
    auto *buttons = new QHBoxLayout;
    for (const char *name : buttonNames)
        buttons->addWidget(child(name));
    buttons->addStretch();
    const auto [lookInLabel, lookInCombo, splitter, fileNameLabel, fileNameEdit, buttonBox,
                fileTypeLabel, fileTypeCombo] = fixed;
    grid->addWidget(lookInLabel, 0, 0);
    grid->addWidget(lookInCombo, 0, 1, 1, 2);
    grid->addLayout(buttons, 1, 0, 1, 3);
    grid->addWidget(splitter, 2, 0, 1, 3);
    grid->addWidget(fileNameLabel, 3, 0);
    grid->addWidget(fileNameEdit, 3, 1);
    grid->addWidget(buttonBox, 3, 2, 2, 1);
    grid->addWidget(fileTypeLabel, 4, 0);
    grid->addWidget(fileTypeCombo, 4, 1);
    grid->setProperty("gpa_wrapped", true);
    grid->activate();
}

// Gives a dialog a size and a place inside the available area of the
// screen it opens on, as it is shown (before it reaches the screen).
void fitInside(QDialog &dialog)
{
    const QScreen *screen = dialog.screen();
    if (!screen)
        return;
    const QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const QMargins frame = frameOf(owner);
    const QRect available = screen->availableGeometry();
    const QSize room = available.marginsRemoved(frame).size();
    if (auto *files = qobject_cast<QFileDialog *>(&dialog);
        files && files->minimumSizeHint().width() > room.width())
        wrapFileDialog(*files);
    const QSize size = dialog.size().boundedTo(room).expandedTo(dialog.minimumSizeHint());
    dialog.resize(size);
    // Centred on its window where there is room, else moved inside.
    const QSize framed = size.grownBy(frame);
    QPoint corner = owner
        ? owner->frameGeometry().center() - QPoint(framed.width() / 2, framed.height() / 2)
        : available.center() - QPoint(framed.width() / 2, framed.height() / 2);
    corner.setX(qMax(available.left(), qMin(corner.x(), available.right() + 1 - framed.width())));
    corner.setY(qMax(available.top(), qMin(corner.y(), available.bottom() + 1 - framed.height())));
    dialog.move(corner);
}

class DialogFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow() && !qobject_cast<QMessageBox *>(dialog))
                fitInside(*dialog);
        }
        return false;
    }
};

} // namespace

void keepDialogsInsideScreen(QApplication &application)
{
    application.installEventFilter(new DialogFit(&application));
}

} // namespace platform
