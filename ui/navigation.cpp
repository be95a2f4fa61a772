#include "ui/navigation.h"

#include "ui/formwindow.h"
#include "ui/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace ui {

QMenu *buildNavigation(FormWindow &window, Window self, WindowHub &hub,
                       const NavigationDesign &design)
{
    QMenu *menu = nullptr;
    if (design.menuName) {
        menu = window.menuBar()->addMenu(texts::kMainMenu);
        menu->setObjectName(QString::fromLatin1(design.menuName));
        menu->menuAction()->setObjectName(QString::fromLatin1(design.menuName));
        for (const MenuItemDesign &item : design.menu) {
            if (!item.target) {
                menu->addSeparator()->setObjectName(QString::fromLatin1(item.name));
                continue;
            }
            QAction *action = menu->addAction(item.caption);
            action->setObjectName(QString::fromLatin1(item.name));
            const Window target = *item.target;
            QObject::connect(action, &QAction::triggered, &window, [&hub, target] { hub.show(target); });
        }
    }
    for (const NavigationButton &item : design.buttons) {
        auto *button = window.findChild<QPushButton *>(QString::fromLatin1(item.name));
        Q_ASSERT_X(button, "buildNavigation", item.name);
        const Window target = item.target;
        QObject::connect(button, &QPushButton::clicked, &window, [&hub, self, target] {
            hub.hide(self);
            hub.show(target);
        });
    }
    return menu;
}

QAction *menuItem(const QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

} // namespace ui
