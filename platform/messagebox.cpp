#include "platform/messagebox.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon toQt(MessageIcon icon)
{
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
    auto *original = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (original && grid) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(original), &row, &column, &rowSpan, &columnSpan);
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
    box.button(QMessageBox::Ok)->setText(QStringLiteral("موافق"));
    showRightToLeft(box, text);
}

bool QtMessageService::confirm(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setIcon(QMessageBox::Question);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Enter takes the way out that the question offers; the dialog it
    // leads to is the second chance to turn back.
    box.setDefaultButton(QMessageBox::Yes);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("نعم"));
    box.button(QMessageBox::No)->setText(QStringLiteral("لا"));
    showRightToLeft(box, text);
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

} // namespace ui
